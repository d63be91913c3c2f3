#pragma once

#include "engine/core/routine.h"
#include "engine/ui/selectable.h"

#include <glm/vec2.hpp>

#include <vector>

namespace tf {

class RectTransform;

/// Keeps the sound kinds that buttons are tagged with; nothing plays them yet.
class UIButtonManager : public Component {
public:
    static void Describe(Type<UIButtonManager>& type);

    enum class UIButtonSoundType { None = 0, Normal = 1, BuySpend = 2, PlayButton = 3 };

    /// The first manager that woke while none was set.
    static Ref<UIButtonManager> instance();

    void PlaySound(UIButtonSoundType type) { (void)type; }

protected:
    void OnCreate() override;
};

/// A button that squashes under the finger, springs back on release, shakes when pressed while
/// switched off, and can pulse by itself to draw the eye. Its animations run on unscaled time, so it
/// stays alive while the game is paused.
class UIButton : public Button {
public:
    static void Describe(Type<UIButton>& type);

    std::vector<Ref<RectTransform>> scaleObjects;  // the parts that scale and shake
    bool scaleIfDisabled = false;                  // a press while switched off shakes the parts
    bool soundIfDisabled = false;
    bool autoScale = false;  // pulse by itself
    UIButtonManager::UIButtonSoundType soundType = UIButtonManager::UIButtonSoundType::Normal;
    float autoScaleTime = 2;            // seconds between pulses
    float autoScaleOffset = 2;          // seconds added before the first pulse
    float scaleReference = 1;           // the parts' resting scale
    std::vector<glm::vec2> objectsPos;  // resting anchored positions, taken at start for the shake
    bool btnPressed = false;
    bool autoScaleChecking = false;

    /// Puts the parts back to rest and starts or stops the pulse by `autoScale`.
    void UpdateButton();
    /// The pressed look (also the first half of a pulse).
    void Press();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnStart() override;

    /// Seconds from the pulse's start to its first press.
    virtual float FirstPulseDelay() const { return autoScaleOffset + 1; }
    /// Whether a finger sliding off the button lets it go.
    virtual bool ReleaseOnExit() const { return true; }

private:
    void Release();
    void Shake();
    Routine PulseRoutine();
};

/// The button variant whose first pulse comes one second in and which stays pressed when the
/// finger slides off it.
class UIButtonFalling : public UIButton {
public:
    static void Describe(Type<UIButtonFalling>& type);

protected:
    float FirstPulseDelay() const override { return 1; }
    bool ReleaseOnExit() const override { return false; }
};

}  // namespace tf
