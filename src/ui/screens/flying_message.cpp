/*
 * Copies a message template under a parent, fills in its text and schedules the copy's removal.
 */
#include "ui/screens/flying_message.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"

namespace tf {
namespace {
constexpr float kMessageLife = 3;  // seconds
}  // namespace

SceneObject& ShowFlyingMessage(const SceneObject& messageTemplate, Transform& parent, glm::vec3 position,
                               const std::string& message) {
    SceneObject& shown = SceneObject::Instantiate(messageTemplate, position, glm::quat(1, 0, 0, 0), &parent);
    shown.transform().SetRotation(parent.rotation());
    if (Text* text = shown.GetInChildren<Text>(true)) text->text = message;
    // The destruction is scheduled, not immediate, so the returned reference is usable only until
    // the three seconds are over.
    SceneObject::Destroy(shown, kMessageLife);
    return shown;
}

}  // namespace tf
