#pragma once

#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"

#include <functional>
#include <string>
#include <vector>

namespace tf {

class Animator;
class Button;
class CanvasGroup;
class RectTransform;
class SceneObject;
class Text;
class UIButton;
class UiImage;
class UiSprite;

/// The title overlay on a contract's first level: a pulsing invitation to tap, and the channel's
/// promotion item while the overlay is up.
class UIMainMenu2 : public Component {
public:
    static void Describe(Type<UIMainMenu2>& type);

    Ref<CanvasGroup> canvasGroup;
    float fadeFreq = 4;     // radians a second of the tap text's pulse
    float fadeAmpl = 0.3f;  // its alpha swing
    Ref<Text> tapText;
    Ref<SceneObject> pushItem;  // the promotion item's place; its parent is shown and hidden

    void Appear();
    /// The tap area: the overlay fades away and play starts at once.
    void OnTap();
    /// Shows or hides the channel's promotion item, when the channel has one.
    void PushVisible(bool visible);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    double loadTime = 0;
};

/// The settings panel under the gear: vibration, sound, restore, the user agreement, the privacy
/// policy and, on one channel, a feedback panel. Each button fades in after the one before.
class UICustomSettings : public Component {
public:
    static void Describe(Type<UICustomSettings>& type);

    bool hasVibro = true;
    bool hasSound = true;
    bool hasRestore = false;
    bool hasInfo = true;
    bool hasPrivate = true;
    bool hasFeedBack = false;  // replaced at creation by the channel's name
    Ref<UiImage> settimgsImg;
    std::vector<Ref<UiSprite>> soundSpr;  // on, muted
    std::vector<Ref<UiSprite>> vibroSpr;  // on, muted
    Ref<UiImage> vibroImg, soundImg, restoreImg, infoImg, bgImg, privateImg, feedBackImg;
    Ref<UIButton> vibroBtn, soundBtn, infoBtn, restoreBtn, privateBtn, feedBackBtn;
    Ref<SceneObject> feedBackPanel;
    Ref<Button> bg_close;
    Ref<Button> x_close;
    Color zeroColor{1, 1, 1, 0};
    bool settingsOpened = false;

    void SettingsPressed();
    void SoundPressed();
    void VibroPressed();
    void InfoPressed();
    void RestorePressed();
    void PrivateBtnClick();
    void FeedBackBtnClick();
    void UpdateSettings();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void OpenSettings();
    void CloseSettings();
    void CloseSettingsInstant();
    void AppearImg(UiImage* image, float delay);
    std::vector<std::pair<bool, UiImage*>> Icons() const;
    std::vector<UIButton*> Buttons() const;
};

/// The older settings panel: it keeps its own sound and vibration flags in the store and tells
/// listeners of their changes; it mutes nothing itself.
class UISettings : public Component {
public:
    static void Describe(Type<UISettings>& type);

    Ref<UiImage> settimgsImg;
    std::vector<Ref<UiSprite>> soundSpr;  // on, muted
    std::vector<Ref<UiSprite>> vibroSpr;  // on, muted
    Ref<UiImage> vibroImg, soundImg, restoreImg, infoImg, bgImg;
    Ref<UIButton> vibroBtn, soundBtn, infoBtn, restoreBtn;
    Color zeroColor{1, 1, 1, 0};
    bool settingsOpened = false;
    bool soundMuted = false;
    bool vibroMuted = false;

    static Event<bool>& SoundMuted();
    static Event<bool>& VibroMuted();

    void SettingsPressed();
    void SoundPressed();
    void VibroPressed();
    void InfoPressed() {}
    void RestorePressed() {}
    void UpdateSettings();

protected:
    void OnEnable() override;

private:
    std::vector<UIButton*> Buttons() const;
};

/// An older rate popup with its own saved flag.
class UICustomRateUs : public Component {
public:
    static void Describe(Type<UICustomRateUs>& type);

    static constexpr const char* RATE_SHOWN = "rate_shown";
    std::string storeAddress;  // the game's page in the store

    void ShowRatePopup();
    void RateUs();
    void NoRate();
    void Appear();
    void Fade();
    static void SetRateShown(int shown);
    static bool isRateShown();
};

/// The rate prompt of the tutorial's last level. It lets the publisher's own dialog show and runs
/// its close handlers at once behind it; the prompt is offered once per installation.
class UIRateUsScreen : public Component {
public:
    static void Describe(Type<UIRateUsScreen>& type);

    std::vector<Ref<Animator>> starsAnim;
    float nextStarDelay = 0.15f;  // seconds between two stars
    float starShowDelay = 1;      // seconds the row stays lit or dark
    Ref<Button> closeButton;
    Ref<Button> rateUsButton;
    std::string storeAddress;  // the game's page in the store
    Event<> onCloseEvent;

    static constexpr const char* RATE_SHOWN = "rateus_showed";

    static bool IsRateShown();
    static void SetRateShown(int shown);
    void SetOnCloseListener(const Object& owner, std::function<void()> onClose);
    void ShowRatePopup();
    void Appear();
    void OnRateUs();
    void Fade();
    Routine PlayRateUsAnim();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    SubscriptionId closeClick{}, rateClick{};
};

/// Stops the game behind itself.
class UIPauseScreen : public Component {
public:
    static void Describe(Type<UIPauseScreen>& type);
    void Appear();
    void Return();
};

/// Drops a logo in from above with a springy landing.
class UILogoAppear : public Component {
public:
    static void Describe(Type<UILogoAppear>& type) { (void)type; }

protected:
    void OnStart() override;

private:
    Ref<RectTransform> rect;
};

}  // namespace tf
