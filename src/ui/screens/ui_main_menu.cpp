/*
 * Runs the title overlay, two settings panels that unfold from a gear, two rate prompts, the pause
 * screen and the logo's entrance. The two panels share the same helpers: a press stretches the
 * background strip, turns the gear and fades the icons in one after another, and the next press
 * folds it all back. UICustomSettings reads its mute flags from IngameSettings, while UISettings
 * keeps its own copies and writes them to the preference store. Opening UICustomSettings also
 * hides the title's promotion item, and closing it asks for the item again. Both rate prompts
 * record that they were shown in the preference store, each under its own key.
 */
#include "ui/screens/ui_main_menu.h"

#include "engine/animation/animator.h"
#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/platform/device.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "flow/levels/level_start.h"
#include "flow/services/ingame_settings.h"
#include "flow/services/singleton_haptic.h"
#include "flow/services/tess_wrapper.h"
#include "player/character/camera_controller.h"
#include "sdk/channel/channel_sdk.h"
#include "ui/hud/ui_button.h"
#include "ui/hud/ui_connector.h"
#include "ui/hud/ui_fx.h"
#include "ui/hud/ui_sound.h"

#include <algorithm>
#include <cmath>

namespace tf {
namespace {

// Middle of the tap text's alpha pulse; fadeAmpl swings around it, so the default 0.3 gives 0.4 to
// 1.0.
constexpr float kTapAlpha = 0.7f;
constexpr float kTitleCamDistance = 1.5f;
// The folded strip is a square of this side; unfolding changes only the height.
constexpr float kStripWidth = 152;
constexpr float kStripFull = 880;
// Divides the number of shown icons to get the strip's share of full height. A sixth icon adds
// nothing, because the ratio is clamped to 1.
constexpr float kStripButtons = 5;  // buttons that fill the strip
// Seconds added to the fade delay for each further icon.
constexpr float kIconStep = 0.05f;
// The open and closed angles lie 90 degrees apart, so the gear makes a quarter turn.
constexpr glm::vec3 kGearOpen{0, 0, -97};
constexpr glm::vec3 kGearClosed{0, 0, -7};
const char* const kFeedbackChannel = "vivo";

// Callers must check the result for null and treat a null channel as a feature that is absent.
ChannelSdk* Channel() {
    return Application::Get().FindService<ChannelSdk>();
}

void ButtonSound() {
    PlayUiSound(AudioPack::AudioPlace::UI_Button_Click);
}

// Tweens sizeDelta from whatever it is when the tween reads it. The lambdas hold a plain pointer,
// so they must not be called once the rect is gone.
TweenHandle SizeTo(RectTransform& rect, glm::vec2 size, float duration, Ease ease) {
    RectTransform* r = &rect;
    TweenOptions options;
    options.ease = ease;
    return Tween::To(
        rect, [r] { return r->sizeDelta(); }, [r](glm::vec2 s) { r->SetSizeDelta(s); }, size, duration, options);
}

// Open height of the UISettings strip. It is fixed, since that panel always unfolds the same four
// icons.
constexpr float kOldStripFull = 804;

/// Shows an icon's button and fades the icon in from clear after `delay`.
void AppearIcon(UiImage* image, Color from, float delay) {
    if (!image) return;
    // The button is the icon's direct parent here. Activating it undoes the SetActive(false) that
    // closing the panel applies to the buttons.
    if (Transform* parent = image->transform().parent()) parent->object().SetActive(true);
    // Drops a fade left over from an earlier opening, which would otherwise go on writing the
    // alpha alongside the new one.
    Tweens::Kill(*image);
    // Set before the delayed fade starts; otherwise the icon would show at its old alpha until the
    // delay ran out.
    image->color = from;
    TweenOptions options;
    options.delay = delay;
    FadeTo(*image, 1, 0.3f, options);
}

// OutBack swings a little past the target angle before settling on it.
TweenHandle TurnGear(Transform& gear, glm::vec3 angles) {
    TweenOptions options;
    options.ease = Ease::OutBack;
    return Tween::LocalRotate(gear, angles, 0.3f, options);
}

}  // namespace

void UIMainMenu2::Describe(Type<UIMainMenu2>& type) {
    type.Field("canvasGroup", &UIMainMenu2::canvasGroup).Required();
    type.Field("fadeFreq", &UIMainMenu2::fadeFreq);
    type.Field("fadeAmpl", &UIMainMenu2::fadeAmpl);
    type.Field("tapText", &UIMainMenu2::tapText);
    type.Field("pushItem", &UIMainMenu2::pushItem);
    type.Action("OnTap", &UIMainMenu2::OnTap);
    type.Action("Appear", &UIMainMenu2::Appear);
}

// Zero point of the pulse: the cosine starts at 1, so the text begins at its brightest.
void UIMainMenu2::OnCreate() {
    loadTime = Time::time();
}

void UIMainMenu2::Appear() {
    if (Ref<CameraController2> rig = CameraController2::instance()) rig->ChangeCamDistance(kTitleCamDistance);
    PushVisible(true);
}

// Play starts in the same call, without waiting for the 0.2 second fade. The overlay object stays
// active until the fade completes, because deactivating it at once would cut the fade off from
// view.
void UIMainMenu2::OnTap() {
    ButtonSound();
    if (canvasGroup) FadeTo(*canvasGroup, 0, 0.2f).OnComplete(*this, [this] { object().SetActive(false); });
    if (Ref<LevelStart> start = LevelStart::instance()) start->StartGame();
    PushVisible(false);
}

// Does nothing unless the channel service exists and reports a promotion item. The item's parent
// and the channel are then given the same value, so the placeholder and the channel's own view
// stay in step.
void UIMainMenu2::PushVisible(bool visible) {
    ChannelSdk* channel = Channel();
    if (!channel || !channel->IsHaveHotPushItem()) return;
    Log::Error("visible === {}", visible ? "True" : "False");
    if (pushItem) {
        if (Transform* parent = pushItem->transform().parent()) parent->object().SetActive(visible);
    }
    channel->SetVisible(visible);
}

void UIMainMenu2::OnFrame() {
    if (!tapText) return;
    // The subtraction is done in double and only the difference is narrowed to float, which keeps
    // the pulse smooth after a long run. At the default 4 radians a second one pulse lasts about
    // 1.57 seconds.
    tapText->color.a = std::cos(static_cast<float>(Time::time() - loadTime) * fadeFreq) * fadeAmpl + kTapAlpha;
}

// hasFeedBack is not registered here, since OnCreate works it out from the channel.
void UICustomSettings::Describe(Type<UICustomSettings>& type) {
    type.Field("hasVibro", &UICustomSettings::hasVibro);
    type.Field("hasSound", &UICustomSettings::hasSound);
    type.Field("hasRestore", &UICustomSettings::hasRestore);
    type.Field("hasInfo", &UICustomSettings::hasInfo);
    type.Field("hasPrivate", &UICustomSettings::hasPrivate);
    type.Field("settimgsImg", &UICustomSettings::settimgsImg).Required();
    type.Field("soundSpr", &UICustomSettings::soundSpr);
    type.Field("vibroSpr", &UICustomSettings::vibroSpr);
    type.Field("vibroImg", &UICustomSettings::vibroImg);
    type.Field("soundImg", &UICustomSettings::soundImg);
    type.Field("restoreImg", &UICustomSettings::restoreImg);
    type.Field("infoImg", &UICustomSettings::infoImg);
    type.Field("bgImg", &UICustomSettings::bgImg).Required();
    type.Field("privateImg", &UICustomSettings::privateImg);
    type.Field("feedBackImg", &UICustomSettings::feedBackImg);
    type.Field("vibroBtn", &UICustomSettings::vibroBtn);
    type.Field("soundBtn", &UICustomSettings::soundBtn);
    type.Field("infoBtn", &UICustomSettings::infoBtn);
    type.Field("restoreBtn", &UICustomSettings::restoreBtn);
    type.Field("privateBtn", &UICustomSettings::privateBtn);
    type.Field("feedBackBtn", &UICustomSettings::feedBackBtn);
    type.Field("feedBackPanel", &UICustomSettings::feedBackPanel);
    type.Field("bg_close", &UICustomSettings::bg_close);
    type.Field("x_close", &UICustomSettings::x_close);
    type.Field("zeroColor", &UICustomSettings::zeroColor);
    type.Action("SettingsPressed", &UICustomSettings::SettingsPressed);
    type.Action("SoundPressed", &UICustomSettings::SoundPressed);
    type.Action("VibroPressed", &UICustomSettings::VibroPressed);
    type.Action("InfoPressed", &UICustomSettings::InfoPressed);
    type.Action("RestorePressed", &UICustomSettings::RestorePressed);
    type.Action("PrivateBtnClick", &UICustomSettings::PrivateBtnClick);
    type.Action("FeedBackBtnClick", &UICustomSettings::FeedBackBtnClick);
}

// Without a channel service the feedback button stays off.
void UICustomSettings::OnCreate() {
    ChannelSdk* channel = Channel();
    hasFeedBack = channel && channel->GetChannel() == kFeedbackChannel;
}

void UICustomSettings::OnEnable() {
    CloseSettingsInstant();
}

// The order of the pairs is the order in which the icons fade in. An image may be null even when
// its flag is true.
std::vector<std::pair<bool, UiImage*>> UICustomSettings::Icons() const {
    return {{hasVibro, vibroImg.get()}, {hasSound, soundImg.get()},     {hasRestore, restoreImg.get()},
            {hasInfo, infoImg.get()},   {hasPrivate, privateImg.get()}, {hasFeedBack, feedBackImg.get()}};
}

// Lists every button whatever its has flag says, so closing also hides those that OpenSettings
// will not bring back. Entries may be null.
std::vector<UIButton*> UICustomSettings::Buttons() const {
    return {vibroBtn.get(), soundBtn.get(), restoreBtn.get(), infoBtn.get(), privateBtn.get(), feedBackBtn.get()};
}

// The title may be null, in which case only the panel itself changes. The promotion item is shown
// only while the panel is closed.
void UICustomSettings::SettingsPressed() {
    ButtonSound();
    UIMainMenu2* title = UIConnector::GetMainMenu();
    if (settingsOpened) {
        settingsOpened = false;
        CloseSettings();
        if (title) title->PushVisible(true);
    } else {
        settingsOpened = true;
        OpenSettings();
        if (title) title->PushVisible(false);
    }
}

void UICustomSettings::AppearImg(UiImage* image, float delay) {
    AppearIcon(image, zeroColor, delay);
}

void UICustomSettings::OpenSettings() {
    int shown = 0;
    // The counter rises only for enabled features, so a disabled one leaves no gap in the timing.
    // With vibration, sound, info and privacy enabled the delays are 0.05, 0.1, 0.15 and 0.2
    // seconds.
    for (auto [has, image] : Icons())
        if (has) AppearImg(image, static_cast<float>(++shown) * kIconStep);
    // Interpolates between the folded and full heights. Four icons give 152 + 728 * 0.8 = 734.4,
    // five give 880, and none leaves the strip folded.
    const float height =
        kStripWidth + (kStripFull - kStripWidth) * std::clamp(static_cast<float>(shown) / kStripButtons, 0.0f, 1.0f);
    SizeTo(bgImg->rectTransform(), {kStripWidth, height}, 0.2f, Ease::Linear);
    TurnGear(settimgsImg->transform(), kGearOpen);
    // The sprites are refreshed on each opening, so a mute flag changed elsewhere since the last
    // one shows correctly.
    UpdateSettings();
}

// The buttons vanish at once and only the strip and gear are animated, so no icon hangs outside
// the shrinking strip.
void UICustomSettings::CloseSettings() {
    for (UIButton* button : Buttons())
        if (button) button->object().SetActive(false);
    SizeTo(bgImg->rectTransform(), {kStripWidth, kStripWidth}, 0.2f, Ease::OutSine);
    TurnGear(settimgsImg->transform(), kGearClosed);
}

// Sets the same end pose as CloseSettings but without tweens, so the panel is already folded when
// it becomes visible. The has flags play no part in this.
void UICustomSettings::CloseSettingsInstant() {
    for (UIButton* button : Buttons())
        if (button) button->object().SetActive(false);
    if (bgImg) bgImg->rectTransform().SetSizeDelta({kStripWidth, kStripWidth});
    if (settimgsImg) settimgsImg->transform().SetLocalEulerAngles(kGearClosed);
}

// Index 0 is the sprite for on and 1 the one for muted. A list with fewer than two sprites leaves
// the image as it is, which keeps the index in range.
void UICustomSettings::UpdateSettings() {
    Ref<IngameSettings> settings = IngameSettings::instance();
    if (!settings) return;
    if (vibroImg && vibroSpr.size() >= 2) vibroImg->sprite = vibroSpr[settings->VibroMuted() ? 1 : 0];
    if (soundImg && soundSpr.size() >= 2) soundImg->sprite = soundSpr[settings->SoundMuted() ? 1 : 0];
}

// The flag lives in IngameSettings, so the switch must come before UpdateSettings, which reads it
// back to choose the sprite.
void UICustomSettings::SoundPressed() {
    ButtonSound();
    if (Ref<IngameSettings> settings = IngameSettings::instance()) settings->SwitchSound();
    UpdateSettings();
}

void UICustomSettings::VibroPressed() {
    ButtonSound();
    if (Ref<IngameSettings> settings = IngameSettings::instance()) settings->SwitchVibro();
    UpdateSettings();
}

void UICustomSettings::InfoPressed() {
    ButtonSound();
    Log::Info("OpenUserAgreementByWeb  === ");
    if (ChannelSdk* channel = Channel()) channel->OpenUserAgreementByWeb();
}

void UICustomSettings::RestorePressed() {
    ButtonSound();
}

void UICustomSettings::PrivateBtnClick() {
    if (ChannelSdk* channel = Channel()) channel->OpenPrivacyPolicy();
}

// The close buttons are wired each time the panel opens. Without a panel nothing is touched.
void UICustomSettings::FeedBackBtnClick() {
    if (!feedBackPanel) return;
    feedBackPanel->SetActive(true);
    for (Button* close : {bg_close.get(), x_close.get()}) {
        if (!close) continue;
        // Removes the handlers added by earlier openings, which would otherwise pile up, one for
        // each click on feedback. It also drops any other handler set on these buttons, so they
        // can do nothing but close the panel.
        close->clicked.Clear();
        close->onClick = {};
        close->clicked.Add(*this, [this] {
            if (feedBackPanel) feedBackPanel->SetActive(false);
        });
    }
}

void UISettings::Describe(Type<UISettings>& type) {
    type.Field("settimgsImg", &UISettings::settimgsImg).Required();
    type.Field("soundSpr", &UISettings::soundSpr);
    type.Field("vibroSpr", &UISettings::vibroSpr);
    type.Field("vibroImg", &UISettings::vibroImg);
    type.Field("soundImg", &UISettings::soundImg);
    type.Field("restoreImg", &UISettings::restoreImg);
    type.Field("infoImg", &UISettings::infoImg);
    type.Field("bgImg", &UISettings::bgImg).Required();
    type.Field("vibroBtn", &UISettings::vibroBtn);
    type.Field("soundBtn", &UISettings::soundBtn);
    type.Field("infoBtn", &UISettings::infoBtn);
    type.Field("restoreBtn", &UISettings::restoreBtn);
    type.Field("zeroColor", &UISettings::zeroColor);
    type.Action("SettingsPressed", &UISettings::SettingsPressed);
    type.Action("SoundPressed", &UISettings::SoundPressed);
    type.Action("VibroPressed", &UISettings::VibroPressed);
    type.Action("InfoPressed", &UISettings::InfoPressed);
    type.Action("RestorePressed", &UISettings::RestorePressed);
}

// One event shared by all UISettings instances, created on first use. It carries the new muted
// value.
Event<bool>& UISettings::SoundMuted() {
    static PerRun<Event<bool>> event;
    return *event;
}

Event<bool>& UISettings::VibroMuted() {
    static PerRun<Event<bool>> event;
    return *event;
}

std::vector<UIButton*> UISettings::Buttons() const {
    return {vibroBtn.get(), soundBtn.get(), restoreBtn.get(), infoBtn.get()};
}

// Loads the flags afresh on each enable; only a stored 1 means muted, and a missing key counts as
// on. The haptic switch is set here too, so a saved choice takes effect before anyone presses the
// button.
void UISettings::OnEnable() {
    PrefStore& prefs = Application::Get().prefs();
    soundMuted = prefs.GetInt(IngameSettings::SOUND_MUTED, 0) == 1;
    vibroMuted = prefs.GetInt(IngameSettings::VIBRO_MUTED, 0) == 1;
    SingletonHaptic::hasHaptic() = !vibroMuted;
    for (UIButton* button : Buttons())
        if (button) button->object().SetActive(false);
    bgImg->rectTransform().SetSizeDelta({kStripWidth, kStripWidth});
    settimgsImg->transform().SetLocalEulerAngles(kGearClosed);
}

void UISettings::SettingsPressed() {
    settingsOpened = !settingsOpened;
    if (!settingsOpened) {
        for (UIButton* button : Buttons())
            if (button) button->object().SetActive(false);
        SizeTo(bgImg->rectTransform(), {kStripWidth, kStripWidth}, 0.2f, Ease::OutSine);
        TurnGear(settimgsImg->transform(), kGearClosed);
        return;
    }
    SizeTo(bgImg->rectTransform(), {kStripWidth, kOldStripFull}, 0.2f, Ease::Linear);
    TurnGear(settimgsImg->transform(), kGearOpen);
    // The delays are written out with the same 0.05 second step as kIconStep. There are no has
    // flags here, so a null image simply leaves its turn empty.
    const std::pair<UiImage*, float> icons[] = {
        {vibroImg.get(), 0.05f}, {soundImg.get(), 0.1f}, {restoreImg.get(), 0.15f}, {infoImg.get(), 0.2f}};
    for (auto [image, delay] : icons) AppearIcon(image, zeroColor, delay);
    UpdateSettings();
}

// Listeners run before the store is written, so they must use the value passed to them rather than
// read the preference.
void UISettings::SoundPressed() {
    soundMuted = !soundMuted;
    SoundMuted().Invoke(soundMuted);
    Application::Get().prefs().SetInt(IngameSettings::SOUND_MUTED, soundMuted ? 1 : 0);
    UpdateSettings();
}

// Follows the order of SoundPressed, then sets the haptic switch, which holds the opposite of the
// muted flag. Listeners therefore run before that switch changes.
void UISettings::VibroPressed() {
    vibroMuted = !vibroMuted;
    VibroMuted().Invoke(vibroMuted);
    Application::Get().prefs().SetInt(IngameSettings::VIBRO_MUTED, vibroMuted ? 1 : 0);
    SingletonHaptic::hasHaptic() = !vibroMuted;
    UpdateSettings();
}

void UISettings::UpdateSettings() {
    if (vibroImg && vibroSpr.size() >= 2) vibroImg->sprite = vibroSpr[vibroMuted ? 1 : 0];
    if (soundImg && soundSpr.size() >= 2) soundImg->sprite = soundSpr[soundMuted ? 1 : 0];
}

void UICustomRateUs::Describe(Type<UICustomRateUs>& type) {
    type.Field("storeAddress", &UICustomRateUs::storeAddress);
    type.Action("ShowRatePopup", &UICustomRateUs::ShowRatePopup);
    type.Action("RateUs", &UICustomRateUs::RateUs);
    type.Action("NoRate", &UICustomRateUs::NoRate);
}

// Unlike Appear, which only activates the object, this also calls the wrapper's rate dialog and
// saves the flag.
void UICustomRateUs::ShowRatePopup() {
    TessWrapper::ShowCustomRateApp();
    object().SetActive(true);
    SetRateShown(1);
}

void UICustomRateUs::RateUs() {
    TessWrapper::ShowCustomRateApp();
    if (!storeAddress.empty()) Device::OpenUrl(storeAddress);
    object().SetActive(false);
}

void UICustomRateUs::NoRate() {
    object().SetActive(false);
}

void UICustomRateUs::Appear() {
    object().SetActive(true);
}

void UICustomRateUs::Fade() {
    object().SetActive(false);
}

void UICustomRateUs::SetRateShown(int shown) {
    Application::Get().prefs().SetInt(RATE_SHOWN, shown);
}

// Only a stored 1 counts as shown; a missing key reads as 0. UIRateUsScreen uses a different key,
// so neither prompt's flag affects the other.
bool UICustomRateUs::isRateShown() {
    return Application::Get().prefs().GetInt(RATE_SHOWN, 0) == 1;
}

void UIRateUsScreen::Describe(Type<UIRateUsScreen>& type) {
    type.Field("starsAnim", &UIRateUsScreen::starsAnim);
    type.Field("nextStarDelay", &UIRateUsScreen::nextStarDelay);
    type.Field("starShowDelay", &UIRateUsScreen::starShowDelay);
    type.Field("closeButton", &UIRateUsScreen::closeButton);
    type.Field("rateUsButton", &UIRateUsScreen::rateUsButton);
    type.Field("storeAddress", &UIRateUsScreen::storeAddress);
    type.Action("OnRateUs", &UIRateUsScreen::OnRateUs);
    type.Action("Fade", &UIRateUsScreen::Fade);
}

bool UIRateUsScreen::IsRateShown() {
    return Application::Get().prefs().GetInt(RATE_SHOWN, 0) == 1;
}

void UIRateUsScreen::SetRateShown(int shown) {
    Application::Get().prefs().SetInt(RATE_SHOWN, shown);
}

void UIRateUsScreen::SetOnCloseListener(const Object& owner, std::function<void()> onClose) {
    onCloseEvent.Add(owner, std::move(onClose));
}

// The flag is saved before Appear runs the close handlers, so a handler that calls IsRateShown
// already gets true.
void UIRateUsScreen::ShowRatePopup() {
    SetRateShown(1);
    TessWrapper::ShowCustomRateApp();
    Appear();
}

void UIRateUsScreen::Appear() {
    object().SetActive(false);
    PlayUiSound(AudioPack::AudioPlace::UI_Popup_Apear);
    onCloseEvent.Invoke();
}

void UIRateUsScreen::OnRateUs() {
    ButtonSound();
    TessWrapper::ShowCustomRateApp();
    if (!storeAddress.empty()) Device::OpenUrl(storeAddress);
    Fade();
}

// The close handlers run while the object is still active, and the object is switched off last.
void UIRateUsScreen::Fade() {
    onCloseEvent.Invoke();
    ButtonSound();
    object().SetActive(false);
}

// The ids are kept so that OnDisable can remove exactly these handlers. Without that pairing, each
// new enable would add another copy and one click would run Fade several times.
void UIRateUsScreen::OnEnable() {
    if (closeButton) closeClick = closeButton->clicked.Add(this, &UIRateUsScreen::Fade);
    if (rateUsButton) rateClick = rateUsButton->clicked.Add(this, &UIRateUsScreen::OnRateUs);
}

void UIRateUsScreen::OnDisable() {
    if (closeButton) closeButton->clicked.Remove(closeClick);
    if (rateUsButton) rateUsButton->clicked.Remove(rateClick);
}

Routine UIRateUsScreen::PlayRateUsAnim() {
    PlayUiSound(AudioPack::AudioPlace::UI_Popup_Apear);
    co_await Seconds(0.3f);
    for (;;) {
        for (const char* trigger : {"FadeIn", "FadeOut"}) {
            for (const Ref<Animator>& star : starsAnim) {
                if (star) star->SetTrigger(trigger);
                co_await Seconds(nextStarDelay);
            }
            co_await Seconds(starShowDelay);
        }
    }
}

void UIPauseScreen::Describe(Type<UIPauseScreen>& type) {
    type.Action("Appear", &UIPauseScreen::Appear);
    type.Action("Return", &UIPauseScreen::Return);
}

// A time scale of 0 also holds anything that runs on scaled time, until Return is called.
void UIPauseScreen::Appear() {
    object().SetActive(true);
    Time::SetTimeScale(0);
}

// Sets the scale to 1 rather than to an earlier value, so pausing assumes the game was running at
// normal speed.
void UIPauseScreen::Return() {
    object().SetActive(false);
    Time::SetTimeScale(1);
}

void UILogoAppear::OnStart() {
    rect = Ref<RectTransform>(dynamic_cast<RectTransform*>(&transform()));
    RectTransform* r = rect.get();
    // Without a RectTransform there is no anchored position to animate, and the logo stays where
    // it is.
    if (!r) return;
    // Must be read before the logo is moved, because it is the landing height of the drop; read
    // later it would be 1400. Only y is kept, as x is set to 0 throughout.
    const float restY = r->anchoredPosition().y;
    r->SetAnchoredPosition({0, 1400});
    // Narrow and tall while falling, which gives the spring a stretch to undo on landing.
    r->SetLocalScale({0.7f, 1.3f, 1});
    TweenOptions drop;
    drop.ease = Ease::InSine;
    Tween::To(
        *r, [r] { return r->anchoredPosition().y; },
        [r](float y) {
            r->SetAnchoredPosition({0, y});
        },
        restY, 0.3f, drop);
    TweenOptions spring;
    spring.ease = Ease::OutElastic;
    // Equal to the length of the drop, so the scale starts to spring back just as the logo lands.
    // Change the two together.
    spring.delay = 0.3f;
    Tween::Scale(*r, 1.0f, 1, spring);
}

}  // namespace tf
