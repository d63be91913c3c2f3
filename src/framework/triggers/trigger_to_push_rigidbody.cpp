#include "framework/triggers/trigger_to_push_rigidbody.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "framework/triggers/trigger.h"

#include <glm/geometric.hpp>

namespace tf {
namespace {

constexpr float kShortestDirection = 1e-5f;

// The view fills the screen, so its aspect ratio is the screen's.
float ViewAspect() {
    const glm::ivec2 size = Application::Get().input().screenSize();
    return size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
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
    const glm::vec2 centre(0.5f, 0.5f / ViewAspect());
    glm::vec2 v = pushTrigger->Position() - centre;
    const float length = glm::length(v);
    if (length < minAmplitude) v = length > kShortestDirection ? v / length * minAmplitude : glm::vec2(0);
    v *= forcePower;
    targetBody->AddForce(glm::vec3(v.x, 0, v.y), ForceMode::Impulse);
}

}  // namespace tf
