/*
 * Turns the position carried by a Vector2Trigger into a horizontal impulse on a body. The offset
 * from the screen's centre is lengthened if short, multiplied by `forcePower`, and applied with
 * screen x as world x and screen y as world z.
 */
#include "framework/triggers/trigger_to_push_rigidbody.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "framework/triggers/trigger.h"

#include <glm/geometric.hpp>

#include <stdexcept>

namespace tf {
namespace {

constexpr float kShortestDirection = 1e-5f;

float ViewAspect(const Component& pusher) {
    const Camera* camera = Camera::main();
    if (!camera) throw std::logic_error("TriggerToPushRigidbody on " + pusher.object().name() + " needs a main camera");
    return camera->aspect();
}

}  // namespace

void TriggerToPushRigidbody::Describe(Type<TriggerToPushRigidbody>& type) {
    type.Field("forcePower", &TriggerToPushRigidbody::forcePower);
    type.Field("minAmplitude", &TriggerToPushRigidbody::minAmplitude);
    type.Field("targetBody", &TriggerToPushRigidbody::targetBody);
    type.Field("pushTrigger", &TriggerToPushRigidbody::pushTrigger);
}

void TriggerToPushRigidbody::OnStart() {
    if (Vector2Trigger* trigger = pushTrigger.get()) trigger->AddCallback(*this, &TriggerToPushRigidbody::Push);
}

void TriggerToPushRigidbody::Push() {
    // Both axes are measured in screen widths, so the vertical middle is half the height over the
    // width: an aspect of 2 gives (0.5, 0.25).
    const glm::vec2 centre(0.5f, 0.5f / ViewAspect(*this));
    glm::vec2 v = pushTrigger->Position() - centre;
    const float length = glm::length(v);
    // An offset of (0.3, 0.4) has length 0.5 and, with a minimum of 3, becomes (1.8, 2.4). An
    // offset of almost no length has no usable direction to divide out, so it gives a zero push.
    if (length < minAmplitude) v = length > kShortestDirection ? v / length * minAmplitude : glm::vec2(0);
    v *= forcePower;
    targetBody->AddForce(glm::vec3(v.x, 0, v.y), ForceMode::Impulse);
}

}  // namespace tf
