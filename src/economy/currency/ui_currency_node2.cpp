/*
 * Changes the stored balance at once and keeps a separate amountVisual for the number on screen.
 * That number catches up in one of three ways: a timed count, one step per landed coin, or a share
 * of the payment reported by the coin effect. The timed counts and the coins still due are
 * tallied, because payments can overlap. When both tallies reach zero, SettleIfIdle replaces the
 * shown number with the stored one, so the display ends at the true balance.
 */
#include "economy/currency/ui_currency_node2.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "flow/services/tess_wrapper.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace tf {
namespace {

constexpr float kHiddenX = 350;  // anchored x of a slid-out widget
constexpr float kSlideTime = 0.6f;
constexpr float kIconPulseScale = 1.2f;
constexpr float kIconPulseTime = 0.1f;
constexpr int kThousand = 1000;
constexpr float kCountUpDelay = 1.5f;  // the first coin of a big flight lands then

int Clamped(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

void UICurrencyNode2::Describe(Type<UICurrencyNode2>& type) {
    type.Field("destination", &UICurrencyNode2::destination).Required();
    type.Field("iconImg", &UICurrencyNode2::iconImg);
    type.Field("currencyCountText", &UICurrencyNode2::currencyCountText);
    type.Field("prefName", &UICurrencyNode2::prefName).Required();
    type.Field("emptyCurrency", &UICurrencyNode2::emptyCurrency);
    type.Field("fullCurrency", &UICurrencyNode2::fullCurrency);
    type.Field("emptyAlpha", &UICurrencyNode2::emptyAlpha);
    type.Field("autohideTime", &UICurrencyNode2::autohideTime);
    type.Field("thousandsReduction", &UICurrencyNode2::thousandsReduction);
    type.Field("appear", &UICurrencyNode2::appear);
    type.Field("visual", &UICurrencyNode2::visual);
}

int UICurrencyNode2::GetCurrency() const {
    return Application::Get().prefs().GetInt(prefName, 0);
}

// Takes the wide sum and clamps it on writing, so callers can add or subtract without overflow.
void UICurrencyNode2::Store(long long balance) {
    Application::Get().prefs().SetInt(prefName, Clamped(balance));
}

void UICurrencyNode2::SpendCurrency(int count, std::string place) {
    const int from = GetCurrency();
    // Reported with the balance as it was before the purchase, so it has to use the value read
    // ahead of Store.
    TessWrapper::TrackSoftOutcome(count, from, place);
    const int to = Clamped(static_cast<long long>(from) - count);
    StartRoutine(TextUpdateRoutine(from, to, 0, 1));
    amountVisual = to;
    Store(to);
}

// Chooses how the number will follow. With objectsN at 5, a payment of 3 is counted coin by coin
// and makes three coins due, while a payment of 50 starts a timed count. The shown amount is first
// set to the old balance, the base for either way.
void UICurrencyNode2::AddCurrency(int count, int objectsN, float speedScale) {
    FlyStarts(count);
    const int from = GetCurrency();
    realCollection = count < objectsN;
    amountVisual = from;
    if (realCollection)
        coinsDue += std::max(count, 0);
    else
        StartRoutine(TextUpdateRoutine(from, Clamped(static_cast<long long>(from) + count), kCountUpDelay, speedScale));
    Store(static_cast<long long>(from) + count);
}

// Records the two ends between which Flew(percent) interpolates. A newer payment replaces them, so
// later percentages refer to that payment.
void UICurrencyNode2::AddCurrencyReal(int count) {
    FlyStarts(count);
    const int from = GetCurrency();
    amountVisual = from;
    amountStarted = from;
    amountNew = Clamped(static_cast<long long>(from) + count);
    Store(amountNew);
}

void UICurrencyNode2::AddCurrencyInstant(int count) {
    Store(static_cast<long long>(GetCurrency()) + count);
    amountVisual = GetCurrency();
    TextUpdate(false);
}

void UICurrencyNode2::Flew() {
    ScaleIcon();
    autohideTimer = 0;
    // In a timed count the routine moves the number, so a landing only pulses the icon and
    // restarts the idle time.
    if (!realCollection) return;
    // Each coin adds one, never past the stored balance; the last one due shows the balance itself,
    // so coins that were lost to a reused slot or landed out of turn leave no gap behind.
    amountVisual = std::min(amountVisual + 1, GetCurrency());
    // More landings than announced coins leave the tally at zero, so it cannot hide coins of the
    // next payment.
    coinsDue = std::max(coinsDue - 1, 0);
    TextUpdate(true);
    SettleIfIdle();
}

// Places the number by share: from 100 to 150, a percent of 0.5 shows 125. The clamp keeps the
// number between the two ends even if the reported share is out of range.
void UICurrencyNode2::Flew(float percent) {
    ScaleIcon();
    autohideTimer = 0;
    const float t = std::clamp(percent, 0.0f, 1.0f);
    amountVisual = Clamped(static_cast<long long>(
        std::trunc(static_cast<double>(amountStarted) + (static_cast<double>(amountNew) - amountStarted) * t)));
    TextUpdate(true);
}

// Waits for the slowest animation before correcting the number; doing so earlier would jump ahead
// of a count or a coin still on its way.
void UICurrencyNode2::SettleIfIdle() {
    if (countsRunning > 0 || coinsDue > 0) return;
    amountVisual = GetCurrency();
    TextUpdate(true);
}

// The single-icon look changes its sprite as the coins set off, without waiting for a landing.
void UICurrencyNode2::FlyStarts(int count) {
    if (!appeared) Appear(false);
    if (visual == Visual::Singular && iconImg) iconImg->sprite = count > 0 ? fullCurrency : emptyCurrency;
}

// Starts from the hidden x each time, even if a slide out was only half done. Without a rect only
// the flag changes.
void UICurrencyNode2::Appear(bool instant) {
    if (appeared) return;
    appeared = true;
    autohideTimer = 0;
    RectTransform* rect = rt.get();
    if (!rect) return;
    // Ends a slide out that is still running, which would otherwise pull x the other way.
    Tweens::Kill(*rect);
    rect->SetAnchoredPosition({kHiddenX, rect->anchoredPosition().y});
    TweenOptions options;
    options.ease = Ease::OutElastic;
    options.amplitude = 1;
    options.period = 1;
    TweenHandle slide = Tween::To(
        *rect, [rect] { return rect->anchoredPosition().x; },
        [rect](float x) {
            rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
        },
        0.0f, kSlideTime, options);
    // The instant form builds the same slide and finishes it on the spot, so both forms end at the
    // same place.
    if (instant) slide.Complete();
}

// Slides from the current x, so hiding during an appearance does not jump. Once hidden, it returns
// early, which lets OnFrame call it every frame.
void UICurrencyNode2::Hide(bool instant) {
    if (!appeared) return;
    appeared = false;
    RectTransform* rect = rt.get();
    if (!rect) return;
    Tweens::Kill(*rect);
    TweenOptions options;
    options.ease = Ease::InSine;
    TweenHandle slide = Tween::To(
        *rect, [rect] { return rect->anchoredPosition().x; },
        [rect](float x) {
            rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
        },
        kHiddenX, kSlideTime, options);
    if (instant) slide.Complete();
}

glm::vec3 UICurrencyNode2::GetDestinationPosition() const {
    return destination ? destination->position() : transform().position();
}

// Switches the whole object off, unlike Hide(bool), which only slides the rect and leaves the
// widget running.
void UICurrencyNode2::Fade() {
    object().SetActive(false);
}

// Switches the object back on. The overload with a bool is the slide, and the two are not
// interchangeable.
void UICurrencyNode2::Appear() {
    object().SetActive(true);
}

void UICurrencyNode2::OnEnable() {
    // The slides move rt, which is taken from destination at each enabling; a destination assigned
    // later is not used for sliding until the next one.
    rt = destination;
    const int amount = GetCurrency();
    if (appear == AppearTiming::Always || (appear == AppearTiming::WhenNonZero && amount > 0))
        appeared = true;
    else
        Hide(true);
    amountVisual = amount;
    TextUpdate(false);
}

void UICurrencyNode2::OnDisable() {
    // Deactivation stops the count routines; enabling again draws the stored balance.
    countsRunning = 0;
    // A coin that lands after this finds none due, so Flew settles the number on the stored
    // balance.
    coinsDue = 0;
}

void UICurrencyNode2::OnFrame() {
    // The idle time grows in all modes but is compared only in Autohide. Landings and Appear(bool)
    // set it back to zero.
    autohideTimer += Time::deltaTime();
    if (appear == AppearTiming::Autohide && autohideTimer > autohideTime) Hide(false);
}

// Digits are cut, not rounded: 25678 gives 25 and 678 / 100 = 6, so "25.6K". The comparison is
// strict, so 1000 stays "1000" and 1001 reads "1.0K".
std::string UICurrencyNode2::AmountText(int amount) const {
    if (thousandsReduction && amount > kThousand)
        return fmt::format("{}.{}K", amount / kThousand, (amount % kThousand) / 100);
    return std::to_string(amount);
}

// With fake set it draws amountVisual, the number in motion; otherwise it draws the stored
// balance. The singular look has no number, so it switches the label off and shows the state
// through the sprite and alpha.
void UICurrencyNode2::TextUpdate(bool fake) {
    const int amount = fake ? amountVisual : GetCurrency();
    if (visual == Visual::Counter) {
        if (currencyCountText) currencyCountText->text = AmountText(amount);
        return;
    }
    if (currencyCountText) currencyCountText->object().SetActive(false);
    if (UiImage* icon = iconImg.get()) {
        icon->sprite = amount > 0 ? fullCurrency : emptyCurrency;
        icon->color.a = amount != 0 ? 1 : emptyAlpha;
    }
}

void UICurrencyNode2::ScaleIcon() {
    UiImage* icon = iconImg.get();
    if (!icon) return;
    Transform& t = icon->transform();
    Tweens::Kill(t);
    t.SetLocalScale(glm::vec3(kIconPulseScale));
    Tween::Scale(t, 1.0f, kIconPulseTime);
}

Routine UICurrencyNode2::TextUpdateRoutine(int from, int to, float delay, float speedScale) {
    // Counted before the delay, so a landing coin cannot settle the number while this count is
    // still waiting.
    ++countsRunning;
    // The scale shortens both the wait and the count: at 2 they take 0.75 and 0.5 seconds for a
    // delay of 1.5. It must be above zero.
    co_await Seconds(delay / speedScale);
    const float duration = 1 / speedScale;
    float t = 0;
    while (t < duration) {
        t += Time::deltaTime();
        const double w = SmoothStep(t / duration);
        amountVisual = Clamped(static_cast<long long>(std::trunc(from + (static_cast<double>(to) - from) * w)));
        TextUpdate(true);
        co_await NextFrame{};
    }
    amountVisual = to;
    TextUpdate(true);
    // Has to come before SettleIfIdle, which would otherwise still see this count as running and
    // do nothing.
    --countsRunning;
    // A count that started earlier may end later with an older target; the last one to end shows
    // what is really stored.
    SettleIfIdle();
}

}  // namespace tf
