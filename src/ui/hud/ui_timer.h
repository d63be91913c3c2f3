#pragma once

#include "engine/core/color.h"
#include "framework/timers/singleton_mono.h"
#include "framework/timers/singleton_timer.h"

#include <glm/vec3.hpp>

namespace tf {

class RectTransform;
class SceneObject;
class UiImage;

/// An on-screen countdown ring that sits over a point of the world and fills with a pending timer;
/// it goes once the timer has fired.
class UITimer : public Component {
public:
    static void Describe(Type<UITimer>& type);

    Ref<UiImage> backImage;
    Ref<UiImage> fillImage;
    float timeOfBlinkStart = 1.5f;  // seconds left from which it blinks
    float blinkPeriod = 0.33f;      // seconds

    /// The ring follows `worldTransform` at `localPosition`, or stays over `worldPosition`.
    void Setup(Ref<RectTransform> canvas, SingletonTimer::Handle handle, Ref<Transform> worldTransform,
               glm::vec3 position);
    void SetupVisual(bool reversed, bool clockwise, bool blinking, Color timerColor);

    float fill() const;
    bool imagesShown() const;

protected:
    void OnStart() override;
    void OnLateFrame() override;

private:
    Ref<Transform> ingameTransform;
    glm::vec3 ingamePosition{0};
    Ref<RectTransform> rectTransform;
    Ref<RectTransform> canvasRect;
    SingletonTimer::Handle timer;
    bool reversed = false;
    bool blinking = false;
};

/// Makes the countdown rings on the HUD canvas.
class UITimerManager : public SingletonMono<UITimerManager> {
public:
    static void Describe(Type<UITimerManager>& type);

    Ref<RectTransform> canvasRect;
    Ref<SceneObject> timerTemplate;  // an object with a UITimer

    static UITimer* AddTimer(glm::vec3 worldPosition, SingletonTimer::Handle timer);
    static UITimer* AddTimer(Transform& worldTransform, glm::vec3 localPosition, SingletonTimer::Handle timer);

private:
    UITimer* Make(Ref<Transform> follow, glm::vec3 position, SingletonTimer::Handle timer);
};

/// Pops its object in whenever it is shown.
class EnableScaler : public Component {
public:
    static void Describe(Type<EnableScaler>& type) { (void)type; }

protected:
    void OnEnable() override;
};

/// Keeps a label in the world square to the camera, over its parent whichever way the parent turns.
class AlwaysPerpendicular : public Component {
public:
    static void Describe(Type<AlwaysPerpendicular>& type) { (void)type; }

protected:
    void OnStart() override;
    void OnLateFrame() override;

private:
    glm::vec3 locPos{0};
};

/// Marks the arrows of a screen; it has no behaviour.
class ArrowsSetter : public Component {
public:
    static void Describe(Type<ArrowsSetter>& type) { (void)type; }
};

}  // namespace tf
