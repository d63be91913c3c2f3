/*
 * Turns a guard about the vertical, either with a timed sine swing round the yaw it had at start
 * or by facing the player. The swing uses one timer for two phases, moving and waiting, and Act
 * resets it at each switch. Interrupt only raises a flag and notes the yaw; the next Act does the
 * recovery. The centre yaw is taken once, in OnStart, so a resumed sweep still swings round the
 * original facing.
 */
#include "enemies/fsm/sweep_mod_fsm.h"

#include "enemies/bosses/balance_id_handler.h"
#include "enemies/bosses/bosses_balance_data.h"
#include "engine/animation/animator.h"
#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "flow/services/remote_config_initter.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"

#include <cmath>
#include <numbers>

namespace tf {
namespace {

// Where a resumed sweep picks up, as a share of the sweep: near its middle, facing about ahead.
constexpr float kResumeShare = 0.49f;
// A little over one period, so that the swing has just passed the centre when the sweep ends.
constexpr float kSweepPeriods = 2.01f;

}  // namespace

void SweepModFSM::Describe(Type<SweepModFSM>& type) {
    type.Base<MovementModFSM>();
    type.Field("rotationTime", &SweepModFSM::rotationTime);
    type.Field("rotationSpan", &SweepModFSM::rotationSpan);
    type.Field("waitTime", &SweepModFSM::waitTime);
    type.Field("timeOffset", &SweepModFSM::timeOffset);
}

void SweepModFSM::OnStart() {
    _animator = Get<Animator>();
    _rb = Get<Rigidbody>();
    InitRemoteData();
    waiting = false;
    ang0 = Yaw();
    // A positive timeOffset starts the timer below zero: with 1 s against a 4 s sweep of 60
    // degrees, the guard opens near -60.
    rotationTimer -= timeOffset;
}

void SweepModFSM::InitRemoteData() {
    const BossBalanceData* found = BalanceIDHandler::RowOf(*this);
    if (!found) return;
    const BossBalanceData& row = *found;
    rotationTime = row.rotationTime;
    waitTime = row.lookTime;
}

void SweepModFSM::Act(float delta) {
    if (interrupted) {
        if (Animator* animator = _animator.get()) animator->SetApplyRootMotion(true);
        interrupted = false;
        rotationTimer = kResumeShare * rotationTime;
        // A tween still turning this transform would compete with the yaw written below.
        Tweens::Kill(transform());
        rotationTimer += delta;
        waiting = false;
    } else {
        rotationTimer += delta;
        if (waiting) {
            if (rotationTimer > waitTime) {
                rotationTimer = 0;
                waiting = false;
            }
            // The yaw is left alone during the pause, and the next sweep starts on the following
            // call.
            return;
        }
    }
    // With a span of 60 and a time of 4, the yaw is near +60 from the centre at 1 s, near -60 at 3
    // s and about 2 degrees past it at 4 s. rotationTime is a divisor, so it must be above zero.
    SetYaw(ang0 + rotationSpan * std::sin(rotationTimer / rotationTime * std::numbers::pi_v<float> * kSweepPeriods));
    if (rotationTimer > rotationTime) {
        // Removes the small overshoot, so the guard waits exactly on the centre.
        SetYaw(ang0);
        rotationTimer = 0;
        waiting = true;
    }
}

float SweepModFSM::GetPrevAng() {
    return Yaw();
}

void SweepModFSM::Interrupt() {
    interrupted = true;
    prevAng = Yaw();
}

float SweepModFSM::Yaw() const {
    return transform().eulerAngles().y;
}

void SweepModFSM::SetYaw(float yaw) {
    // Pitch and roll are read back first, so that only the yaw changes.
    glm::vec3 euler = transform().eulerAngles();
    euler.y = yaw;
    transform().SetEulerAngles(euler);
}

void LookAtPlayerFSM::Describe(Type<LookAtPlayerFSM>& type) {
    type.Base<MovementModFSM>();
}

void LookAtPlayerFSM::Act(float) {
    Character* player = GameConnector::instance() ? GameConnector::Player() : nullptr;
    if (!player) return;
    glm::vec3 toPlayer = player->transform().position() - transform().position();
    toPlayer.y = 0;
    // Normalizing a zero vector would give NaN, so a player straight above or below leaves the
    // facing as it is.
    if (glm::length(toPlayer) > 0) transform().SetForward(glm::normalize(toPlayer));
}

float LookAtPlayerFSM::GetPrevAng() {
    return transform().eulerAngles().y;
}

}  // namespace tf
