/*
 * Fills and pays out contract cards, and plays the staged reveal of the screen that holds them.
 * Init loads a card from LevelManager and keeps the reward in amount, which Finish and PayRoutine
 * then count into the balance, so Init has to come first. WindowsChange swaps two cards: a copy
 * shows the current contract, pays out and leaves, then the original slides in with the next one.
 * On the screen itself, Next adds the tutorial reward and ends the level after a short delay,
 * while Continue ends it at once.
 */
#include "ui/screens/ui_boss_kill_screen.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "flow/levels/level_end.h"
#include "flow/levels/level_manager.h"
#include "flow/levels/level_pack.h"
#include "framework/timers/singleton_timer.h"
#include "ui/hud/hud_links.h"
#include "ui/hud/ui_button.h"
#include "ui/hud/ui_connector.h"
#include "ui/hud/ui_fx.h"
#include "ui/hud/ui_game_menu.h"
#include "ui/hud/ui_sound.h"

namespace tf {
namespace {

constexpr float kSlow = 1.3f;  // the reveal runs this much slower than its base timings
// Distance the cards travel along x: the incoming one starts this far to the right of its resting
// place and the outgoing one ends this far to the left.
constexpr float kSlide = 1300;
const char* const kStripPlace = "old_main_menu";
const char* const kTutorPlace = "tutor_money";

template <class T>
void Show(const Ref<T>& part, bool shown) {
    if (part) part->object().SetActive(shown);
}

// Ends the level for both Next and Continue, and does nothing without a LevelEnd instance. It is
// separate from UIMainMenuConnections::Finish, which plays a card's payout.
void Finish() {
    if (Ref<LevelEnd> end = LevelEnd::instance()) end->FinishLevel();
}

TweenHandle SlideX(Transform& t, float x, float duration, Ease ease, float delay) {
    TweenOptions options;
    options.ease = ease;
    options.delay = delay;
    return Tween::MoveX(t, x, duration, options);
}

}  // namespace

void UIMainMenuConnections::Describe(Type<UIMainMenuConnections>& type) {
    type.Field("killTarget", &UIMainMenuConnections::killTarget);
    type.Field("contractsText", &UIMainMenuConnections::contractsText);
    type.Field("moneyAmount", &UIMainMenuConnections::moneyAmount).Required();
    type.Field("moneyText", &UIMainMenuConnections::moneyText);
    type.Field("bossIcon", &UIMainMenuConnections::bossIcon);
    type.Field("play", &UIMainMenuConnections::play);
    type.Field("cross", &UIMainMenuConnections::cross);
    type.Field("moneySign", &UIMainMenuConnections::moneySign);
    type.Field("scaleNew", &UIMainMenuConnections::scaleNew);
    type.Field("posNew", &UIMainMenuConnections::posNew);
    type.Field("delayMoneyOnFinish", &UIMainMenuConnections::delayMoneyOnFinish);
}

// Integer division drops the remainder, and the last payment picks it up: 103 is paid as 20, 20,
// 20, 20, 23, and 3 as 0, 0, 0, 0, 3. The payments therefore add up to exactly the amount.
int UIMainMenuConnections::Payment(int amount, int i) {
    const int share = amount / kPayments;
    return i == kPayments - 1 ? amount - share * (kPayments - 1) : share;
}

// With currentContract the card shows currentPack, otherwise the pack after it. Without a
// LevelManager the card stays as it was, amount included.
void UIMainMenuConnections::Init(bool currentContract, bool hasPlay) {
    Ref<LevelManager> levels = LevelManager::instance();
    if (!levels) return;
    const int n = currentContract ? levels->currentPack : levels->currentPack + 1;
    if (contractsText) contractsText->text = "目标 " + std::to_string(n);
    amount = levels->GetContractReward(n);
    moneyAmount->text = std::to_string(amount);
    const LevelPack& pack = currentContract ? levels->GetPack() : levels->GetNextPack();
    // A pack without a picture leaves the sprite already on the card.
    if (UiSprite* face = hud_links::UiPicture(pack.bossAvatar.get()); face && bossIcon)
        bossIcon->sprite = Ref<UiSprite>(face);
    // hasPlay only ever hides the button; passing true leaves it in whatever state it had.
    if (!hasPlay) Show(play, false);
    Show(cross, false);
}

// With the default delay of 0.8 s, the cross bounces in over 0.4 s, the portrait, cross and target
// label fade from 0.48 s, and the money figure moves and grows from 0.8 s to 1.15 s. PayRoutine
// begins paying at 1.2 s, just after the figure has arrived.
void UIMainMenuConnections::Finish() {
    if (UiImage* c = cross.get()) {
        c->object().SetActive(true);
        c->transform().SetLocalScale(glm::vec3(0.6f));
        TweenOptions bounce;
        bounce.ease = Ease::OutBounce;
        Tween::Scale(c->transform(), 1.0f, 0.4f, bounce);
    }
    TweenOptions fade;
    fade.delay = delayMoneyOnFinish * 0.6f;
    if (bossIcon) FadeTo(*bossIcon, 0, 0.2f, fade);
    if (cross) FadeTo(*cross, 0, 0.2f, fade);
    if (killTarget) FadeTo(*killTarget, 0, 0.2f, fade);

    RectTransform& figure = moneyAmount->rectTransform();
    TweenOptions move;
    move.delay = delayMoneyOnFinish;
    RectTransform* f = &figure;
    Text* label = moneyAmount.get();
    Tween::To(
        figure, [f] { return f->anchoredPosition(); }, [f](glm::vec2 p) { f->SetAnchoredPosition(p); }, posNew, 0.35f,
        move)
        .OnStart(*this, [this, label] { label->text = "+" + std::to_string(amount); });
    // The depth axis stays 1 so the figure's rectangle keeps an inverse for touches.
    Tween::Scale(figure, glm::vec3(scaleNew.x, scaleNew.y, 1), 0.35f, move);
    if (moneyText) FadeTo(*moneyText, 0, 0.35f, move);
    StartRoutine(PayRoutine());
}

Routine UIMainMenuConnections::PayRoutine() {
    co_await Seconds(delayMoneyOnFinish + 0.4f);
    for (int i = 0; i < kPayments; ++i) {
        // The label counts down in quarters so that it starts full and reaches zero on the fifth
        // step. A reward of 100 reads +100, +75, +50, +25, +0, while the balance gains 20 each
        // time.
        if (moneyAmount) moneyAmount->text = "+" + std::to_string(static_cast<int>((1 - 0.25f * i) * amount));
        if (UiImage* sign = moneySign.get()) {
            // The pulse lasts 0.07 s, less than the 0.1 s between payments, so it settles before
            // the next one starts.
            sign->transform().SetLocalScale(glm::vec3(1.15f));
            Tween::Scale(sign->transform(), 1.0f, 0.07f);
        }
        if (UIGameMenu* menu = UIConnector::GetGameMenu()) menu->AddGold(Payment(amount, i), kStripPlace);
        co_await Seconds(0.1f);
    }
    if (moneyAmount) FadeTo(*moneyAmount, 0, 0.25f);
    if (moneySign) FadeTo(*moneySign, 0, 0.25f);
}

void UIBossKillScreen::Describe(Type<UIBossKillScreen>& type) {
    type.Field("tutorScreen", &UIBossKillScreen::tutorScreen);
    type.Field("tutorNextBtn", &UIBossKillScreen::tutorNextBtn);
    type.Field("shade", &UIBossKillScreen::shade);
    type.Field("ninjaImage", &UIBossKillScreen::ninjaImage);
    type.Field("targetImg", &UIBossKillScreen::targetImg);
    type.Field("rewardTransform", &UIBossKillScreen::rewardTransform);
    type.Field("wholeWindow", &UIBossKillScreen::wholeWindow);
    type.Field("tutorImg", &UIBossKillScreen::tutorImg);
    type.Field("tutorDesc", &UIBossKillScreen::tutorDesc);
    type.Field("windowCanvas", &UIBossKillScreen::windowCanvas);
    type.Field("playButton", &UIBossKillScreen::playButton);
    type.Action("Next", &UIBossKillScreen::Next);
    type.Action("Continue", &UIBossKillScreen::Continue);
}

// The flag is set before Appear because AppearRoutine reads it to choose the title and to decide
// on the shade and description.
void UIBossKillScreen::AppearTutor() {
    tutorScreen = true;
    Appear();
}

void UIBossKillScreen::Appear() {
    object().SetActive(true);
    StartRoutine(AppearRoutine());
}

// Hides the parts first, then brings them back in turn. With the tutorial flag and the parts set,
// the figure comes at 0.13 s, title and description at about 0.2 s, the reward at about 0.85 s and
// the button at about 2.8 s.
Routine UIBossKillScreen::AppearRoutine() {
    Show(tutorImg, false);
    Show(tutorDesc, false);
    Show(targetImg, false);
    Show(wholeWindow, false);
    Show(playButton, false);
    Show(ninjaImage, false);
    Show(rewardTransform, false);
    // Just one of the two titles is revealed; the other stays hidden from the lines above.
    textUp = tutorScreen ? tutorImg : targetImg;
    if (UIGameMenu* menu = UIConnector::GetGameMenu()) menu->HideButton(true);
    PlayUiSound(AudioPack::AudioPlace::UI_Popup_Apear);

    if (tutorScreen && shade) {
        // The alpha is read before it is cleared, since it is the value the fade has to return to.
        const float alpha = shade->color.a;
        shade->color.a = 0;
        FadeTo(*shade, alpha, 0.3f * kSlow);
        co_await Seconds(0.1f * kSlow);
    }
    if (UiImage* figure = ninjaImage.get()) {
        Show(ninjaImage, true);
        Pop(figure->transform(), 1.1f, 1, 0.5f * kSlow);
        figure->color.a = 0;
        FadeTo(*figure, 1, 0.35f * kSlow);
        co_await Seconds(0.05f * kSlow);
    }
    if (textUp) {
        Show(textUp, true);
        Pop(textUp->transform(), 0.6f, 1.5f, 0.3f * kSlow);
    }
    if (tutorScreen && tutorDesc) {
        Show(tutorDesc, true);
        Pop(tutorDesc->transform(), 0.6f, 1, 0.3f * kSlow);
    }
    co_await Seconds(0.5f * kSlow);
    if (RectTransform* reward = rewardTransform.get()) {
        Show(rewardTransform, true);
        Pop(*reward, 0.6f, 1, 0.5f * kSlow);
        // This wait belongs to the reward, so a screen without one shows its button 1.95 s sooner.
        co_await Seconds(1.5f * kSlow);
    }
    if (playButton) {
        Show(playButton, true);
        Pop(playButton->transform(), 0.6f, 1, 0.3f * kSlow);
    }
}

void UIBossKillScreen::Next() {
    UIButton* button = tutorNextBtn.get();
    // A disabled button means the press was already taken. Without this check a second press
    // during the delay below would pay the reward again.
    if (button && !button->IsInteractable()) return;
    if (button) {
        button->SetInteractable(false);
        Tween::Scale(button->transform(), 0.3f, 0.3f);
    }
    if (UIGameMenu* menu = UIConnector::GetGameMenu()) menu->AddGold(kTutorReward, kTutorPlace);
    SingletonTimer::AddTimer(0.2f, Callback(*this, [] { Finish(); }));
}

void UIBossKillScreen::Continue() {
    if (playButton) playButton->SetInteractable(false);
    Finish();
}

// After the first contract the steps are timed to follow one another: the old card starts its
// payout at 0.8 s, pays from about 2.0 s to 2.4 s with the default delay, leaves at 3 s, and the
// new card enters at 3.6 s.
void UIBossKillScreen::WindowsChange() {
    UIMainMenuConnections* strip = wholeWindow.get();
    Ref<LevelManager> levels = LevelManager::instance();
    if (!strip || !levels) return;
    strip->object().SetActive(true);
    Transform& t = strip->transform();
    // The resting place is copied before the card is shifted, because both slides and the copy's
    // placement are worked out from it.
    const glm::vec3 p = t.position();
    t.SetPosition(p + glm::vec3(kSlide, 0, 0));
    // No contract has been finished yet, so there is nothing to pay out and the next card slides
    // in without a wait.
    if (levels->currentPack <= 0) {
        SlideX(t, p.x, 0.65f, Ease::OutBack, 0);
        strip->Init(false, true);
        return;
    }
    SlideX(t, p.x, 0.5f, Ease::OutBack, 3.6f);
    SceneObject& copy = SceneObject::Instantiate(strip->object(), &transform());
    wholeWindowOld = Ref<UIMainMenuConnections>(copy.Get<UIMainMenuConnections>());
    strip->Init(false, true);
    if (!wholeWindowOld) return;
    wholeWindowOld->Init(true, false);
    // The copy was taken from a card already shifted to the right, so it has to be put back at the
    // resting place.
    copy.transform().SetPosition(p);
    if (CanvasGroup* group = windowCanvas.get()) {
        group->alpha = 0;
        FadeTo(*group, 1, 0.33f);
    }
    SlideX(copy.transform(), p.x - kSlide, 0.5f, Ease::InBack, 3);
    SingletonTimer::AddTimer(0.8f, Callback(*this, [this] {
                                 if (wholeWindowOld) wholeWindowOld->Finish();
                             }));
}

}  // namespace tf
