#pragma once

#include "engine/core/object.h"

#include <cstdint>
#include <variant>

namespace tf {

class PlayerProjectile;

/// What one bullet of a ranged weapon is: a ray that hits at once, a flying projectile, or a thrown
/// copy of the weapon itself.
enum class ShootType : std::int32_t { Instant = 0, Projectile = 1, Throwable = 2 };

/// How the bullets of a burst spread around the target.
enum class ShootStyle : std::int32_t { Fan = 0, Random = 1 };

/// The weapon stat a stats modification overwrites.
enum class WeaponModifyType : std::int32_t {
    ShootType = 0,
    BulletsPerShot = 1,
    ProjectileToShoot = 2,
    ShootStyle = 3,
    ShootSpreadAngle = 4,
    TimeBetweenShots = 5,
    HitImpulse = 6,
    PiercingShot = 7,
};

/// The projectile stat a stats modification overwrites right after a launch.
enum class ProjectileModifyType : std::int32_t { FlightSpeed = 0, WallBounceN = 1, BouncesN = 2, BounceDistance = 3 };

/// Which kind of value a modification element carries.
enum class ModifyDataType : std::int32_t {
    Int = 0,
    Float = 1,
    ShootType = 2,
    ShootStyle = 3,
    PlayerProjectileLink = 4
};

/// The value a modification element gives a stat; an empty projectile link clears the field.
using ModifyData = std::variant<int, float, ShootType, ShootStyle, Ref<PlayerProjectile>>;

}  // namespace tf
