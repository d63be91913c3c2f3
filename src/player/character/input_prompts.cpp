/*
 * Turns the shared stick value into begin and end events, and picks between two prompt objects by
 * a shared flag. The provider checks the stick each frame and raises an event only when its state
 * changes. The swapper refreshes its prompt at start and after a mode switch.
 */
#include "player/character/input_prompts.h"

#include "engine/core/codec.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <cmath>

namespace tf {
namespace {
constexpr float kMoveThreshold = 0.01f;
constexpr float kPromptAlpha = 0.30078125f;
}  // namespace

void GameInputProvider::Describe(Type<GameInputProvider>& type) {
    type.Field("inputMovement", &GameInputProvider::inputMovement);
}

void GameInputProvider::OnCreate() {
    // A later provider leaves the slot to the first and skips the call that keeps an object across
    // scenes.
    if (*instance_) return;
    *instance_ = Ref<GameInputProvider>(this);
    if (!object().parentObject()) SceneObject::DontDestroyOnLoad(object());
}

void GameInputProvider::OnFrame() {
    const glm::vec2 input = inputMovement.Value();
    // The axes are tested apart, not by length: (0.008, 0.008) counts as rest, (0, -0.02) as
    // moving.
    const bool moving = std::abs(input.x) > kMoveThreshold || std::abs(input.y) > kMoveThreshold;
    if (moving && inputState == InputState::NoInput) {
        // Listeners run before the state changes, so one that reads inputState still sees NoInput.
        EventInputMoveBegin.Invoke();
        inputState = InputState::InputMoveBegin;
    } else if (!moving && inputState == InputState::InputMoveBegin) {
        EventInputMoveEnd.Invoke();
        inputState = InputState::NoInput;
    }
}

void ControlsSwapper::Describe(Type<ControlsSwapper>& type) {
    type.Field("button", &ControlsSwapper::button);
    type.Field("repushToContinue", &ControlsSwapper::repushToContinue);
    type.Field("startHold", &ControlsSwapper::startHold);
    type.Field("startTap", &ControlsSwapper::startTap);
    type.Action("ModeSwitch", &ControlsSwapper::ModeSwitch);
}

void ControlsSwapper::OnStart() {
    UpdateBtn();
}

void ControlsSwapper::ModeSwitch() {
    repushToContinue.SetValue(!repushToContinue.Value());
    UpdateBtn();
}

void ControlsSwapper::UpdateBtn() {
    repushToContinue.SetValue(true);
    const bool hold = repushToContinue.Value();
    if (Text* text = startHold.get()) text->object().SetActive(hold);
    if (Text* text = startTap.get()) text->object().SetActive(!hold);
    if (UiImage* image = button.get()) image->color.a = hold ? kPromptAlpha : 0;
}

}  // namespace tf
