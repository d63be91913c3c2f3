#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tf {

/// Swaps a wall for its see-through twin while it hides the agent from the camera.
class SeeThroughObject : public Component {
public:
    static void Describe(Type<SeeThroughObject>& type);

    static constexpr float kHoldTime = 0.5f;  // s the twin stays after the last request

    /// Call on every frame in which the wall is in the way.
    void Switch(bool toHidden);
    bool hidden() const { return hidden_; }

    Ref<SceneObject> hiddenObj;
    Ref<SceneObject> shownObj;

protected:
    void OnLateFrame() override;

private:
    bool hidden_ = false;
    float hideTimer_ = 0;  // s since the wall was last in the way
};

}  // namespace tf
