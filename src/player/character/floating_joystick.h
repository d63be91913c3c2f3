#pragma once

#include "engine/core/per_run.h"
#include "engine/ui/joystick.h"

namespace tf {

class UiImage;

/// The stick drawn under the finger: it jumps to where the finger goes down, fades in and out, can
/// be blocked, and goes back to its rest place when let go. Its first touch in a scene marks the
/// player as started. It only shows the stick; the agent is steered by `PlayerControls2`.
class FloatingJoystick : public Joystick {
public:
    static void Describe(Type<FloatingJoystick>& type);

    /// The stick enabled last in this run; none when there is none.
    static Ref<FloatingJoystick> instance() { return *instance_; }

    /// Fades the stick in (activating it) or out (deactivating it once faded).
    void Appear(bool appear);
    /// Shows the stick at once when it was touched while it did not appear by itself, then lets it
    /// appear under the first touch from now on.
    void CheckAppearance();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    bool appeared = false;
    bool blockInput = false;
    bool autoAppear = true;
    glm::vec2 pos0{0};  // the background's rest position

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    static inline PerRun<Ref<FloatingJoystick>> instance_;

    Ref<UiImage> backImg;
    Ref<UiImage> handleImg;
};

}  // namespace tf
