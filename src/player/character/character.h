#pragma once

#include "engine/scene/component.h"
#include "framework/variables/variable_reference.h"

#include <glm/glm.hpp>

#include <string_view>

namespace tf {

class Animator;
class Rigidbody;

/// The agent's body: each physics step turns the shared stick direction and speed factor into the
/// rigid body's velocity, adds gravity and knock-back, faces the stick and drives the run animation.
class Character : public Component {
public:
    static void Describe(Type<Character>& type);

    static constexpr std::string_view ANIMATOR_RUN = "Run";
    static constexpr std::string_view ANIMATOR_SPEED_F = "Speed";
    static constexpr std::string_view ANIMATOR_CRAWL = "Crawl";
    static constexpr std::string_view ANIMATOR_TWOHANDED_BOOL = "Two Handed";

    /// (x speed, z speed, 0): the planar command of the last step, world z in the second component.
    glm::vec3 Velocity() const { return velocity; }
    float BaseForwardSpeed() const { return baseForwardSpeed; }
    void SetBaseForwardSpeed(float speed) { baseForwardSpeed = speed; }
    glm::vec3 PushVelocity() const { return pushVelocity; }
    void SetPushVelocity(glm::vec3 push) { pushVelocity = push; }
    float ForwardSpeedMultiplier() const { return forwardSpeedMultiplier; }
    void SetForwardSpeedMultiplier(float multiplier) { forwardSpeedMultiplier = multiplier; }

    /// The full speed the agent runs at now, in units per second.
    float GetRunSpeed() const;
    void Crawl(bool activate);
    bool crawlingNow() const { return crawling; }
    glm::vec3 GetVelocityRB() const;
    void SetAnimRunSpeed(float f);
    void SetAnimRun();
    void SwitchTwoHanded(bool twoHanded);
    /// Called by the footfalls of the run and crawl clips.
    void StepsSound();
    /// Speed factor, animation speed and body velocity to zero.
    void Stop();
    /// The end of play: the body freezes where it is and no longer listens to the stick.
    void OnGameplayEnd();

    float baseForwardSpeed = 5;      // units per second at a full speed factor
    float crawlingSlownessK = 0.7f;  // speed factor while crawling
    Ref<Animator> animator;
    Vector2Reference inputMovement;  // the shared stick: x is world x, y is world z
    FloatReference speedK;           // the shared speed factor, 0 to 1
    bool crawling = false;
    float gravity = -15;     // units per second squared, added each step
    float runAnimSpeed = 1;  // the animation speed that a full speed factor gives
    float forwardSpeedMultiplier = 1;
    Ref<Rigidbody> _rb;
    glm::vec3 velocity{0};
    glm::vec3 pushVelocity{0};  // knock-back in world axes, decaying to zero

protected:
    void OnStart() override;
    void OnStep() override;

private:
    void SetGroundedAnimation();
};

}  // namespace tf
