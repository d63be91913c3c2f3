#pragma once

#include "engine/core/event.h"
#include "engine/core/per_run.h"
#include "engine/scene/component.h"
#include "framework/variables/variable_reference.h"

namespace tf {

class Text;
class UiImage;

/// Raises an event when the stick starts moving and one when it comes to rest. The first provider
/// created in a run serves every scene from then on.
class GameInputProvider : public Component {
public:
    static void Describe(Type<GameInputProvider>& type);

    enum class InputState { NoInput = 0, InputMoveBegin = 1 };

    static GameInputProvider* Instance() { return instance_->get(); }

    Event<> EventInputMoveBegin;
    Event<> EventInputMoveEnd;
    Vector2Reference inputMovement;
    InputState inputState = InputState::NoInput;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    static inline PerRun<Ref<GameInputProvider>> instance_;
};

/// The prompt under the stick: "hold" or "tap" by a shared flag, which it always leaves set, so the
/// hold prompt is what shows.
class ControlsSwapper : public Component {
public:
    static void Describe(Type<ControlsSwapper>& type);

    void ModeSwitch();

    Ref<UiImage> button;
    BooleanReference repushToContinue;
    Ref<Text> startHold;
    Ref<Text> startTap;

protected:
    void OnStart() override;

private:
    void UpdateBtn();
};

}  // namespace tf
