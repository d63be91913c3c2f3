#pragma once

#include "engine/core/color.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"

#include <glm/vec3.hpp>

#include <vector>

namespace tf {

class CanvasGroup;
class LevelPack;
class RectTransform;
class SceneObject;
class Text;
class UiImage;
enum class LevelType : int;

/// One level's icon in the pack progress row: clear, cleared (red), or blinking toward one of them,
/// and the popping look of a level whose progress is lost.
class UILevelProgessLevelIcon : public Component {
public:
    static void Describe(Type<UILevelProgessLevelIcon>& type);

    enum class State { Clear = 0, Red = 1, YellowBlinking = 2, TransitionToRed = 3, RedBlinking = 4, KOSTYL_STATE = 5 };

    Ref<UiImage> defaultIcon;
    Ref<UiImage> shopIcon;
    Color defaultColor = Color::kWhite;
    Color passedColor{0.91f, 0.27f, 0.24f, 1};
    Color blinkingColor{1, 0.8f, 0.24f, 1};
    float blinkSpeed = 8;  // radians a second of the blink

    void SetState(State state, float startTimerValue);
    State GetState() const { return iconState; }
    void SetLevelType(LevelType type);
    void SetBlinkingColor(Color color) { blinkingColor = color; }
    void SetPassedColor(Color color) { passedColor = color; }
    UiImage* image() const { return activeImage.get(); }

protected:
    void OnFrame() override;

private:
    void Blink(Color toward);

    Ref<UiImage> activeImage;
    State iconState = State::Clear;
    float timer = 0;
};

/// The row of a pack's levels (the boss level shows as the portrait at its end), shown in the HUD
/// at a level's start and finish and on the death screens.
class UILevelProgessNode : public Component {
public:
    static void Describe(Type<UILevelProgessNode>& type);

    Ref<SceneObject> iconTemplate;  // an object with a UILevelProgessLevelIcon
    Ref<RectTransform> iconsLayout;
    Ref<UiImage> portraitIcon;
    Ref<CanvasGroup> canvasGroup;
    Ref<Text> contractN;

    void Build(const LevelPack& pack, int currentPack, int currentLevel, bool blinkingLast, bool blinkingPrev,
               bool transitionToRed);
    void ChangeColors(Color blinkingColor, Color passedColor);
    void ChangeState(UILevelProgessLevelIcon::State newState, float startTimerValue);
    void Fade(bool appear, bool finished);
    glm::vec3 GetElementPosition(int i) const;

    const std::vector<Ref<UILevelProgessLevelIcon>>& Icons() const { return icons; }

private:
    Routine AppearRoutine();

    std::vector<Ref<UILevelProgessLevelIcon>> icons;
};

}  // namespace tf
