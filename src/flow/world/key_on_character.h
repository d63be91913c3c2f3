#pragma once

#include "engine/core/object.h"
#include "engine/physics/layers.h"
#include "engine/scene/component.h"

#include <glm/glm.hpp>

#include <vector>

namespace tf {

class DoorScript;
class Material;

/// Carries a picked-up key on the agent; while it holds one, every door that comes within reach
/// with no wall in between opens.
class KeyOnCharacter : public Component {
public:
    static void Describe(Type<KeyOnCharacter>& type);

    static constexpr float kEyeHeight = 0.5f;  // the view ray starts this far above the carrier

    /// Takes a key object: it sits on the carrier from now on and no longer collides.
    void TakeKey(SceneObject& keyObject);
    /// Holds a key without an object to show.
    void TakeKeySilent();

    LayerMask wallsMask;  // what blocks the carrier's view of a door
    glm::vec3 locPos{0};
    glm::vec3 locAng{0};  // degrees
    glm::vec3 locScale{1};
    Ref<SceneObject> key;
    bool hasKey = false;
    std::vector<Ref<DoorScript>> doors;  // every active door, gathered at start

    // Declared for the carrier but read by nothing.
    float rotationSpeed = 0;
    Ref<Material> blinkMat;
    float ang = 0;

protected:
    void OnStart() override;
    void OnFrame() override;
};

}  // namespace tf
