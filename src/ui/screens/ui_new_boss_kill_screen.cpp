/*
 * Runs the sequence shown after a contract's boss dies: cards for the location's open contracts, a
 * bar of studs for its progress, the reward, and the handover to the next level or location.
 * Appear resets the screen, builds the cards and the bar from LevelManager, then starts
 * AppearRoutine, which drives both by timed waits. Card 0 is the current contract; it is crossed
 * out, paid and flown to the bar's next stud, which is then ticked. When one contract was left,
 * LocationUnlockRoutine takes over and ends in LevelEnd::BossRefill; otherwise the go button
 * appears and leads to Continue.
 */
#include "ui/screens/ui_new_boss_kill_screen.h"

#include "economy/currency/ui_currency_adder.h"
#include "economy/currency/ui_currency_node2.h"
#include "engine/core/codec.h"
#include "engine/core/per_run.h"
#include "engine/core/type.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "flow/levels/level_end.h"
#include "flow/levels/level_manager.h"
#include "flow/levels/level_pack.h"
#include "flow/levels/location_settings.h"
#include "flow/services/ads_name.h"
#include "flow/services/channel_ads.h"
#include "flow/services/tess_wrapper.h"
#include "framework/dlog.h"
#include "framework/timers/singleton_timer.h"
#include "ui/hud/hud_links.h"
#include "ui/hud/ui_button.h"
#include "ui/hud/ui_fx.h"
#include "ui/hud/ui_sound.h"

#include <fmt/format.h>

#include <stdexcept>

namespace tf {
namespace {

using Place = AudioPack::AudioPlace;

// Seconds between the stud turning completed and its tick starting to show, so the two changes
// read as separate beats.
constexpr float kNodeTickDelay = 0.12f;
// Starting y of a card's base in the second stage, handed to Materialize.
constexpr float kMaterializeShift = -27.6f;
constexpr float kSecondStageCardGap = 0.31f;
// Handed to ChangeBaseColor as its time, so this is how many seconds the darkening takes and not
// how dark the card gets.
constexpr float kSecondStageDarken = 0.4375f;
// Seconds a card needs to reach the bar. AppearRoutine splits its waits as fractions of this
// value, so changing it keeps the flight and the waits in step when more than one card is shown.
constexpr float kFlightTime = 0.85f;
const glm::vec2 kInBarScale{0.1f, 0.1f};

// Switches the whole object on or off, not just the component, and skips a reference that is not
// set.
template <class T>
void SetShown(const Ref<T>& component, bool shown) {
    if (component) component->object().SetActive(shown);
}

// The cast is unchecked, so the component must sit on an object whose transform is a
// RectTransform.
RectTransform& RectOf(Component& component) {
    return static_cast<RectTransform&>(component.transform());
}

// The image is passed as the tween's target as well as being captured, which is what lets
// ChangeBaseColor stop a running colour tween through Tweens::Kill. The captured pointer is raw
// and does not keep the image alive.
TweenHandle TweenColor(UiImage& image, Color to, float duration, const TweenOptions& options = {}) {
    UiImage* target = &image;
    return Tween::To(
        image, [target] { return target->color; }, [target](Color c) { target->color = c; }, to, duration, options);
}

TweenHandle TweenAnchored(RectTransform& rect, glm::vec2 to, float duration, const TweenOptions& options = {}) {
    RectTransform* target = &rect;
    return Tween::To(
        rect, [target] { return target->anchoredPosition(); },
        [target](glm::vec2 at) { target->SetAnchoredPosition(at); }, to, duration, options);
}

void SetAlpha(Graphic& graphic, float alpha) {
    graphic.color.a = alpha;
}

}  // namespace

// SetScale and SetState dereference both images without a check, hence Required. The two sprites
// may be left unset.
void UILocationBarNode::Describe(Type<UILocationBarNode>& type) {
    type.Field("backImage", &UILocationBarNode::backImage).Required();
    type.Field("tickImage", &UILocationBarNode::tickImage).Required();
    type.Field("backEmpty", &UILocationBarNode::backEmpty);
    type.Field("backCompleted", &UILocationBarNode::backCompleted);
}

// Multiplies the current sizes, so it is meant to run once on a fresh stud: 1.25 applied twice
// would give 1.5625.
void UILocationBarNode::SetScale(float scale) {
    for (UiImage* image : {backImage.get(), tickImage.get()}) {
        RectTransform& rect = image->rectTransform();
        rect.SetSizeDelta(rect.sizeDelta() * scale);
    }
    // The tick's offset grows with its size; otherwise it would drift from its place on the
    // enlarged stud.
    RectTransform& tick = tickImage->rectTransform();
    tick.SetAnchoredPosition(tick.anchoredPosition() * scale);
}

// Empty and Completed take effect at once, while ToComplete swaps the back at once and animates
// the tick alone.
void UILocationBarNode::SetState(State state) {
    UiImage& back = *backImage;
    UiImage& tick = *tickImage;
    switch (state) {
        case State::Empty:
            back.sprite = backEmpty;
            tick.object().SetActive(false);
            return;
        case State::Completed:
            back.sprite = backCompleted;
            tick.object().SetActive(true);
            return;
        case State::ToComplete: {
            back.sprite = backCompleted;
            // The tick waits, invisible, and then drops in.
            tick.object().SetActive(true);
            // Alpha and scale are set to their starting values before the delayed tweens exist, so
            // the tick is already hidden during the 0.12 s delay. It then fades in over 0.2 s
            // while settling from 1.6 to 1 over 0.5 s.
            SetAlpha(tick, 0);
            tick.transform().SetLocalScale(glm::vec3(1.6f));
            FadeTo(tick, 1, 0.2f, {.delay = kNodeTickDelay});
            Tween::Scale(tick.transform(), 1, 0.5f,
                         {.ease = Ease::OutElastic, .amplitude = 1, .period = 1, .delay = kNodeTickDelay});
            return;
        }
    }
    // Reached only by a value cast from outside the enumeration, since each case above returns.
    throw std::out_of_range("state");
}

// Despite the name this is a world position, which is what FlyInBar needs: it moves the card with
// a world-space tween, and the card and the stud have different parents.
glm::vec2 UILocationBarNode::GetAnchoredPosition() const {
    return glm::vec2(backImage->transform().position());
}

void UILocationBar::Describe(Type<UILocationBar>& type) {
    type.Field("locationBarNode", &UILocationBar::locationBarNode).Required();
    type.Field("leftLocImage", &UILocationBar::leftLocImage).Required();
    type.Field("rightLocImage", &UILocationBar::rightLocImage).Required();
}

// Destroys the stud objects as well as forgetting them, skipping any that are already gone. Init
// only forgets them, so this has to run first when the bar is reused, as SetToDefault does.
void UILocationBar::Clear() {
    for (const Ref<UILocationBarNode>& node : nodes)
        if (node) SceneObject::Destroy(node->object());
    nodes.clear();
}

void UILocationBar::Init(Sprite* leftLocation, Sprite* rightLocation, int filledAmount, int fullAmount) {
    nodes.clear();
    for (int i = 0; i < fullAmount; ++i) {
        SceneObject& made = SceneObject::Instantiate(*locationBarNode, &transform());
        // Studs take indexes 1 to fullAmount, so the child at index 0 stays in front of them and
        // the remaining children follow after.
        made.transform().SetSiblingIndex(i + 1);
        UILocationBarNode* node = made.Get<UILocationBarNode>();
        // Rows of four or more, and a single stud, keep the template's size.
        if (fullAmount == 3) node->SetScale(1.25f);
        if (fullAmount == 2) node->SetScale(1.5f);
        node->SetState(i < filledAmount ? UILocationBarNode::State::Completed : UILocationBarNode::State::Empty);
        nodes.emplace_back(node);
    }
    // With 2 of 5 filled this is 1, so the next stud to tick is index 2. With none filled it is -1
    // and the next is 0.
    lastFull = filledAmount - 1;
    leftLocImage->sprite = hud_links::UiPicture(leftLocation);
    rightLocImage->sprite = hud_links::UiPicture(rightLocation);
}

// Moves lastFull on even when there is no stud at that index, so GetNextBarNodePos gives a
// different answer afterwards. Ask for the flight target before calling this.
void UILocationBar::FillNext() {
    const int next = lastFull + 1;
    if (next >= 0 && next < static_cast<int>(nodes.size()) && nodes[static_cast<std::size_t>(next)])
        nodes[static_cast<std::size_t>(next)]->SetState(UILocationBarNode::State::ToComplete);
    lastFull = next;
}

glm::vec2 UILocationBar::GetNextBarNodePos() const {
    const int next = lastFull + 1;
    // Past the last stud the card flies to the next location's picture.
    if (next < 0 || next >= static_cast<int>(nodes.size()) || !nodes[static_cast<std::size_t>(next)])
        return GetNextLocationPos();
    return nodes[static_cast<std::size_t>(next)]->GetAnchoredPosition();
}

glm::vec2 UILocationBar::GetNextLocationPos() const {
    return glm::vec2(rightLocImage->transform().position());
}

// Hands out the picture already set by Init, so the unlock animation shows the same sprite that
// sits in the bar.
UiSprite* UILocationBar::GetNextLocationSprite() const {
    return rightLocImage->sprite.get();
}

void UILocationBar::FadeNextLocation(float time) {
    FadeTo(*rightLocImage, 0, time);
}

void UIKillTargetCard::Describe(Type<UIKillTargetCard>& type) {
    type.Field("darkenBase", &UIKillTargetCard::darkenBase);
    type.Field("baseTransform", &UIKillTargetCard::baseTransform).Required();
    type.Field("headerTransform", &UIKillTargetCard::headerTransform).Required();
    type.Field("contractText", &UIKillTargetCard::contractText).Required();
    type.Field("moneyText", &UIKillTargetCard::moneyText).Required();
    type.Field("locationImage", &UIKillTargetCard::locationImage).Required();
    type.Field("fullSizeBossImage", &UIKillTargetCard::fullSizeBossImage).Required();
    type.Field("fakeCard", &UIKillTargetCard::fakeCard).Required();
    type.Field("moneyImage", &UIKillTargetCard::moneyImage).Required();
    type.Field("crossImage", &UIKillTargetCard::crossImage).Required();
    type.Field("baseImage", &UIKillTargetCard::baseImage).Required();
    type.Field("canvasGroup", &UIKillTargetCard::canvasGroup).Required();
    type.Field("bossNameText", &UIKillTargetCard::bossNameText).Required();
}

void UIKillTargetCard::OnCreate() {
    SetShown(crossImage, false);
    // Everything below the card except its base is collected here once, including inactive
    // children, and Simplify later hides that list. Children added after creation would not be in
    // it.
    allSweetThings.clear();
    // The card's own rectangle and its base carry the plain face, so they stay when it is simplified.
    for (RectTransform* rect : object().GetAllInChildren<RectTransform>(true))
        if (rect != &RectOf(*this) && rect != baseTransform.get()) allSweetThings.emplace_back(rect);
}

RectTransform& UIKillTargetCard::BaseTransform() const {
    return *baseTransform;
}

// Fills in the texts and pictures and stores the reward; placing the card is left to the caller,
// which moves the base and not the card's own rectangle.
void UIKillTargetCard::Build(int contractNumber, std::string bossName, int amount, Sprite* locationIcon,
                             Sprite* fullSizeBoss) {
    moneyAmount = amount;
    contractText->text = fmt::format("目标 {}", contractNumber);
    moneyText->text = fmt::format("{}", amount);
    locationImage->sprite = hud_links::UiPicture(locationIcon);
    fullSizeBossImage->sprite = hud_links::UiPicture(fullSizeBoss);
    // Centres the header horizontally and keeps the height it was laid out with.
    headerTransform->SetAnchoredPosition({0, headerTransform->anchoredPosition().y});
    bossNameText->text = std::move(bossName);
}

void UIKillTargetCard::ShowHeader(bool show) {
    headerTransform->object().SetActive(show);
}

// Fades the card in during the first half of the time while its base bounces into place over the
// whole of it.
void UIKillTargetCard::Materialize(float shiftUp, float time) {
    canvasGroup->alpha = 0;
    FadeTo(*canvasGroup, 1, time * 0.5f, {.ease = Ease::OutQuad});
    RectTransform& base = *baseTransform;
    // The resting place is read before the base is moved, because the tween has to end there.
    // shiftUp replaces y and is not added to it: with -27.6 the base starts at y -27.6 whatever
    // its resting height.
    const glm::vec2 at = base.anchoredPosition();
    base.SetAnchoredPosition({at.x, shiftUp});
    TweenAnchored(base, at, time, {.ease = Ease::OutBounce});
}

// The cross shrinks from 1.3 to its normal size while fading in, like a stamp coming down.
void UIKillTargetCard::ShowCross(float time) {
    UiImage& cross = *crossImage;
    cross.object().SetActive(true);
    SetAlpha(cross, 0);
    cross.transform().SetLocalScale(glm::vec3(1.3f));
    FadeTo(cross, 1, time);
    Tween::Scale(cross.transform(), 1, time);
}

void UIKillTargetCard::ReduceMoney(float timeToReduce) {
    StartRoutine(CountDownRoutine(timeToReduce));
}

void UIKillTargetCard::GiveMeMoney(float timeToReduce) {
    StartRoutine(CountDownRoutine(timeToReduce));
}

// Counts the label down in kCountdownSteps equal steps with a pulse of the icon on each, then
// fades both out. moneyAmount itself is not changed, so MoneyAmount still returns the full reward
// during and after the countdown.
Routine UIKillTargetCard::CountDownRoutine(float timeToReduce) {
    // Integer division: a reward of 103 gives steps of 20, and the label runs 83, 63, 43, 23, 3
    // before it fades.
    const int step = moneyAmount / kCountdownSteps;
    // The last 0.25 s are kept for the fade, so timeToReduce has to be larger than that. With 0.4
    // each step lasts (0.4 - 0.25) / 5 = 0.03 s.
    const float cycle = (timeToReduce - 0.25f) / kCountdownSteps;
    int shown = moneyAmount;
    for (int i = 0; i < kCountdownSteps; ++i) {
        shown -= step;
        moneyText->text = fmt::format("+{}", shown);
        moneyImage->transform().SetLocalScale(glm::vec3(1.25f));
        Tween::Scale(moneyImage->transform(), 1, cycle * 0.7f);
        co_await Seconds(cycle);
    }
    FadeTo(*moneyText, 0, 0.25f);
    FadeTo(*moneyImage, 0, 0.25f);
}

// pos is in world space and the base keeps its own z. For a flight of 0.85 s the shrinking starts
// at 0.51 s and ends with the arrival.
void UIKillTargetCard::FlyInBar(glm::vec2 pos, glm::vec2 targetScale, float flightTime) {
    Transform& base = *baseTransform;
    Tween::Move(base, glm::vec3(pos, base.position().z), flightTime, {.ease = Ease::InBack});
    Tween::Scale(base, glm::vec3(targetScale, 1), flightTime * 0.4f,
                 {.ease = Ease::InQuad, .delay = flightTime * 0.6f});
    // The details go at 95% of the flight, about 0.81 s of 0.85, when the card is nearly at its
    // small size and the change is hard to see.
    SingletonTimer::AddTimer(flightTime * 0.95f, Callback(this, &UIKillTargetCard::Simplify), false, 0, this);
}

void UIKillTargetCard::ChangeBaseColor(bool darken, float time) {
    UiImage& base = *baseImage;
    // A darkening tween may still be running when the card is brightened; without stopping it both
    // would write the same colour.
    Tweens::Kill(base);
    TweenColor(base, darken ? darkenBase : Color::kWhite, time);
}

// The list is hidden first and fakeCard switched on afterwards, because fakeCard may itself be
// among the collected children.
void UIKillTargetCard::Simplify() {
    for (const Ref<RectTransform>& rect : allSweetThings)
        if (rect) rect->object().SetActive(false);
    fakeCard->object().SetActive(true);
    crossImage->object().SetActive(false);
}

glm::vec3 UIKillTargetCard::GetMoneyIconPos() const {
    return moneyImage->transform().position();
}

void UINewBossKillScreen::Describe(Type<UINewBossKillScreen>& type) {
    type.Field("cardsShift", &UINewBossKillScreen::cardsShift);
    type.Field("shadeImage", &UINewBossKillScreen::shadeImage).Required();
    type.Field("ninjaImage", &UINewBossKillScreen::ninjaImage).Required();
    type.Field("targetImg", &UINewBossKillScreen::targetImg).Required();
    type.Field("locationProgressBar", &UINewBossKillScreen::locationProgressBar).Required();
    type.Field("card", &UINewBossKillScreen::card).Required();
    type.Field("cardCenter", &UINewBossKillScreen::cardCenter).Required();
    type.Field("goButton", &UINewBossKillScreen::goButton).Required();
    type.Field("currencyAdder", &UINewBossKillScreen::currencyAdder).Required();
    type.Field("currencyNode", &UINewBossKillScreen::currencyNode).Required();
    type.Field("locationUnlocked", &UINewBossKillScreen::locationUnlocked).Required();
    type.Field("rays", &UINewBossKillScreen::rays).Required();
    type.Field("newLocation", &UINewBossKillScreen::newLocation).Required();
    type.Action("Continue", &UINewBossKillScreen::Continue);
}

// Null when the screen has no child called "panel"; Init then hangs the cards on the screen
// itself.
RectTransform* UINewBossKillScreen::Panel() const {
    Transform* panel = transform().Find("panel");
    return panel ? static_cast<RectTransform*>(panel) : nullptr;
}

// The order counts: SetToDefault destroys the previous cards and studs, Init builds new ones from
// the current pack, and the routine then reads what Init left in cardsInitialized and needsRefill.
void UINewBossKillScreen::Appear(bool nextStage) {
    LevelManager& levels = *LevelManager::instance();
    DLog::Log({}, "Contract:{}  Pack: {}", levels.currentPack, levels.GetPack().name());
    object().SetActive(true);
    SetToDefault();
    Init();
    StartRoutine(AppearRoutine(nextStage));
    if (OriginAdsRect* ads = OriginAdsRect::Instance()) ads->ShowAds(AdsName::load_msg);
}

void UINewBossKillScreen::SetToDefault() {
    // The laid-out alpha has to be read before AppearRoutine first overwrites it. The negative
    // start value marks it as not yet taken, so later appearances keep the first reading.
    if (shadeAlpha < 0) shadeAlpha = shadeImage->color.a;
    SetShown(shadeImage, false);
    SetShown(ninjaImage, false);
    SetShown(targetImg, false);
    SetShown(locationProgressBar, false);
    SetShown(goButton, false);
    locationProgressBar->Clear();
    for (const Ref<UIKillTargetCard>& built : cardsInitialized)
        if (built) SceneObject::Destroy(built->object());
    cardsInitialized.clear();
}

// Works out how many contracts are open, fills the bar and creates one hidden card for each open
// contract.
void UINewBossKillScreen::Init() {
    LevelManager& levels = *LevelManager::instance();
    std::vector<LevelPack*> packs;
    int filled = 0;
    levels.GetAllPacksForCurrentLocation(packs, filled);
    const int full = static_cast<int>(packs.size());
    const int n = full - filled;
    // One open contract means the current one is the location's last, so AppearRoutine goes on to
    // the unlock instead of the go button.
    needsRefill = n == 1;

    LocationSettings* here = levels.GetLocation();
    LocationSettings* next = levels.GetNextLocation();
    // Either location can be missing, and a null sprite is passed on in its place.
    Sprite* hereSprite = here ? here->LocationSprite().get() : nullptr;
    locationProgressBar->Init(hereSprite, next ? next->LocationSprite().get() : nullptr, filled, full);

    RectTransform* panel = Panel();
    // The cards are created from the back, so the slots have to exist before they are filled by
    // index. The max keeps a negative count from turning into a huge size.
    cardsInitialized.assign(static_cast<std::size_t>(std::max(n, 0)), Ref<UIKillTargetCard>());
    // Built from the last so that the finished contract's card draws on top.
    for (int j = n - 1; j >= 0; --j) {
        SceneObject& made = SceneObject::Instantiate(*card, panel ? panel : &transform());
        made.transform().SetLocalScale(glm::vec3(1));
        UIKillTargetCard& built = *made.Get<UIKillTargetCard>();
        // Spreads the cards evenly around cardCenter. For three cards t is -0.5, 0 and 0.5, which
        // times 3 and a shift of 310 gives -465, 0 and 465. A lone card sits in the centre, and
        // the test also avoids dividing by zero.
        const float t = n < 2 ? 0.0f : static_cast<float>(j) / static_cast<float>(n - 1) - 0.5f;
        built.BaseTransform().SetAnchoredPosition(cardCenter->anchoredPosition() +
                                                  cardsShift * t * static_cast<float>(n));
        // Open contracts are taken to follow the current one directly: with currentPack 7 and
        // three cards they are 7, 8 and 9.
        const int contract = levels.currentPack + j;
        built.Build(contract, LevelManager::GetBossName(contract), levels.GetContractReward(contract), hereSprite,
                    levels.GetPack(contract).GetBossFullSizeAvatar().get());
        // Cards start hidden so that AppearRoutine can decide when each one shows.
        made.SetActive(false);
        cardsInitialized[static_cast<std::size_t>(j)] = Ref<UIKillTargetCard>(&built);
    }
    // Later siblings draw on top, and new cards are appended at the end of their parent, so the
    // adder is moved to the end of its own siblings after they are made.
    currencyAdder->transform().SetAsLastSibling();
}

// The first stage plays the entrance, pays the finished contract and updates the bar; the second
// stage puts the backdrop up at once and deals out the new location's cards. Both meet at the
// needsRefill check.
Routine UINewBossKillScreen::AppearRoutine(bool nextStage) {
    UiImage& shade = *shadeImage;
    UiImage& ninja = *ninjaImage;
    UiImage& target = *targetImg;
    UILocationBar& bar = *locationProgressBar;
    const std::size_t n = cardsInitialized.size();

    if (!nextStage) {
        PlayUiSound(Place::UI_Popup_Apear);
        shade.object().SetActive(true);
        SetAlpha(shade, 0);
        FadeTo(shade, shadeAlpha, 0.45f);
        co_await Seconds(0.15f);

        ninja.object().SetActive(true);
        Pop(ninja.transform(), 1.1f, 1, 0.75f);
        SetAlpha(ninja, 0);
        FadeTo(ninja, 1, 0.5f);
        target.object().SetActive(true);
        Pop(target.transform(), 0.6f, 1.5f, 0.5f);
        co_await Seconds(0.2f);

        bar.object().SetActive(true);
        Pop(bar.transform(), 0.6f, 1, 0.3f);
        co_await Seconds(0.2f);

        // All cards appear in the same frame, and those behind the first are darkened so that the
        // finished contract stands out.
        for (std::size_t i = 0; i < n; ++i) {
            UIKillTargetCard& c = *cardsInitialized[i];
            PlayUiSound(Place::UI_Equip_Appear);
            c.object().SetActive(true);
            Pop(c.BaseTransform(), 0.8f, 1, 0.4f);
            if (i > 0) c.ChangeBaseColor(true, 0.15f);
        }
        co_await Seconds(0.7f);

        // Card 0 is read next, so an empty list has to leave here.
        if (n == 0) co_return;
        UIKillTargetCard& first = *cardsInitialized[0];
        PlayUiSound(Place::UI_Target_Eliminated);
        first.ShowCross(0.25f);
        co_await Seconds(0.4f);

        first.GiveMeMoney(0.4f);
        const int reward = first.MoneyAmount();
        // The reward is tracked and paid in this stage alone, so showing the second stage does not
        // pay again. The balance is read for tracking before AddCurrency is called.
        TessWrapper::TrackSoftIncome(reward, currencyNode->GetCurrency(), "contract_reward");
        // The coins start from the icon's present place, so this has to come before FlyInBar moves
        // the card.
        currencyAdder->AddCurrency(first.GetMoneyIconPos(), reward);
        co_await Seconds(0.5f);

        PlayUiSound(Place::UI_Contract_Done);
        // The target is the stud after the last completed one, read before FillNext moves that
        // mark on.
        first.FlyInBar(bar.GetNextBarNodePos(), kInBarScale, kFlightTime);
        if (n > 1) {
            // The waits of 0.7 and 0.3 add up to the whole flight, so the next contract lights up
            // while the first card is still in the air and the stud ticks as it lands.
            co_await Seconds(kFlightTime * 0.7f);
            UIKillTargetCard& second = *cardsInitialized[1];
            second.ShowHeader(true);
            second.ChangeBaseColor(false, 0.5f);
            co_await Seconds(kFlightTime * 0.3f);
        } else {
            co_await Seconds(1);
        }

        bar.FillNext();
        // The ticked stud now stands for the card, so the shrunken card is taken away.
        first.object().SetActive(false);
        co_await Seconds(0.3f);
    } else {
        shade.object().SetActive(true);
        SetAlpha(shade, shadeAlpha);
        ninja.object().SetActive(true);
        ninja.transform().SetLocalScale(glm::vec3(1));
        SetAlpha(ninja, 1);
        target.object().SetActive(true);
        target.transform().SetLocalScale(glm::vec3(1.5f));
        co_await Seconds(0.6f);
        co_await Seconds(0.2f);
        co_await Seconds(0.2f);

        // Runs from the last card to card 0; the i-- > 0 form stops cleanly with an unsigned index
        // and does nothing for an empty list. With three cards the order is 2, 1, 0, and each new
        // card darkens the one before it, leaving only card 0 bright.
        for (std::size_t i = n; i-- > 0;) {
            if (i + 1 < n) cardsInitialized[i + 1]->ChangeBaseColor(true, kSecondStageDarken);
            UIKillTargetCard& c = *cardsInitialized[i];
            PlayUiSound(Place::UI_Equip_Appear);
            c.object().SetActive(true);
            c.Materialize(kMaterializeShift, 0.5f);
            if (i > 0) co_await Seconds(kSecondStageCardGap);
        }
        co_await Seconds(0.7f);
        co_await Seconds(0.3f);
    }

    // No go button on this path: the unlock routine ends by calling LevelEnd::BossRefill.
    if (needsRefill) {
        co_await Seconds(0.3f);
        StartRoutine(LocationUnlockRoutine());
        co_return;
    }
    ShowGoButton();
}

void UINewBossKillScreen::ShowGoButton() {
    goButton->object().SetActive(true);
    // Undoes the switch-off made by Continue, which would otherwise ignore presses when the screen
    // is shown again.
    goButton->SetInteractable(true);
    Pop(goButton->transform(), 0.6f, 1, 0.3f);
}

// Lifts the next location's picture out of the bar to its laid-out place, brings in the rays and
// the text, shrinks the bar away and then asks LevelEnd for the refill.
Routine UINewBossKillScreen::LocationUnlockRoutine() {
    UILocationBar& bar = *locationProgressBar;
    UiImage& picture = *newLocation;
    Transform& place = picture.transform();
    // Position and scale are saved before the picture is moved onto the bar, since the tweens
    // below have to bring it back to exactly these values.
    const glm::vec3 laidOut = place.position();
    const glm::vec3 laidOutScale = place.localScale();
    picture.object().SetActive(true);
    picture.sprite = bar.GetNextLocationSprite();
    SetAlpha(picture, 1);
    place.SetLocalScale(glm::vec3(1));
    place.SetPosition(glm::vec3(bar.GetNextLocationPos(), laidOut.z));
    Tween::Scale(place, laidOutScale, 0.5f, {.ease = Ease::InOutQuad});
    Tween::Move(place, laidOut, 0.5f, {.ease = Ease::InOutQuad});
    // The bar's own copy fades quickly, so the moving picture seems to be the same one leaving the
    // bar.
    bar.FadeNextLocation(0.2f);
    // Shorter than the 0.5 s move, so the rays begin to grow 0.1 s before the picture arrives.
    co_await Seconds(0.4f);

    rays->object().SetActive(true);
    rays->transform().SetLocalScale(glm::vec3(0.6f));
    Tween::Scale(rays->transform(), 1, 0.3f);
    locationUnlocked->object().SetActive(true);
    SetAlpha(*locationUnlocked, 0);
    FadeTo(*locationUnlocked, 1, 0.4f);
    bar.transform().SetLocalScale(glm::vec3(1));
    Tween::Scale(bar.transform(), 0.6f, 0.3f);
    co_await Seconds(0.3f);

    // The bar has just finished its 0.3 s shrink, so it can be switched off without a visible
    // jump.
    bar.object().SetActive(false);
    LevelEnd::instance()->BossRefill();
}

void UINewBossKillScreen::Continue() {
    // The button is off from the first press on, so a second quick press loads nothing twice.
    if (!goButton->interactable) return;
    // Takes down what Appear put up, under the same ad name.
    if (OriginAdsRect* ads = OriginAdsRect::Instance()) ads->HideAds(AdsName::load_msg);
    LevelEnd::instance()->FinishLevel();
    goButton->SetInteractable(false);
    PlayUiSound(Place::UI_Button_Click);
}

}  // namespace tf
