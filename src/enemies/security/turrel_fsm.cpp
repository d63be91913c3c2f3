/*
 * Drives a turret through a list of active states, updated once a frame while both activation bits
 * are set. After the updates it tests the floor circle and acts when the answer changes: on entry
 * aiming replaces the sweep and a delayed routine adds firing, on exit both go and another routine
 * turns the head back. Until that routine clears its handle, the frame loop does not add the sweep
 * again. OnStart looks up the state components and gives them the head before the sweep is first
 * listed.
 */
#include "enemies/security/turrel_fsm.h"

#include "enemies/perception/senses_links.h"
#include "enemies/security/turrel_states.h"
#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/debugdraw/ddraw.h"

#include <algorithm>

namespace tf {
namespace {

// The colour value of the glow's own material that its shader draws with.
constexpr const char* kGlowColor = "_Color";

}  // namespace

void PlayerInsideDetector::Setup(Transform& circle, float radius) {
    circleTransform = &circle;
    circleRadius = radius;
    detected = false;
}

// `detected` is both the last answer and a memory: visibility and disguise matter only while it is
// false. Height is ignored, so an offset of (1, 5, 1) measures about 1.41 and lies inside a radius
// of 2. A missing or inactive agent returns false but leaves `detected` as it was, which is why
// OnFrame resets it on exit.
bool PlayerInsideDetector::IsPlayerInside() {
    const bool detectable = senses_links::AgentVisible() && !senses_links::AgentDisguised();
    if (!detectable && !detected) return false;
    if (!senses_links::AgentActive()) return false;
    SceneObject* agent = senses_links::Agent();
    Transform* circle = circleTransform.get();
    if (!agent || !circle) return false;
    const glm::vec3 d = agent->transform().position() - circle->position();
    detected = glm::length(glm::vec2(d.x, d.z)) < circleRadius;
    return detected;
}

void TurrelFSM::Describe(Type<TurrelFSM>& type) {
    type.Field("delayBeforeShoot", &TurrelFSM::delayBeforeShoot);
    type.Field("turrelObject", &TurrelFSM::turrelObject).Required();
    type.Field("glowFadeOutDuration", &TurrelFSM::glowFadeOutDuration);
    type.Field("visionCircleRadius", &TurrelFSM::visionCircleRadius);
    type.Field("restoreTurrelRotationDelay", &TurrelFSM::restoreTurrelRotationDelay);
    type.Field("turrelRenderersWithoutGlow", &TurrelFSM::turrelRenderersWithoutGlow);
    type.Field("visionCircle", &TurrelFSM::visionCircle).Required();
    type.Field("visionCircleDirector", &TurrelFSM::visionCircleDirector);
    type.Field("glow", &TurrelFSM::glow);
    type.Field("powerOnMaterial", &TurrelFSM::powerOnMaterial);
    type.Field("powerOffMaterial", &TurrelFSM::powerOffMaterial);
}

TurrelPatrolFSM* TurrelFSM::Patrol() const {
    return turrelPatrolFsm.get();
}
AimTargetFSM* TurrelFSM::Aim() const {
    return aimTargetFSM.get();
}
ShootingModuleFSM* TurrelFSM::Shooting() const {
    return shootingFSM.get();
}

void TurrelFSM::OnStart() {
    turrelPatrolFsm = object().Get<TurrelPatrolFSM>();
    shootingFSM = object().Get<ShootingModuleFSM>();
    aimTargetFSM = object().Get<AimTargetFSM>();
    Transform& head = *turrelObject;
    if (TurrelPatrolFSM* patrol = Patrol()) patrol->Setup(head);
    if (AimTargetFSM* aim = Aim()) aim->Setup(head);
    currentActiveFSMs.clear();
    Add(Patrol());

    activationState = State_TurrelActive | State_TurrelHasPower;
    SpriteRenderer& circle = *visionCircle;
    playerDetector.Setup(circle.transform(), visionCircleRadius);
    startRotation = head.rotation();
    // A radius of 2 gives a scale of 2 / 2.3038466, about 0.87, so under unscaled parents the
    // drawn circle matches the tested one.
    circle.transform().SetLocalScale(glm::vec3(1) * visionCircleRadius / visionCircleRadiusCoeff);
}

// Ignoring null and repeats lets a turret lack a state component and lets OnFrame add the sweep on
// every empty frame.
void TurrelFSM::Add(IFSMState* state) {
    if (state && !Has(state)) currentActiveFSMs.push_back(state);
}

void TurrelFSM::Remove(IFSMState* state) {
    auto found = std::find(currentActiveFSMs.begin(), currentActiveFSMs.end(), state);
    if (found != currentActiveFSMs.end()) currentActiveFSMs.erase(found);
}

bool TurrelFSM::Has(const IFSMState* state) const {
    return std::find(currentActiveFSMs.begin(), currentActiveFSMs.end(), state) != currentActiveFSMs.end();
}

void TurrelFSM::OnFrame() {
    if (!IsTurrelWork()) return;
    // The loop walks a copy, so a change to the active list during an update cannot invalidate it.
    const std::vector<IFSMState*> states = currentActiveFSMs;
    for (IFSMState* state : states) state->UpdateState();

    const bool inside = playerDetector.IsPlayerInside();
    if (inside && !playerInsidePrev) {
        startRotation = turrelObject->rotation();
        waitForShootDelayRoutine = StartRoutine(GoToShootStateDelay(delayBeforeShoot));
        Add(Aim());
        Remove(Patrol());
        playerInsidePrev = true;
        visionCircle->color = Color::kRed;
    } else if (!inside && playerInsidePrev) {
        playerDetector.ResetDetector();
        visionCircle->color = Color::kWhite;
        Remove(Shooting());
        Remove(Aim());
        // An agent who leaves before the delay ends would otherwise still have firing added after
        // the exit.
        if (waitForShootDelayRoutine) {
            StopRoutine(waitForShootDelayRoutine);
            waitForShootDelayRoutine = {};
        }
        if (!restoreRotationRoutine)
            restoreRotationRoutine = StartRoutine(RestoreTurrelRotation(restoreTurrelRotationDelay));
        playerInsidePrev = false;
    }
    // This brings the sweep back once the return routine has cleared its handle; until then the
    // circle stays where it was.
    if (!inside && !restoreRotationRoutine) {
        PlaceCircle();
        Add(Patrol());
    }
}

void TurrelFSM::PlaceCircle() {
    Transform* director = visionCircleDirector.get();
    if (!director) return;
    RaycastHit hit;
    if (DDraw::Raycast(director->position(), director->forward(), hit, kCircleRayLength,
                       LayerMask::GetMask({"Ground"})))
        visionCircle->transform().SetPosition(hit.point + glm::vec3(0, kCircleLift, 0));
}

// Both end poses are copied at the start, so a later change to startRotation does not bend a turn
// under way. With 0.6 seconds the head is halfway at 0.3, and with the 0.4 second hold the sweep
// waits about a second. A zero duration skips the loop and its division.
Routine TurrelFSM::RestoreTurrelRotation(float duration) {
    const glm::quat from = turrelObject->rotation();
    const glm::quat target = startRotation;
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += Time::deltaTime();
        turrelObject->SetRotation(glm::slerp(from, target, std::min(elapsed / duration, 1.0f)));
        co_await NextFrame{};
    }
    co_await Seconds(kReturnHold);
    turrelObject->SetRotation(target);
    restoreRotationRoutine = {};
}

// Adding the state does not fire at once: its own timer must first pass timeBetweenShots. From a
// zero timer the defaults give a first shot about 0.5 + 0.35 = 0.85 seconds after entry.
Routine TurrelFSM::GoToShootStateDelay(float duration) {
    co_await Seconds(duration);
    Add(Shooting());
    waitForShootDelayRoutine = {};
}

void TurrelFSM::PowerOn() {
    TurnStateOn(State_TurrelHasPower);
    if (!IsTurrelWork()) return;
    currentActiveFSMs.clear();
    Add(Patrol());
    SwitchLook(true);
}

// Here JamOn sets the active bit and JamOff clears it, so the turret runs after JamOn, provided it
// has power.
void TurrelFSM::JamOn() {
    TurnStateOn(State_TurrelActive);
    if (!IsTurrelWork()) return;
    currentActiveFSMs.clear();
    Add(Patrol());
    SwitchLook(true);
}

// The test comes before the bit is cleared, so only the step from working to stopped changes the
// look. From 3, PowerOff leaves 1; a JamOff after it finds the turret already stopped and just
// leaves 0. Both bits must then return before it runs again.
void TurrelFSM::PowerOff() {
    if (IsTurrelWork()) {
        currentActiveFSMs.clear();
        SwitchLook(false);
    }
    TurnStateOff(State_TurrelHasPower);
}

void TurrelFSM::JamOff() {
    if (IsTurrelWork()) {
        currentActiveFSMs.clear();
        SwitchLook(false);
    }
    TurnStateOff(State_TurrelActive);
}

void TurrelFSM::SwitchLook(bool on) {
    if (SpriteRenderer* circle = visionCircle.get()) circle->object().SetActive(on);
    if (Material* material = (on ? powerOnMaterial : powerOffMaterial).get())
        for (const Ref<Renderer>& part : turrelRenderersWithoutGlow)
            if (Renderer* renderer = part.get()) renderer->SetSharedMaterial(material);
    if (glowRoutine) StopRoutine(glowRoutine);
    glowRoutine = glow ? StartRoutine(AnimateGlow(glowFadeOutDuration, !on)) : RoutineHandle{};
}

// The fade starts from the current alpha, so one that interrupts another goes on without a jump;
// SwitchLook stops the old routine first, or both would write the colour. Fading out from alpha 1
// over 0.4 seconds gives 0.75 after 0.1.
Routine TurrelFSM::AnimateGlow(float duration, bool glowOff) {
    const Ref<Renderer> target = glow;
    const Color from = target->material().GetColor(kGlowColor);
    Color to = from;
    to.a = glowOff ? 0.0f : 1.0f;
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += Time::deltaTime();
        if (!target) co_return;
        target->material().SetColor(kGlowColor, Lerp(from, to, std::min(elapsed / duration, 1.0f)));
        co_await NextFrame{};
    }
    if (target) target->material().SetColor(kGlowColor, to);
    glowRoutine = {};
}

}  // namespace tf
