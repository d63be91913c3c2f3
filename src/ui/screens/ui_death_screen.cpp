/*
 * Runs the level-failed screen and its last-chance popup, and passes the player's choice on to
 * LevelEnd. Appear reveals the screen in stages and offers a revive only while a rewarded
 * advertisement is ready. Starting again restarts the contract at once on the pack's first level;
 * on later levels it opens the popup first. The popup decides nothing itself: it raises two
 * events, which the screen subscribes to while enabled. A revive from either place ends in
 * OnRevive, and the level continues only if the advertisement reports success.
 */
#include "ui/screens/ui_death_screen.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/log.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "flow/levels/level_end.h"
#include "flow/levels/level_manager.h"
#include "flow/services/ads_name.h"
#include "flow/services/tess_wrapper.h"
#include "sdk/channel/channel_sdk.h"
#include "ui/hud/ui_button.h"
#include "ui/hud/ui_fx.h"
#include "ui/hud/ui_sound.h"
#include "ui/screens/ui_level_progress_node.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace tf {
namespace {

const std::string kRewardedPlace = "ad_rewarded_continuelevel";
constexpr float kArrowDrop = 60;  // units below the first icon
// Extra length added to the line beyond the gap it spans.
constexpr float kLinePad = 28;

ChannelSdk* Channel() {
    return Application::Get().FindService<ChannelSdk>();
}

// Joins the channel name and the advertisement slot into the one value that goes with each event
// sent through ChannelEvent.
std::string EventValue() {
    return fmt::format("{}{}", AdsName::tjName, AdsName::level_fail_mfzs);
}

void ChannelEvent(const char* id) {
    if (ChannelSdk* channel = Channel()) channel->TJCustomEvent(id, EventValue());
}

// A missing channel counts as not ready, which keeps the revive offers hidden.
bool RewardedReady() {
    ChannelSdk* channel = Channel();
    return channel && channel->IsAdReady(AdsName::level_fail_mfzs);
}

// The flags make cleared levels blink red and leave the current one clear. With currentLevel at 2,
// icons 0 and 1 blink and the icons from 2 on stay in the clear state. Without a LevelManager the
// row is left unbuilt.
void BuildForCurrentPack(UILevelProgessNode& row) {
    Ref<LevelManager> levels = LevelManager::instance();
    if (!levels) return;
    row.Build(levels->GetPack(), levels->currentPack, levels->currentLevel, false, true, false);
}

void SetShown(const Ref<RectTransform>& rect, bool shown) {
    if (rect) rect->object().SetActive(shown);
}

template <class T>
void SetShown(const Ref<T>& component, bool shown) {
    if (component) component->object().SetActive(shown);
}

}  // namespace

void UILastChancePopup::Describe(Type<UILastChancePopup>& type) {
    type.Field("levelProgessNode", &UILastChancePopup::levelProgessNode).Required();
    type.Field("reviveButton", &UILastChancePopup::reviveButton).Required();
    type.Field("loseProgressButton", &UILastChancePopup::loseProgressButton).Required();
    type.Field("canvasGroup", &UILastChancePopup::canvasGroup).Required();
    type.Field("blinkingColor", &UILastChancePopup::blinkingColor);
    type.Field("passedColor", &UILastChancePopup::passedColor);
    type.Field("loseProgressColor", &UILastChancePopup::loseProgressColor);
    type.Field("animationDummy", &UILastChancePopup::animationDummy);
    type.Field("arrow", &UILastChancePopup::arrow);
    type.Field("lineStartRT", &UILastChancePopup::lineStartRT);
    type.Field("lineRT", &UILastChancePopup::lineRT);
}

// The row has to be built before ChangeColors, which reaches only icons that already exist. The
// arrow and line stay hidden until AppearRoutine has worked out where they go, and the zero alpha
// is the starting point of its fade.
void UILastChancePopup::OnCreate() {
    if (reviveButton) reviveButton->autoScaleTime = 1;
    if (levelProgessNode) BuildForCurrentPack(*levelProgessNode);
    SetShown(arrow, false);
    SetShown(lineRT, false);
    if (levelProgessNode) levelProgessNode->ChangeColors(blinkingColor, passedColor);
    if (canvasGroup) canvasGroup->alpha = 0;
}

void UILastChancePopup::OnEnable() {
    if (reviveButton) {
        // Readiness is checked anew each time the popup is enabled, so the revive button follows
        // the advertisement's state at that moment. The lose-progress button does not depend on
        // it.
        reviveButton->object().SetActive(RewardedReady());
        reviveClick = reviveButton->clicked.Add(this, &UILastChancePopup::OnRevivePressed);
    }
    if (loseProgressButton)
        loseClick = loseProgressButton->clicked.Add(this, &UILastChancePopup::OnLoseProgressPressed);
}

void UILastChancePopup::OnDisable() {
    // Uses the ids stored by OnEnable; a subscription added there needs its removal here, or the
    // handler would be added again on the next enable.
    if (reviveButton) reviveButton->clicked.Remove(reviveClick);
    if (loseProgressButton) loseProgressButton->clicked.Remove(loseClick);
}

void UILastChancePopup::OnRevivePressed() {
    EventReviveButton.Invoke();
}

void UILastChancePopup::Appear() {
    object().SetActive(true);
    StartRoutine(AppearRoutine());
}

// The popup fades and springs in for 0.2 s, then the arrow is placed under the first icon, and a
// frame later the line is sized to reach it.
Routine UILastChancePopup::AppearRoutine() {
    if (animationDummy) Pop(*animationDummy, 0.3f, 1, 0.2f);
    if (canvasGroup) FadeTo(*canvasGroup, 1, 0.2f);
    co_await Seconds(0.2f);
    if (UiImage* a = arrow.get()) {
        RectTransform& rect = a->rectTransform();
        // The icon's position is applied first, then read back as an anchored position, so that
        // the drop can be subtracted in layout units.
        if (levelProgessNode) rect.SetPosition(levelProgessNode->GetElementPosition(0));
        const glm::vec2 at = rect.anchoredPosition();
        rect.SetAnchoredPosition({at.x, at.y - kArrowDrop});
        a->object().SetActive(true);
    }
    co_await NextFrame{};
    if (RectTransform* line = lineRT.get()) {
        line->object().SetActive(true);
        if (arrow && lineStartRT) {
            // An arrow at x 100 and a start at x -60 give 160 + 28 = 188. The absolute value lets
            // the arrow lie on either side, but the two anchored positions compare correctly only
            // if both rectangles are anchored to the same reference point.
            const float width =
                std::abs(arrow->rectTransform().anchoredPosition().x - lineStartRT->anchoredPosition().x) + kLinePad;
            line->SetSizeDelta({width, line->sizeDelta().y});
        }
    }
}

void UILastChancePopup::MakeAllTheButtonsNonInteractable() {
    if (reviveButton) reviveButton->SetInteractable(false);
    if (loseProgressButton) loseProgressButton->SetInteractable(false);
}

void UILastChancePopup::OnLoseProgressPressed() {
    MakeAllTheButtonsNonInteractable();
    if (UILevelProgessNode* row = levelProgessNode.get()) {
        // The colours go first because KOSTYL_STATE starts its tween toward passedColor as soon as
        // it is set. In the other order the icons would turn to the earlier colour instead of
        // loseProgressColor.
        row->ChangeColors(passedColor, loseProgressColor);
        row->ChangeState(UILevelProgessLevelIcon::State::KOSTYL_STATE, 0.5f);
    }
    StartRoutine(LoseProgressRoutine());
}

Routine UILastChancePopup::LoseProgressRoutine() {
    // The lost icons need 0.4 s of delay and 0.5 s of fading, 0.9 s in all, so the event is raised
    // after they are gone.
    co_await Seconds(1);
    EventLoseProgressButton.Invoke();
}

void UIDeathScreen::Describe(Type<UIDeathScreen>& type) {
    type.Field("failedImage", &UIDeathScreen::failedImage);
    type.Field("shade", &UIDeathScreen::shade);
    type.Field("failedImg", &UIDeathScreen::failedImg);
    type.Field("startagainText", &UIDeathScreen::startagainText);
    type.Field("brutalRT", &UIDeathScreen::brutalRT);
    type.Field("btnRT", &UIDeathScreen::btnRT);
    type.Field("levelProgessBar", &UIDeathScreen::levelProgessBar).Required();
    type.Field("lastChanceObject", &UIDeathScreen::lastChanceObject).Required();
    type.Field("blinkingColor", &UIDeathScreen::blinkingColor);
    type.Field("passedColor", &UIDeathScreen::passedColor);
    type.Field("continueButton", &UIDeathScreen::continueButton).Required();
    type.Field("startAgainButton", &UIDeathScreen::startAgainButton).Required();
    type.Action("OnRevive", &UIDeathScreen::OnRevive);
    type.Action("OnLoseProgress", &UIDeathScreen::OnLoseProgress);
    type.Action("Appear", &UIDeathScreen::Appear);
}

bool UIDeathScreen::AdReady() const {
    return RewardedReady();
}

void UIDeathScreen::OnEnable() {
    if (UILastChancePopup* popup = lastChanceObject.get()) {
        popupRevive = popup->EventReviveButton.Add(this, &UIDeathScreen::OnRevive);
        // The popup's choice goes straight to RestartContract. Sending it to OnLoseProgress would
        // open the popup again, as the current level is past the first.
        popupLose = popup->EventLoseProgressButton.Add(this, &UIDeathScreen::RestartContract);
    }
}

void UIDeathScreen::OnDisable() {
    if (UILastChancePopup* popup = lastChanceObject.get()) {
        popup->EventReviveButton.Remove(popupRevive);
        popup->EventLoseProgressButton.Remove(popupLose);
    }
}

void UIDeathScreen::Appear() {
    object().SetActive(true);
    StartRoutine(AppearRoutine());
    TessWrapper::TrackRewardOffer(kRewardedPlace);
    const bool ready = AdReady();
    if (continueButton) {
        // The button is shown or hidden on every appearance, so an earlier state does not linger.
        continueButton->object().SetActive(ready);
        // The show event is sent only if the button is active together with its parents, not
        // merely switched on itself.
        if (continueButton->object().activeInHierarchy()) ChannelEvent("onVideoShow");
    }
}

// The stages start at 0 s for the shade and first image, 0.1 s for the sound and second image,
// 0.45 s for the level row and 0.6 s for the revive button. The start-again text follows at 1.6 s,
// or already at 0.6 s when there is no revive to offer.
Routine UIDeathScreen::AppearRoutine() {
    SetShown(failedImg, false);
    SetShown(failedImage, false);
    SetShown(brutalRT, false);
    SetShown(levelProgessBar, false);
    SetShown(btnRT, false);
    SetShown(startagainText, false);
    if (UiImage* s = shade.get()) {
        // A negative value means the alpha has not been taken yet. Reading it on every appearance
        // could pick up a value from the middle of a fade, and the shade would then stay too
        // light.
        if (shadeAlpha < 0) shadeAlpha = s->color.a;
        s->color.a = 0;
        FadeTo(*s, shadeAlpha, 0.3f);
    }
    if (failedImg) {
        SetShown(failedImg, true);
        Pop(failedImg->transform(), 0.8f, 1.6f, 0.3f);
    }
    co_await Seconds(0.1f);

    PlayUiSound(AudioPack::AudioPlace::UI_Target_Eliminated);
    if (failedImage) {
        SetShown(failedImage, true);
        Pop(failedImage->transform(), 0.6f, 1, 0.3f);
    }
    co_await Seconds(0.35f);

    if (UILevelProgessNode* row = levelProgessBar.get()) {
        SetShown(levelProgessBar, true);
        // Build replaces the icons with new ones, so the colours have to be set after it on each
        // appearance.
        BuildForCurrentPack(*row);
        row->ChangeColors(blinkingColor, passedColor);
        Pop(row->transform(), 0.6f, 1, 0.3f);
    }
    co_await Seconds(0.15f);

    // Readiness is asked again here, about 0.6 s after Appear asked, and the answer may have
    // changed. The one-second pause gives the revive a head start over the start-again text.
    if (AdReady() && btnRT) {
        SetShown(btnRT, true);
        Pop(*btnRT, 0.6f, 1, 0.3f);
        co_await Seconds(1);
    }
    if (startagainText) {
        SetShown(startagainText, true);
        Pop(startagainText->transform(), 0.6f, 1, 0.3f);
    }
}

// Reached from the screen's own action and from the popup's revive event. The finish event is sent
// for either result, the completed event only for a watched advertisement.
void UIDeathScreen::OnRevive() {
    ChannelEvent("onVideoPlay");
    ChannelSdk* channel = Channel();
    if (!channel) return;
    channel->OpenAd(AdsName::level_fail_mfzs, SdkCallback<bool>(*this, [this](bool watched) {
                        ChannelEvent("onVideoFinish");
                        if (!watched) {
                            Log::Info("{}广告打开失败", object().tag());
                            // Nothing has been disabled on this path, so the player can still try
                            // again or give up.
                            return;
                        }
                        ChannelEvent("onVideoCompleted");
                        if (continueButton) continueButton->SetInteractable(false);
                        if (startAgainButton) startAgainButton->SetInteractable(false);
                        // The popup may be the place the revive came from, so its buttons are
                        // locked along with the screen's before the level continues.
                        if (lastChanceObject) lastChanceObject->MakeAllTheButtonsNonInteractable();
                        if (Ref<LevelEnd> end = LevelEnd::instance()) end->ContinueLevelOnDeath();
                    }));
}

void UIDeathScreen::RestartContract() {
    if (Ref<LevelEnd> end = LevelEnd::instance()) end->RestartContractOnDeath();
}

void UIDeathScreen::OnLoseProgress() {
    Ref<LevelManager> levels = LevelManager::instance();
    ChannelSdk* channel = Channel();
    if (channel && levels && channel->IsAdBeOpenInLevel(AdsName::level_win, levels->GetLevelN() + 1))
        channel->OpenAd(AdsName::level_fail);
    // On the pack's first level there are no cleared levels to lose, so the popup is skipped.
    if (!levels || levels->currentLevel == 0) {
        RestartContract();
        return;
    }
    if (lastChanceObject) lastChanceObject->Appear();
    // From here the popup takes over the choice, so the screen's own buttons are locked while it
    // fades in.
    if (startAgainButton) startAgainButton->SetInteractable(false);
    if (continueButton) continueButton->SetInteractable(false);
    if (startagainText) FadeTo(*startagainText, 0, 0.1f);
    if (UIButton* cont = continueButton.get())
        Tween::Scale(cont->transform(), 0.6f, 0.1f).OnComplete(*this, [this] {
            // The button is switched off only once its shrink has ended; doing it earlier would
            // cut the animation short.
            if (continueButton) continueButton->object().SetActive(false);
        });
}

}  // namespace tf
