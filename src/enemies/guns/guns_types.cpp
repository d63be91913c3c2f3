#include "enemies/enemies_types.h"

#include "enemies/guns/bullet_projectile.h"
#include "enemies/guns/projectile.h"
#include "engine/core/type.h"

namespace tf {

void RegisterGunTypes() {
    Types::Register<Projectile>("Projectile");
    Types::Register<BulletProjectile>("BulletProjectile");
}

}  // namespace tf
