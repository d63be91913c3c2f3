#include "enemies/damage/damage_immunity.h"

#include "enemies/bosses/boss_base_fsm.h"
#include "enemies/bosses/boss_phases_mod_fsm.h"
#include "engine/core/codec.h"
#include "engine/scene/scene_object.h"

#include <cmath>
#include <numbers>

namespace tf {
namespace {

// Leeway on the span's edge, in degrees, so that a hit exactly on the edge (or exactly ahead with a
// span of 0) counts as inside it whatever the rounding of the angle.
constexpr double kEdgeLeeway = 1e-4;

}  // namespace

void NoHitBetweenPhases::Describe(Type<NoHitBetweenPhases>& type) {
    (void)type;
}

void NoHitBetweenPhases::OnStart() {
    bossFSM = Get<BossBaseFSM>();
}

bool NoHitBetweenPhases::CanBeHit(glm::vec3) {
    BossBaseFSM* boss = bossFSM.get();
    if (!boss) return true;
    ModuleFSM* current = boss->Current();
    return !current || !dynamic_cast<BossPhasesModFSM*>(current);
}

void NoHitToShield::Describe(Type<NoHitToShield>& type) {
    type.Field("immunityAngleSpan", &NoHitToShield::immunityAngleSpan);
}

bool NoHitToShield::CanBeHit(glm::vec3 hitDirection) {
    const glm::vec3 forward = transform().forward();
    // The angle on the ground plane; atan2 keeps it exact for parallel and perpendicular vectors.
    const double ax = hitDirection.x, az = hitDirection.z, bx = forward.x, bz = forward.z;
    const double angle = std::atan2(std::abs(ax * bz - az * bx), ax * bx + az * bz) * 180.0 / std::numbers::pi;
    return angle > immunityAngleSpan / 2.0 + kEdgeLeeway;
}

}  // namespace tf
