/*
 * Enters the projectile and gun components in the type registry, each under its own class name.
 */
#include "enemies/enemies_types.h"

#include "enemies/guns/bullet_guns.h"
#include "enemies/guns/bullet_projectile.h"
#include "enemies/guns/projectile.h"
#include "enemies/guns/projectile_shoot_mod_fsm.h"
#include "enemies/guns/rifle_shoot_mod_fsm.h"
#include "engine/core/type.h"

namespace tf {

// A new gun or projectile needs its own line here to be found by name. The abstract Projectile is
// listed too, being the declared base of BulletProjectile.
void RegisterGunTypes() {
    Types::Register<Projectile>("Projectile");
    Types::Register<BulletProjectile>("BulletProjectile");
    Types::Register<RifleShootModFSM>("RifleShootModFSM");
    Types::Register<RifleShieldShootModFSM>("RifleShieldShootModFSM");
    Types::Register<ShotgunShootModFSM>("ShotgunShootModFSM");
    Types::Register<AKShootModFSM>("AKShootModFSM");
    Types::Register<InfiniteFireShootModFSM>("InfiniteFireShootModFSM");
    Types::Register<ProjectileShootModFSM>("ProjectileShootModFSM");
}

}  // namespace tf
