/*
 * Describes the damage field that concrete projectiles share through their base.
 */
#include "enemies/guns/projectile.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"

namespace tf {

void Projectile::Describe(Type<Projectile>& type) {
    type.Field("damage", &Projectile::damage);
}

}  // namespace tf
