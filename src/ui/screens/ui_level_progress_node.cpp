/*
 * Draws a pack's progress as a row of level icons and animates their states. Build clones one icon
 * per level and gives each its type and then its state; SetState does the one-time work of a
 * state, and OnFrame repaints those that change over time. ChangeColors and ChangeState act on the
 * icons Build made and pass over clear ones, so they have an effect only after it. Fade works on
 * the row as a whole and leaves the icon states alone.
 */
#include "ui/screens/ui_level_progress_node.h"

#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "flow/levels/level_pack.h"
#include "framework/timers/singleton_timer.h"
#include "ui/hud/hud_links.h"
#include "ui/hud/ui_sound.h"

#include <cmath>

namespace tf {
namespace {

// Falls 0.05 s before the blinking ends, so the icon is already bouncing when it starts to turn
// red.
constexpr float kClickDelay = 0.75f;  // seconds into the turn to red when the icon clicks
constexpr float kBlinkUntil = 0.8f;   // seconds of blinking before it slides to red
constexpr float kSlideToRed = 0.15f;  // share of the way to red each frame
// Time a lost icon is held before it starts to grow and fade.
constexpr float kLostDelay = 0.4f;
constexpr float kRowRise = -300;  // anchored y the icons jump to when a level is finished
// Counted from the start of the entrance, whose longest tween takes 0.9 s, so the row rests at
// full size for about 0.8 s.
constexpr float kRowHold = 1.72f;

TweenOptions Elastic() {
    TweenOptions options;
    options.ease = Ease::OutElastic;
    options.amplitude = 1;
    options.period = 1;
    return options;
}

void FadeGroup(CanvasGroup& group, float from, float to, float duration) {
    // A fade still running on this group would keep writing alpha against the new one, so it is
    // stopped first. The fade then starts from the given value, not from wherever the old one had
    // got to.
    Tweens::Kill(group);
    group.alpha = from;
    CanvasGroup* g = &group;
    Tween::To(
        group, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, duration);
}

}  // namespace

void UILevelProgessLevelIcon::Describe(Type<UILevelProgessLevelIcon>& type) {
    type.Field("defaultIcon", &UILevelProgessLevelIcon::defaultIcon).Required();
    type.Field("shopIcon", &UILevelProgessLevelIcon::shopIcon).Required();
    type.Field("defaultColor", &UILevelProgessLevelIcon::defaultColor);
    type.Field("passedColor", &UILevelProgessLevelIcon::passedColor);
    type.Field("blinkingColor", &UILevelProgessLevelIcon::blinkingColor);
    type.Field("blinkSpeed", &UILevelProgessLevelIcon::blinkSpeed);
}

// Chooses the image that SetState and Blink paint, so it has to run before SetState, which
// otherwise falls back to the default icon.
void UILevelProgessLevelIcon::SetLevelType(LevelType type) {
    const bool shop = type == LevelType::Shop;
    activeImage = shop ? shopIcon : defaultIcon;
    if (shopIcon) shopIcon->object().SetActive(shop);
    if (defaultIcon) defaultIcon->object().SetActive(!shop);
}

// The timer and state are stored even when there is no image to paint. Setting the same state
// again repeats its one-time work, such as the click or the copy.
void UILevelProgessLevelIcon::SetState(State state, float startTimerValue) {
    timer = startTimerValue;
    iconState = state;
    if (!activeImage) activeImage = defaultIcon;
    UiImage* img = activeImage.get();
    if (!img) return;
    switch (state) {
        case State::Clear:
            img->color = defaultColor;
            break;
        case State::Red:
            img->color = passedColor;
            break;
        case State::TransitionToRed:
            img->color = blinkingColor;
            SingletonTimer::AddTimer(kClickDelay, Callback(*this, [this] {
                                         PlayUiSound(AudioPack::AudioPlace::UI_Button_Click);
                                         // The image is looked up again when the timer fires,
                                         // since the active one may have changed during the delay.
                                         UiImage* shown = activeImage.get();
                                         if (!shown) return;
                                         shown->transform().SetLocalScale(glm::vec3(2));
                                         TweenOptions bounce;
                                         bounce.ease = Ease::OutBounce;
                                         Tween::Scale(shown->transform(), 1.0f, 0.5f, bounce);
                                     }));
            break;
        case State::KOSTYL_STATE: {
            // A white copy stays behind the icon, so the level reads as clear once the icon is gone.
            SceneObject& copy = SceneObject::Instantiate(img->object(), img->transform().parent());
            copy.transform().SetAsFirstSibling();
            if (UiImage* white = copy.Get<UiImage>()) white->color = Color::kWhite;
            // This tween writes the whole colour, alpha included. It ends after 0.1 s, well before
            // the alpha fade starts at 0.4 s, so the two do not overwrite each other.
            Tween::To(
                *img, [img] { return img->color; }, [img](Color c) { img->color = c; }, passedColor, 0.1f);
            TweenOptions pop;
            pop.ease = Ease::OutCirc;
            pop.delay = kLostDelay;
            // Growth runs from 0.4 s to 0.8 s and the fade from 0.4 s to 0.9 s, so the icon is
            // still fading when it reaches its full size.
            Tween::Scale(img->transform(), 1.5f, 0.4f, pop);
            Tween::To(
                *img, [img] { return img->color.a; }, [img](float a) { img->color.a = a; }, 0.0f, 0.5f, pop);
            break;
        }
        // Nothing to do once: OnFrame paints these states on every frame.
        case State::YellowBlinking:
        case State::RedBlinking:
            break;
    }
}

void UILevelProgessLevelIcon::Blink(Color toward) {
    if (UiImage* img = activeImage.get()) {
        // Maps the sine from -1..1 to 0..1, so -1 gives the default colour, 0 the halfway mix and
        // 1 the full target colour. The phase comes from the shared clock, not from the icon's
        // timer, so icons with the same blinkSpeed pulse together whenever they were started.
        const float t = (std::sin(static_cast<float>(Time::unscaledTime()) * blinkSpeed) + 1) / 2;
        img->color = Lerp(defaultColor, toward, t);
    }
}

void UILevelProgessLevelIcon::OnFrame() {
    timer += Time::deltaTime();
    switch (iconState) {
        case State::YellowBlinking:
            Blink(blinkingColor);
            break;
        case State::RedBlinking:
            Blink(passedColor);
            break;
        case State::TransitionToRed:
            // After the blinking, each frame closes 15% of the gap that is left, so the change is
            // quick at first and then slows: after ten frames about 20% of the gap remains. Its
            // speed depends on the frame rate.
            if (timer <= kBlinkUntil)
                Blink(blinkingColor);
            else if (UiImage* img = activeImage.get())
                img->color = Lerp(img->color, passedColor, kSlideToRed);
            break;
        default:
            break;
    }
}

void UILevelProgessNode::Describe(Type<UILevelProgessNode>& type) {
    type.Field("iconTemplate", &UILevelProgessNode::iconTemplate).Required();
    type.Field("iconsLayout", &UILevelProgessNode::iconsLayout).Required();
    type.Field("portraitIcon", &UILevelProgessNode::portraitIcon);
    type.Field("canvasGroup", &UILevelProgessNode::canvasGroup);
    type.Field("contractN", &UILevelProgessNode::contractN);
}

// Replaces the old row. The pack's last level gets no icon, so six levels make icons 0 to 4. With
// currentLevel at 2, icons 0 and 1 are red or blink red, icon 2 blinks or turns red only if
// blinkingLast is set, and 3 and 4 stay clear.
void UILevelProgessNode::Build(const LevelPack& pack, int currentPack, int currentLevel, bool blinkingLast,
                               bool blinkingPrev, bool transitionToRed) {
    for (const Ref<UILevelProgessLevelIcon>& icon : icons)
        if (icon) SceneObject::Destroy(icon->object());
    icons.clear();
    if (contractN) contractN->text = "目标 " + std::to_string(currentPack);
    using State = UILevelProgessLevelIcon::State;
    for (int i = 0; i < pack.GetLevelsCount() - 1; ++i) {
        if (!iconTemplate || !iconsLayout) break;
        SceneObject& made = SceneObject::Instantiate(*iconTemplate, iconsLayout.get());
        // Switches the clone on, so the template itself may be kept inactive in the scene.
        made.SetActive(true);
        made.transform().SetLocalScale(glm::vec3(1));
        UILevelProgessLevelIcon* icon = made.Get<UILevelProgessLevelIcon>();
        if (!icon) continue;
        icon->SetLevelType(pack.GetLevelInfo(i).levelType);
        State state = State::Clear;
        if (i < currentLevel)
            state = blinkingPrev ? State::RedBlinking : State::Red;
        else if (i == currentLevel && blinkingLast)
            state = transitionToRed ? State::TransitionToRed : State::YellowBlinking;
        icon->SetState(state, 0);
        icons.emplace_back(icon);
    }
    // A pack without a portrait keeps the picture the row was drawn with.
    if (UiSprite* face = hud_links::UiPicture(pack.bossAvatar.get()); face && portraitIcon)
        portraitIcon->sprite = Ref<UiSprite>(face);
}

void UILevelProgessNode::ChangeColors(Color blinkingColor, Color passedColor) {
    for (const Ref<UILevelProgessLevelIcon>& icon : icons)
        if (icon && icon->GetState() != UILevelProgessLevelIcon::State::Clear) {
            icon->SetBlinkingColor(blinkingColor);
            icon->SetPassedColor(passedColor);
        }
}

// Restarts the state on each icon that is not clear, so levels not yet reached keep their look.
void UILevelProgessNode::ChangeState(UILevelProgessLevelIcon::State newState, float startTimerValue) {
    for (const Ref<UILevelProgessLevelIcon>& icon : icons)
        if (icon && icon->GetState() != UILevelProgessLevelIcon::State::Clear)
            icon->SetState(newState, startTimerValue);
}

// finished matters only together with appear, where it picks the full entrance over a plain fade.
// Fading out takes 1.5 s and starts from full alpha.
void UILevelProgessNode::Fade(bool appear, bool finished) {
    if (appear && finished) {
        StartRoutine(AppearRoutine());
    } else if (appear) {
        if (canvasGroup) FadeGroup(*canvasGroup, 0, 1, 0.5f);
    } else if (canvasGroup) {
        FadeGroup(*canvasGroup, 1, 0, 1.5f);
    }
}

Routine UILevelProgessNode::AppearRoutine() {
    if (canvasGroup) FadeGroup(*canvasGroup, 0, 1, 0.6f);
    RectTransform* row = iconsLayout.get();
    if (!row) co_return;
    // The resting height is taken before the first tween moves the row, because the way back needs
    // it.
    const float restY = row->anchoredPosition().y;
    auto getY = [row] { return row->anchoredPosition().y; };
    // The x value is read afresh on each step, so the tween changes only the height.
    auto setY = [row](float y) { row->SetAnchoredPosition({row->anchoredPosition().x, y}); };
    Tween::To(*row, getY, setY, kRowRise, 0.6f);
    row->SetLocalScale(glm::vec3(0.4f));
    Tween::Scale(*row, 1.65f, 0.9f, Elastic());
    co_await Seconds(kRowHold);
    // The return takes 0.2 s after the hold, which brings the whole entrance to 1.92 s.
    TweenOptions back;
    back.ease = Ease::InCirc;
    Tween::To(*row, getY, setY, restY, 0.2f, back);
    Tween::Scale(*row, 1.0f, 0.2f, back);
}

// A negative index, one past the end or an empty entry gives the zero vector, which a caller
// cannot tell from an icon that really stands at the origin.
glm::vec3 UILevelProgessNode::GetElementPosition(int i) const {
    if (i < 0 || i >= static_cast<int>(icons.size()) || !icons[static_cast<std::size_t>(i)]) return glm::vec3(0);
    return icons[static_cast<std::size_t>(i)]->transform().position();
}

}  // namespace tf
