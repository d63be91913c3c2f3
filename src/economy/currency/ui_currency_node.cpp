/*
 * Keeps one coin balance in the preference store and animates both the number that shows it and
 * the coins that fly to it. A flight starts in the adder's AddCurrency, which launches the coins
 * from a pool and raises UICurrencyAdd with the whole amount. An enabled node hears that, stores
 * the new balance at once and lets the drawn number catch up later. Each landing raises
 * UICurrencyFlew, which only pulses the icon. Because both events are static, the adder holds no
 * reference to a node, and a node hears flights only between OnEnable and OnDisable.
 */
#include "economy/currency/ui_currency_node.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/per_run.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <span>

namespace tf {
namespace {

constexpr glm::vec2 kHiddenAt{-120, 200};  // anchored position before the slide down
constexpr float kShownY = -120;
constexpr float kSlideTime = 0.6f;
constexpr float kCountUpDelay = 1.5f;  // the first coin lands then
constexpr float kLaunchGap = 0.1f;
constexpr float kFlightTime = 1.5f;  // seconds at speed 1
constexpr float kEndRise = 0.2f;
constexpr float kMiddleShare = 0.3f;
constexpr float kMiddleDrop = 1.4f;
constexpr int kSpin = 720;  // degrees either way

// Balance sums are made in long long and narrowed here, so they stop at the int limits instead of
// wrapping: 2147483647 plus 10 stays 2147483647.
int Clamped(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Eases a count in and out: 0.25 gives 0.15625 and 0.5 gives 0.5. The clamp matters because the
// last frame of a count usually steps past 1.
float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Moves only the vertical position. The setter reads x afresh at each step, so a change of x made
// during the slide is kept.
TweenHandle SlideY(RectTransform& rect, float y, Ease ease) {
    RectTransform* r = &rect;
    TweenOptions options;
    options.ease = ease;
    if (ease == Ease::OutElastic) {
        options.amplitude = 1;
        options.period = 1;
    }
    return Tween::To(
        rect, [r] { return r->anchoredPosition().y; },
        [r](float v) {
            r->SetAnchoredPosition({r->anchoredPosition().x, v});
        },
        y, kSlideTime, options);
}

}  // namespace

void UICurrencyNode::Describe(Type<UICurrencyNode>& type) {
    type.Field("rt", &UICurrencyNode::rt);
    type.Field("iconImg", &UICurrencyNode::iconImg);
    type.Field("currencyCountText", &UICurrencyNode::currencyCountText);
}

Event<>& UICurrencyNode::UICurrencyChanged() {
    static PerRun<Event<>> event;
    return *event;
}

// A key that was never written reads as 0, so a new player needs no setup.
int UICurrencyNode::GetCurrency() {
    return Application::Get().prefs().GetInt(CURRENCY_KEY, 0);
}

void UICurrencyNode::Store(long long balance) {
    Application::Get().prefs().SetInt(CURRENCY_KEY, Clamped(balance));
}

void UICurrencyNode::Draw(int amount) {
    if (currencyCountText) currencyCountText->text = std::to_string(amount);
}

void UICurrencyNode::OnStart() {
    Draw(GetCurrency());
}

// The handlers are registered before the slide begins, and the ids are kept because OnDisable
// needs them to remove the same handlers. Each enabling restarts the slide from the hidden
// position, whatever the rect's position was.
void UICurrencyNode::OnEnable() {
    flewSubscription = UICurrencyAdder::UICurrencyFlew().Add(this, &UICurrencyNode::ScaleIcon);
    addSubscription = UICurrencyAdder::UICurrencyAdd().Add(this, &UICurrencyNode::AddCurrency);
    if (RectTransform* r = rt.get()) {
        r->SetAnchoredPosition(kHiddenAt);
        SlideY(*r, kShownY, Ease::OutElastic);
    }
}

void UICurrencyNode::OnDisable() {
    UICurrencyAdder::UICurrencyFlew().Remove(flewSubscription);
    UICurrencyAdder::UICurrencyAdd().Remove(addSubscription);
}

// Only the rect moves. The node stays subscribed, so it keeps crediting flights while it is out of
// view.
void UICurrencyNode::Hide() {
    if (RectTransform* r = rt.get()) SlideY(*r, kHiddenAt.y, Ease::OutSine);
}

void UICurrencyNode::AddCurrency(int count) {
    const int from = GetCurrency();
    const int to = Clamped(static_cast<long long>(from) + count);
    StartRoutine(TextUpdate(from, to, kCountUpDelay));
    Store(to);
    UICurrencyChanged().Invoke();
}

// Draws the value read back from the store rather than its own sum, so the text also shows the
// limit when the sum was clamped.
void UICurrencyNode::AddCurrencyInstant(int count) {
    Store(static_cast<long long>(GetCurrency()) + count);
    Draw(GetCurrency());
    UICurrencyChanged().Invoke();
}

// Counts down without the delay, as there is no coin to wait for. The balance is not compared with
// the count here, so that check belongs to the caller.
void UICurrencyNode::SpendCurrency(int count) {
    const int from = GetCurrency();
    const int to = Clamped(static_cast<long long>(from) - count);
    StartRoutine(TextUpdate(from, to, 0));
    Store(to);
    UICurrencyChanged().Invoke();
}

void UICurrencyNode::ScaleIcon() {
    UiImage* icon = iconImg.get();
    if (!icon) return;
    Transform& t = icon->transform();
    // Coins can land 0.1 seconds apart, as long as one pulse lasts. Ending the old pulse and
    // setting an absolute scale keeps pulses from competing or adding up.
    Tweens::Kill(t);
    t.SetLocalScale(glm::vec3(1.2f));
    Tween::Scale(t, 1.0f, 0.1f);
}

// The count lasts one second, so t serves both as elapsed seconds and as progress. From 100 to
// 200, t = 0.25 gives 115.625, drawn as 115. The difference is taken in double because two distant
// int values could overflow when subtracted.
Routine UICurrencyNode::TextUpdate(int from, int to, float delay) {
    co_await Seconds(delay);
    float t = 0;
    while (t < 1) {
        t += Time::deltaTime();
        Draw(Clamped(static_cast<long long>(std::trunc(from + (static_cast<double>(to) - from) * SmoothStep(t)))));
        co_await NextFrame{};
    }
    Draw(to);
}

void UICurrencyAdder::Describe(Type<UICurrencyAdder>& type) {
    type.Field("gameCurrency", &UICurrencyAdder::gameCurrency).Required();
    type.Field("currencyTR", &UICurrencyAdder::currencyTR).Required();
}

Event<>& UICurrencyAdder::UICurrencyFlew() {
    static PerRun<Event<>> event;
    return *event;
}

Event<int>& UICurrencyAdder::UICurrencyAdd() {
    static PerRun<Event<int>> event;
    return *event;
}

// The copies wait inactive under this object until Launch uses them. Without a template the pool
// stays empty: Launch then returns for each slot, but the amount is still credited through the
// event.
void UICurrencyAdder::OnStart() {
    currencyPool.clear();
    if (!gameCurrency) return;
    for (int i = 0; i < kPoolSize; ++i) {
        SceneObject& copy = SceneObject::Instantiate(*gameCurrency, &transform());
        copy.SetActive(false);
        currencyPool.emplace_back(&copy);
    }
}

void UICurrencyAdder::OnEnable() {
    // At speed 1 a flight takes 1.5 seconds, which matches the delay before the counter starts to
    // climb.
    rewardSubscription = RewardCurrencyBtn::AddRewardCurrency().Add(
        *this, [this](int count, glm::vec3 position) { AddCurrency(count, position, 1); });
}

void UICurrencyAdder::OnDisable() {
    RewardCurrencyBtn::AddRewardCurrency().Remove(rewardSubscription);
}

// The path and speed are members that Launch reads for each coin, so they must be set before the
// routine starts. The amount is announced here once, not per coin, so the credit does not depend
// on how many coins fly.
void UICurrencyAdder::AddCurrency(int count, glm::vec3 position, float speed) {
    points[0] = position - glm::vec3(0, 0, kEndRise);
    points[2] = (currencyTR ? currencyTR->position() : glm::vec3(0)) + glm::vec3(0, 0, kEndRise);
    kSpeed = speed;
    StartRoutine(LaunchRoutine(count));
    UICurrencyAdd().Invoke(count);
}

// Shows at most ten coins, whatever the amount: a count of 25 launches 10. Slots wrap around the
// pool, so a count of 3 with i0 at 9 uses slots 9, 0 and 1, and the next flight begins at slot 2.
Routine UICurrencyAdder::LaunchRoutine(int count) {
    const int n = std::min(count, kPoolSize);
    for (int k = 0; k < n; ++k) {
        Launch((i0 + k) % kPoolSize);
        co_await Seconds(kLaunchGap);
    }
    // For a negative count n is negative too. The floor keeps i0 from falling, since a negative i0
    // would make the remainder a negative slot.
    i0 += std::max(n, 0);
}

void UICurrencyAdder::Launch(int slot) {
    if (slot >= static_cast<int>(currencyPool.size())) return;
    SceneObject* coin = currencyPool[static_cast<std::size_t>(slot)].get();
    if (!coin) return;
    Random& random = Application::Get().random();
    // The middle point lies 30% of the way along, shifted by a random x so that coins spread out,
    // and lowered in z to bend the path.
    points[1] = points[0] + kMiddleShare * (points[2] - points[0]);
    points[1].x += random.Range(-1.4f, 0.7f);
    points[1].z -= kMiddleDrop;
    Transform& t = coin->transform();
    // A reused slot may still be flying, so its old move and spin are ended before new ones take
    // hold of the same transform.
    Tweens::Kill(t);
    // Speed divides the time: 1.5 gives a flight of one second. It must be above zero.
    const float duration = kFlightTime / kSpeed;
    TweenOptions spin;
    spin.ease = Ease::InSine;
    spin.relative = true;
    Tween::LocalRotate(t, {0, static_cast<float>(random.Range(-kSpin, kSpin)), 0}, duration, spin);
    // Adds back the offset that AddCurrency took from the start point, so the coin appears exactly
    // at the requested position.
    t.SetPosition(points[0] + glm::vec3(0, 0, kEndRise));
    coin->SetActive(true);
    TweenOptions path;
    path.ease = Ease::InQuad;
    Tween::MovePath(t, std::span<const glm::vec3>(points.data(), points.size()), duration, path)
        .OnComplete(*this, [coin = Ref<SceneObject>(coin)] {
            // The arrival is raised whether or not the coin object still exists; only the
            // deactivation needs it.
            UICurrencyFlew().Invoke();
            if (coin) coin->SetActive(false);
        });
}

void RewardCurrencyBtn::Describe(Type<RewardCurrencyBtn>& type) {
    type.Field("currencyCount", &RewardCurrencyBtn::currencyCount);
    type.Field("currencyAdder", &RewardCurrencyBtn::currencyAdder);
    type.Field("typeImg", &RewardCurrencyBtn::typeImg);
    type.Field("currencyCountText", &RewardCurrencyBtn::currencyCountText);
    type.Action("WatchRewardADS", &RewardCurrencyBtn::WatchRewardADS);
    type.Action("BtnUpd", &RewardCurrencyBtn::BtnUpd);
}

Event<int, glm::vec3>& RewardCurrencyBtn::AddRewardCurrency() {
    static PerRun<Event<int, glm::vec3>> event;
    return *event;
}

void RewardCurrencyBtn::OnEnable() {
    BtnUpd();
}

// Shows 50 as "+50". It runs on each enabling, so a change to currencyCount while the button is
// enabled needs another call.
void RewardCurrencyBtn::BtnUpd() {
    if (currencyCountText) currencyCountText->text = "+" + std::to_string(currencyCount);
}

void RewardCurrencyBtn::WatchRewardADSFinished() {
    if (currencyAdder && typeImg) currencyAdder->AddCurrency(currencyCount, typeImg->transform().position(), 1.5f);
}

}  // namespace tf
