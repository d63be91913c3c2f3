/*
 * Turns shared input into motion once per physics step: the stick and speed factor become a planar
 * velocity, gravity and knock-back are added, and the result goes to the rigid body. Crawling,
 * speed and knock-back setters only change state that the next step reads. The component starts
 * disabled and is disabled again when gameplay finishes, and OnStart must have cached the rigid
 * body before a step can move anything.
 */
#include "player/character/character.h"

#include "engine/animation/animator.h"
#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "flow/levels/level_end.h"
#include "flow/services/audio_manager.h"

#include <cmath>

namespace tf {
namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kPushDeceleration = 35;  // units per second squared
}  // namespace

void Character::Describe(Type<Character>& type) {
    type.Field("baseForwardSpeed", &Character::baseForwardSpeed);
    type.Field("crawlingSlownessK", &Character::crawlingSlownessK);
    type.Field("animator", &Character::animator);
    type.Field("inputMovement", &Character::inputMovement);
    type.Field("speedK", &Character::speedK);
    type.Field("crawling", &Character::crawling);
    type.Field("gravity", &Character::gravity);
    type.Field("runAnimSpeed", &Character::runAnimSpeed);
    type.Field("forwardSpeedMultiplier", &Character::forwardSpeedMultiplier);
    type.Action("StepsSound", &Character::StepsSound);
}

// Uses the same factors as OnStep but leaves out the stick and the speed factor: with the defaults
// it gives 5 upright and 3.5 crawling.
float Character::GetRunSpeed() const {
    return baseForwardSpeed * (crawling ? crawlingSlownessK : 1.0f) * forwardSpeedMultiplier;
}

void Character::Crawl(bool activate) {
    // A repeated call must not fire the animator trigger again and restart the pose change.
    if (activate == crawling) return;
    crawling = activate;
    SetGroundedAnimation();
}

glm::vec3 Character::GetVelocityRB() const {
    if (Rigidbody* body = _rb.get()) return body->velocity();
    return glm::vec3(0);
}

void Character::SetAnimRunSpeed(float f) {
    runAnimSpeed = f;
    if (Animator* anim = animator.get()) anim->SetFloat(ANIMATOR_SPEED_F, f);
}

void Character::SetAnimRun() {
    if (Animator* anim = animator.get()) anim->SetTrigger(ANIMATOR_RUN);
}

// Fires the run or crawl trigger after setting the flag, so the animator gets the new hold before
// it is asked for a movement state.
void Character::SwitchTwoHanded(bool twoHanded) {
    if (Animator* anim = animator.get()) anim->SetBool(ANIMATOR_TWOHANDED_BOOL, twoHanded);
    SetGroundedAnimation();
}

void Character::SetGroundedAnimation() {
    Animator* anim = animator.get();
    if (!anim) return;
    anim->SetTrigger(crawling ? ANIMATOR_CRAWL : ANIMATOR_RUN);
}

void Character::StepsSound() {
    AudioManager::PlayAtPosition(crawling ? AudioPack::AudioPlace::Steps : AudioPack::AudioPlace::Run,
                                 transform().position(), false);
}

// Writes the shared speed factor, so everything else that reads the same variable sees zero too.
void Character::Stop() {
    speedK.SetValue(0);
    if (Animator* anim = animator.get()) anim->SetFloat(ANIMATOR_SPEED_F, 0);
    if (Rigidbody* body = _rb.get()) body->SetVelocity(glm::vec3(0));
}

void Character::OnGameplayEnd() {
    if (Rigidbody* body = _rb.get()) body->SetIsKinematic(true);
    SetEnabled(false);
    // OnStep no longer refreshes the animator once the component is disabled, so the run speed has
    // to be zeroed here or it would keep its last value.
    Stop();
}

void Character::OnStart() {
    speedK.SetValue(0);
    _rb = Get<Rigidbody>();
    // No movement happens until the component is enabled, although its references are already
    // prepared.
    SetEnabled(false);
    glm::vec3 euler = transform().eulerAngles();
    transform().SetEulerAngles({euler.x, 0, euler.z});
    if (LevelEnd* end = LevelEnd::instance().get()) end->AddGameplayFinishListener(*this, [this] { OnGameplayEnd(); });
}

void Character::OnStep() {
    Animator* anim = animator.get();
    const float factor = speedK.Value();
    if (anim) {
        anim->SetSpeed(1);
        anim->SetFloat(ANIMATOR_SPEED_F, factor > runAnimSpeed ? runAnimSpeed : factor * runAnimSpeed);
    }
    const glm::vec2 stick = inputMovement.Value();
    // The stick's length counts as well as its direction: stick (0.6, 0.8) at factor 0.5 and base
    // speed 5 gives (1.5, 2), or (1.05, 1.4) when crawling.
    glm::vec2 command = stick * baseForwardSpeed * factor * forwardSpeedMultiplier;
    if (crawling) command *= crawlingSlownessK;
    velocity = glm::vec3(command.x, command.y, 0);

    if (Rigidbody* body = _rb.get()) {
        // World x and z are rebuilt from the stick on every step, while y is read back from the
        // body so that falling speed builds up.
        glm::vec3 v(velocity.x, body->velocity().y, velocity.y);
        v.y += gravity * Time::fixedDeltaTime();
        v += pushVelocity;
        body->SetVelocity(v);
    }
    // Decays after being applied, so the first step gets the push in full. A push of length 7 is
    // gone after 0.2 seconds, and MoveTowards stops at zero without overshooting.
    pushVelocity = MoveTowards(pushVelocity, glm::vec3(0), kPushDeceleration * Time::fixedDeltaTime());

    // Converts the angle measured from the x axis into a yaw measured from z: stick (0, 1) gives
    // 0, (1, 0) gives 90 and (-1, 0) gives -90.
    const float yaw = 90.0f - std::atan2(stick.y, stick.x) * kRadToDeg;
    const glm::vec3 euler = transform().eulerAngles();
    transform().SetEulerAngles({euler.x, yaw, euler.z});
}

}  // namespace tf
