/*
 * Swings the enemy and its particle stream around the direction the agent had when spraying began,
 * and turns particle contacts into damage and a status. Two paths run side by side: Act drives the
 * sweep while the module is current, and OnContact answers the overlap component's event. That
 * event can come many times in one step, so two countdowns, lowered every frame, limit how often a
 * contact counts. The ice and toxic kinds supply only the status to apply and the test for it.
 */
#include "enemies/bosses/spray_shoot_mod_fsm.h"

#include "enemies/bosses/balance_id_handler.h"
#include "enemies/bosses/particles_overlap.h"
#include "enemies/perception/field_of_view.h"
#include "engine/animation/aim_ik.h"
#include "engine/animation/animator.h"
#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"
#include "player/character/player_stats_handler.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace tf {
namespace {

constexpr float kYawPerRadian = 57.29578f;
// A little over one full wave per sweep period, so that the swing does not quite repeat.
constexpr float kSweepWaves = 2.01f;

}  // namespace

void SprayShootModFSM::Describe(Type<SprayShootModFSM>& type) {
    type.Base<ShootingBaseFSM>();
    type.Field("shootVfx", &SprayShootModFSM::shootVfx);
    type.Field("particlesOverlap", &SprayShootModFSM::particlesOverlap).Required();
    type.Field("streamDamage", &SprayShootModFSM::streamDamage);
    type.Field("streamDamageRate", &SprayShootModFSM::streamDamageRate);
    type.Field("modifierRate", &SprayShootModFSM::modifierRate);
    type.Field("rotationSpan", &SprayShootModFSM::rotationSpan);
    type.Field("rotationTime", &SprayShootModFSM::rotationTime);
    type.Field("stateTime", &SprayShootModFSM::stateTime);
}

void IceShootModFSM::Describe(Type<IceShootModFSM>& type) {
    type.Base<SprayShootModFSM>();
    type.Field("freezeModifier", &IceShootModFSM::freezeModifier);
}

void ToxicShootModFSM::Describe(Type<ToxicShootModFSM>& type) {
    type.Base<SprayShootModFSM>();
    type.Field("toxicModifier", &ToxicShootModFSM::toxicModifier);
}

bool IceShootModFSM::AgentHasStatus(const CharacterModifiersModule& module) const {
    // Looks for the type of status, not this spray's own modifier, so a freeze from any source
    // counts.
    return module.Contains<FreezeCharacterModifier>();
}

bool ToxicShootModFSM::AgentHasStatus(const CharacterModifiersModule& module) const {
    return module.Contains<ToxicCharacterModifier>();
}

void SprayShootModFSM::OnStart() {
    ShootingBaseFSM::OnStart();
    InitRemoteData();
    modifiersModule = GameConnector::PlayerModifiers();
    if (ParticlesOverlap* overlap = particlesOverlap.get()) overlap->OnHit.Add(*this, [this] { OnContact(); });
}

void SprayShootModFSM::InitRemoteData() {
    (void)BalanceIDHandler::RowOf(*this);
}

void SprayShootModFSM::OnFrame() {
    const float delta = Time::deltaTime();
    // Counted here and not in Act, so the pauses run out even while another module is current.
    streamDamageTimer -= delta;
    modifierTimer -= delta;
}

void SprayShootModFSM::OnContact() {
    CharacterModifiersModule* module = modifiersModule.get();
    // The first contact that gets through resets the timer, so further particles in the same step
    // do nothing. At 0.5 damage every 0.2 s the stream deals at most about 2.5 a second.
    if (streamDamageTimer <= 0) {
        if (PlayerStatsHandler* stats = GameConnector::PlayerStats()) {
            // While the status is on, the stream only adds to it: no blood and no push.
            if (module && AgentHasStatus(*module))
                stats->GetHitIndirect(streamDamage);
            else
                stats->GetHit(streamDamage, glm::vec3(0));
        }
        streamDamageTimer = streamDamageRate;
    }
    // Comes after the damage, so the contact that first brings the status still lands as a direct
    // hit. The test is strict: with the timer at its initial 0, a contact before the first frame
    // hurts but applies nothing.
    if (modifierTimer < 0) {
        if (module) module->Apply(Modifier());
        modifierTimer = modifierRate;
    }
}

void SprayShootModFSM::Act(float delta) {
    // Runs on the first Act of a spray; Interrupt clears the flag so that the next one aims
    // afresh.
    if (!inited) {
        if (Animator* anim = animator()) anim->SetTrigger(ANIMATOR_AIM);
        if (ParticleSystem* stream = shootVfx.get()) stream->Play();
        inited = true;
        if (Character* player = GameConnector::Player()) {
            const glm::vec3 to = player->transform().position() - transform().position();
            // Yaw is measured from +z toward +x: an agent straight along +z gives 0 degrees, one
            // along +x gives 90.
            startAngle = std::atan2(to.x, to.z) * kYawPerRadian;
        }
        rotationTimer = 0;
        stateTimer = stateTime;
        SetConeMaterial(aggro.get());
    }
    // Counts only time without a target and is refilled only when a spray begins. With 3 s to
    // spend, losing the agent for 1 s and finding it again leaves 2 s for the next loss.
    if (!hasTarget()) stateTimer -= delta;
    // The cone stays where the sweep began while the body swings.
    if (FieldOfView* fov = cone.get()) fov->transform().SetEulerAngles(glm::vec3(0, startAngle, 0));
    rotationTimer += delta;
    glm::vec3 euler = transform().eulerAngles();
    // With a span of 70 and a time of 3, the body is about 70 degrees to one side at 0.75 s, back
    // near the middle at 1.5 s and about 70 to the other side at 2.25 s. rotationTime is a divisor
    // and must not be 0.
    euler.y = startAngle + rotationSpan * std::sin(rotationTimer / rotationTime * glm::pi<float>() * kSweepWaves);
    transform().SetEulerAngles(euler);
}

bool SprayShootModFSM::isFinished() {
    // Strictly below zero, so a spray that has never acted, with its timer at 0, does not count as
    // finished.
    return !hasTarget() && stateTimer < 0;
}

void SprayShootModFSM::Interrupt() {
    inited = false;
    Disable();
}

// Leaves inited as it is. Interrupt clears it as well, because Act starts the stream only when the
// flag is off.
void SprayShootModFSM::Disable() {
    if (ParticleSystem* stream = shootVfx.get()) stream->Stop();
    ShowConeRenderer(false);
    if (AimIK* solver = aimer.get()) solver->SetEnabled(false);
}

}  // namespace tf
