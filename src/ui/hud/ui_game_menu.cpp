/*
 * Runs the in-level HUD: the movement hint, the feedback for kills and the money counter. Appear
 * stores the resting state of the hint's parts, and OnFrame then advances the hint through
 * TutorUpdate until LevelStart reports that the player has started. DisableTutor then ends it for
 * good and clears the progress row, making way for the boss bar if there is a boss. Money takes
 * its own path: AddGold raises the balance and either reports the gain or adds it to a running
 * sum, which SendGoldAnalyticsEvent reports and clears.
 */
#include "ui/hud/ui_game_menu.h"

#include "economy/currency/ui_currency_node2.h"
#include "enemies/bosses/boss_fight_controller.h"
#include "engine/core/codec.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/levels/level_start.h"
#include "flow/services/tess_wrapper.h"
#include "framework/timers/singleton_timer.h"
#include "player/character/game_connector.h"
#include "ui/hud/ammo_counter_node.h"
#include "ui/hud/ui_connector.h"
#include "ui/hud/ui_kill_text.h"
#include "ui/hud/ui_sound.h"
#include "ui/hud/ui_weapon_button_node.h"
#include "ui/screens/boss_overlays.h"
#include "ui/screens/ui_outfit_menu.h"

#include <algorithm>
#include <cmath>

namespace tf {
namespace {

const std::string kCoinPlace = "inlevel_money";
constexpr float kAppearTime = 0.3f;
constexpr float kFirstTutorStep = 0.01f;
constexpr float kTutorSpeed = 4.5f;  // alpha a second
constexpr float kTutorSnap = 1.2f;   // of a step, within which the alpha snaps to its target
constexpr float kLoopFrequency = 1.7f;
constexpr float kLoopX = 61.952385f;
constexpr float kLoopY = 68.36605f;
constexpr float kTutorFadeTime = 0.2f;
constexpr float kRowHideDelay = 1;
constexpr float kFlashAlpha = 0.2f;
constexpr float kFlashTime = 0.33f;

void HideProgressRow() {
    if (!GameConnector::instance()) return;
    if (LevelProgressNodeHandler* row = GameConnector::LevelProgressNode()) row->HideProgressBar();
}

// Offset of the hand from its resting place, tracing a figure of eight: y swings twice for each
// swing of x. At t = 0 it is about 124 units to the right; x spans ±124 and y ±68, and one round
// takes 2π / 1.7, about 3.7 seconds.
glm::vec2 FromTimeToLoopPos(float t) {
    return {std::cos(t * kLoopFrequency) * 2 * kLoopX, std::sin(-2 * t * kLoopFrequency) * kLoopY};
}

// A template, so that it serves both Text and UiImage. Only the alpha is written and the rest of
// the colour is left alone.
template <class G>
TweenHandle FadeAlpha(G& graphic, float to, float duration, const TweenOptions& options = {}) {
    G* g = &graphic;
    return Tween::To(
        graphic, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, to, duration, options);
}

TweenHandle FadeGroup(CanvasGroup& group, float to, float duration) {
    CanvasGroup* g = &group;
    return Tween::To(
        group, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, duration);
}

}  // namespace

void UIGameMenu::Describe(Type<UIGameMenu>& type) {
    type.Field("canvasGroup", &UIGameMenu::canvasGroup).Required();
    type.Field("holdLabel", &UIGameMenu::holdLabel);
    type.Field("hand", &UIGameMenu::hand);
    type.Field("loop", &UIGameMenu::loop);
    type.Field("fadeAmpl", &UIGameMenu::fadeAmpl);
    type.Field("fadeFreq", &UIGameMenu::fadeFreq);
    type.Field("killsText", &UIGameMenu::killsText);
    type.Field("currencyNode", &UIGameMenu::currencyNode).Required();
    type.Field("killsAmount", &UIGameMenu::killsAmount);
    type.Field("killsCheck", &UIGameMenu::killsCheck);
    type.Field("flash", &UIGameMenu::flash);
    type.Field("tutorGroup", &UIGameMenu::tutorGroup);
    type.Field("holdColorDark", &UIGameMenu::holdColorDark);
    type.Field("enemiesWidget", &UIGameMenu::enemiesWidget);
    type.Field("weaponButton", &UIGameMenu::weaponButton);
    type.Field("weaponCounter", &UIGameMenu::weaponCounter);
    type.Field("killComboWords", &UIGameMenu::killComboWords);
    type.Field("killComboAudio", &UIGameMenu::killComboAudio);
    type.Field("hideTutor", &UIGameMenu::hideTutor);
}

void UIGameMenu::OnCreate() {
    // Zero point of the hint's clock, which drives the pulse of the label and the path of the
    // hand.
    loadTime = Time::time();
}

void UIGameMenu::OnEnable() {
    // The id is kept so that OnDisable can take this handler off again; without the pairing, each
    // disable and enable would add another and one press would be passed on several times.
    if (weaponButton)
        weaponSubscription = weaponButton->EventSwitchWeaponButtonPressed.Add(this, &UIGameMenu::OnSwitchWeapon);
}

void UIGameMenu::OnDisable() {
    if (weaponButton) weaponButton->EventSwitchWeaponButtonPressed.Remove(weaponSubscription);
}

void UIGameMenu::OnSwitchWeapon() {
    EventSwitchWeaponButtonPressed.Invoke();
}

void UIGameMenu::Appear() {
    object().SetActive(true);
    if (canvasGroup) FadeGroup(*canvasGroup, 1, kAppearTime);
    // Read before TutorUpdate runs: it moves the hand and scales the loop's alpha, so values taken
    // afterwards would already include the animation.
    if (hand) anchPos0 = hand->rectTransform().anchoredPosition();
    if (loop) loopAlpha0 = loop->color.a;
    // Sets the hint's look in this same frame. From alpha 0 with the hint wanted, the step gives
    // 4.5 * 0.01 = 0.045, so the parts begin almost invisible and not at the alpha set in the
    // scene.
    TutorUpdate(kFirstTutorStep);
}

void UIGameMenu::OnFrame() {
    if (!tutorHidden) TutorUpdate(Time::deltaTime());
    Ref<LevelStart> start = LevelStart::instance();
    // The condition can hold for many frames; DisableTutor returns early on every call after the
    // first.
    if (start && start->PlayerStarted) DisableTutor(false);
}

void UIGameMenu::TutorUpdate(float step) {
    const float target = hideTutor ? 0.0f : 1.0f;
    // The snap range is a little wider than one step, so alpha lands on the target and cannot
    // swing around it. With a step of 0.02 it moves 0.09 at a time: ten steps reach 0.9, the
    // remaining 0.1 is under 0.108, and the next call sets 1. A step of zero changes nothing.
    if (std::abs(alpha - target) < kTutorSpeed * kTutorSnap * step)
        alpha = target;
    else
        alpha += (target > alpha ? 1 : -1) * kTutorSpeed * step;
    // Subtracted as double and narrowed afterwards, so the animation does not lose precision as
    // the game's clock grows.
    const float t = static_cast<float>(Time::time() - loadTime);
    if (holdLabel) {
        Color c = holdColorDark;
        // With the default values the pulse runs between 0.5 and 1, and alpha then scales it for
        // the fade in or out.
        c.a = alpha * (std::cos(t * fadeFreq) * fadeAmpl + holdColorDark.a);
        holdLabel->color = c;
    }
    if (loop) loop->color.a = loopAlpha0 * alpha;
    if (hand) {
        // Always computed from the stored resting place, never from the current one, so the
        // offsets do not add up from frame to frame.
        hand->rectTransform().SetAnchoredPosition(anchPos0 + FromTimeToLoopPos(t));
        hand->color.a = alpha;
    }
}

void UIGameMenu::DisableTutor(bool instant) {
    if (tutorHidden) return;
    // Set before anything else, so OnFrame stops driving the hint and the timers below are queued
    // once, even when there is no tutorGroup to fade.
    tutorHidden = true;
    Ref<BossFightController> fight = BossFightController::instance();
    // With a boss present the progress row goes at once and the boss bar follows a second later,
    // so the two do not overlap. Without one, the row itself stays for that second.
    if (fight && fight->GetBoss()) {
        HideProgressRow();
        SingletonTimer::AddTimer(kRowHideDelay, Callback(*this, [] {
                                     if (UIBossHPBar* bar = UIConnector::GetBossHPBar()) bar->object().SetActive(true);
                                 }));
    } else {
        SingletonTimer::AddTimer(kRowHideDelay, Callback(*this, [] { HideProgressRow(); }));
    }
    if (Ref<UIMenuOutfitsButton> outfits = UIMenuOutfitsButton::instance()) outfits->Hide();
    if (!tutorGroup) return;
    // The parts are switched off only when the fade ends; doing it earlier would make them vanish
    // with no fade.
    FadeGroup(*tutorGroup, 0, instant ? 0 : kTutorFadeTime).OnComplete(*this, [this] {
        if (holdLabel) holdLabel->object().SetActive(false);
        if (hand) hand->object().SetActive(false);
        if (loop) loop->object().SetActive(false);
    });
}

void UIGameMenu::SetKillAmount(int n) {
    if (killsAmount) killsAmount->text = std::to_string(n);
}

void UIGameMenu::Kill(int amountLeft) {
    if (Text* number = killsAmount.get()) {
        number->text = std::to_string(amountLeft);
        Transform& t = number->transform();
        t.SetLocalScale(glm::vec3(1.3f));
        TweenOptions shrink;
        shrink.ease = Ease::OutCirc;
        // `amountLeft` is the value of this call, so only the kill that left 0 swaps the number
        // for the check mark, and it does so after the 0.6 second shrink.
        Tween::Scale(t, 1.0f, 0.6f, shrink).OnComplete(*this, [this, amountLeft] {
            if (amountLeft != 0) return;
            if (killsAmount) FadeAlpha(*killsAmount, 0, 0.3f);
            if (UiImage* check = killsCheck.get()) {
                check->object().SetActive(true);
                // Starts from transparent, since the image has just been switched on and would
                // otherwise show at full strength before its fade.
                check->color.a = 0;
                FadeAlpha(*check, 1, 0.3f);
                check->transform().SetLocalScale(glm::vec3(1.4f));
                TweenOptions settle;
                settle.ease = Ease::OutCirc;
                Tween::Scale(check->transform(), 1.0f, 0.5f, settle);
            }
        });
    }
    if (UiImage* f = flash.get()) {
        // Completing the last kill's flash runs its end, which switches the image off: switch it on
        // after that, or a kill right after another would not flash.
        Tweens::Complete(*f);
        f->SetEnabled(true);
        f->color.a = kFlashAlpha;
        FadeAlpha(*f, 0, kFlashTime).OnComplete(*f, [f] { f->SetEnabled(false); });
    }
}

void UIGameMenu::NotifyComboKill(int nMode) {
    // A single kill gives -1 and is not a combo.
    if (nMode < 0 || killComboWords.empty()) return;
    const int last = static_cast<int>(killComboWords.size()) - 1;
    // Runs longer than the list repeat its last word but stay silent. With three words, `nMode` 2
    // shows the third word with its sound, while `nMode` 5 shows the same word without one.
    const int k = std::min(nMode, last);
    if (nMode <= last && k < static_cast<int>(killComboAudio.size()))
        PlayUiSound(killComboAudio[static_cast<std::size_t>(k)]);
    if (UIKillText* placer = killsText.get()) placer->PlaceText(killComboWords[static_cast<std::size_t>(k)], false);
}

void UIGameMenu::AddGold(int moneyAmount, std::string place) {
    if (place == kCoinPlace) {
        analyticsGold += moneyAmount;
    } else {
        // Reported before the gain is added, so the balance sent is the one from before it.
        TessWrapper::TrackSoftIncome(moneyAmount, currencyNode->GetCurrency(), place);
    }
    currencyNode->AddCurrencyInstant(moneyAmount);
    currencyNode->Flew();
    EventMoneyFlyIn.Invoke(moneyAmount);
}

void UIGameMenu::SendGoldAnalyticsEvent() {
    Log::Info("MONEY IN LEVEL {}", analyticsGold);
    // The coins are already in the balance, so they are subtracted to give the same kind of figure
    // as in AddGold: a balance of 620 with 120 coins collected is sent as 120 gained on top of
    // 500.
    TessWrapper::TrackSoftIncome(analyticsGold, currencyNode->GetCurrency() - analyticsGold, kCoinPlace);
    analyticsGold = 0;
}

void UIGameMenu::HideEnemiesWidget(bool hide) {
    if (enemiesWidget) enemiesWidget->SetActive(!hide);
}

void UIGameMenu::HideButton(bool instant) {
    if (weaponButton) weaponButton->HideButton(instant);
    // The counter goes at once, whatever `instant` says.
    if (weaponCounter) weaponCounter->object().SetActive(false);
}

}  // namespace tf
