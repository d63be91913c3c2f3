/*
 * Flies pooled coin copies from a point to a currency display and tells the display as they land.
 * Both adders build their pool in OnStart, hand the whole amount to currencyNode first and then
 * launch coins one after another from a routine, so a count above kPoolSize is still passed on in
 * full. UICurrencyAdder2 sends coins along a three-point path and reuses its slots in a ring;
 * UICurrencyAdder2D scatters them, draws them in and reports a growing share.
 */
#include "economy/currency/ui_currency_adder.h"

#include "economy/currency/ui_currency_node2.h"
#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/random.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "ui/hud/ui_sound.h"

#include <algorithm>
#include <cmath>

namespace tf {
namespace {

constexpr float kLaunchGap = 0.1f;     // seconds between coins of the curved flight
constexpr float kLaunchGap2D = 0.02f;  // seconds between coins of the scatter
constexpr float kFlightTime = 1.5f;    // seconds of the curved flight at speed 1
constexpr float kMiddleShare = 0.3f;   // the middle point's place along the way
constexpr float kSideSwing = 25;       // how far the middle point swings sideways
constexpr float kStartDrop = 0.2f;
constexpr float kMiddleDrop = 1;
constexpr float kScatterScaleShare = 0.7f;

// An empty coin reference gives an empty pool; both Launch methods compare the slot with the
// pool's size, so they then do nothing.
std::vector<Ref<SceneObject>> MakePool(const Ref<SceneObject>& coin, Transform& parent, int size) {
    std::vector<Ref<SceneObject>> pool;
    if (!coin) return pool;
    for (int i = 0; i < size; ++i) {
        SceneObject& copy = SceneObject::Instantiate(*coin, &parent);
        copy.SetActive(false);
        pool.emplace_back(&copy);
    }
    return pool;
}

}  // namespace

void UICurrencyAdder2::Describe(Type<UICurrencyAdder2>& type) {
    type.Field("flyingObj", &UICurrencyAdder2::flyingObj).Required();
    type.Field("currencyNode", &UICurrencyAdder2::currencyNode).Required();
}

void UICurrencyAdder2::OnStart() {
    currencyPool = MakePool(flyingObj, transform(), kPoolSize);
}

void UICurrencyAdder2::AddCurrency(int count, glm::vec3 position, float speed) {
    points[0] = position - glm::vec3(0, 0, kStartDrop);
    points[2] = currencyNode->GetDestinationPosition();
    kSpeed = speed;
    currencyNode->AddCurrency(count, kPoolSize, kSpeed);
    StartRoutine(LaunchRoutine(count));
}

Routine UICurrencyAdder2::LaunchRoutine(int count) {
    const int n = std::min(count, kPoolSize);
    for (int k = 0; k < n; ++k) {
        Launch((i0 + k) % kPoolSize);
        co_await Seconds(kLaunchGap);
    }
    // The next call goes on after the last slot used, so a coin still flying is not the first to
    // be taken over. A negative count launches nothing and must not move the index back.
    i0 += std::max(n, 0);
}

void UICurrencyAdder2::Launch(int slot) {
    if (slot >= static_cast<int>(currencyPool.size())) return;
    SceneObject* coin = currencyPool[static_cast<std::size_t>(slot)].get();
    if (!coin) return;
    Random& random = Application::Get().random();
    // For a flight from x = 0 to x = 100 the middle point lies at 30, then shifts by -2.5 to 1.25,
    // drawn anew for each coin.
    points[1] = points[0] + kMiddleShare * (points[2] - points[0]);
    points[1].x += kSideSwing * random.Range(-0.1f, 0.05f);
    points[1].z -= kMiddleDrop;
    Transform& t = coin->transform();
    // A coin still in the air from the last flight is taken over: it counts as arrived.
    if (coin->activeSelf()) currencyNode->Flew();
    // The old path has to end before the new one is made, or two tweens would move one coin.
    Tweens::Kill(t);
    // Speed divides the time, so 2 gives 0.75 seconds; it has to be above 0.
    const float duration = kFlightTime / kSpeed;
    TweenOptions spin;
    spin.ease = Ease::InSine;
    spin.relative = true;
    Tween::LocalRotate(t, {0, static_cast<float>(random.Range(-200, 200)), 0}, duration, spin);
    t.SetPosition(points[0] + glm::vec3(0, 0, kStartDrop));
    coin->SetActive(true);
    TweenOptions path;
    path.ease = Ease::InQuad;
    Tween::MovePath(t, std::span<const glm::vec3>(points.data(), points.size()), duration, path)
        .OnComplete(*this, [this, coin = Ref<SceneObject>(coin)] {
            // The display or the coin may be gone by the time the flight ends, so both references
            // are tested.
            if (currencyNode) currencyNode->Flew();
            if (coin) coin->SetActive(false);
        });
}

void UICurrencyAdder2D::Describe(Type<UICurrencyAdder2D>& type) {
    type.Field("flyingObj", &UICurrencyAdder2D::flyingObj).Required();
    type.Field("currencyNode", &UICurrencyAdder2D::currencyNode).Required();
    type.Field("startScale", &UICurrencyAdder2D::startScale);
    type.Field("scatterTime", &UICurrencyAdder2D::scatterTime);
    type.Field("flyInTime", &UICurrencyAdder2D::flyInTime);
    type.Field("scatterRadius", &UICurrencyAdder2D::scatterRadius);
}

void UICurrencyAdder2D::OnStart() {
    currencyPool = MakePool(flyingObj, transform(), kPoolSize);
}

void UICurrencyAdder2D::AddCurrency(glm::vec3 startPos, int count) {
    PlayUiSound(AudioPack::AudioPlace::UI_Result_MoneyFall);
    currencyNode->AddCurrencyReal(count);
    // Counts the coins expected, not the money: a count larger than the pool becomes kPoolSize.
    // Landed works out its share from this.
    payment = std::clamp(count, 0, kPoolSize);
    landed = 0;
    StartRoutine(LaunchRoutine(startPos, count));
}

Routine UICurrencyAdder2D::LaunchRoutine(glm::vec3 startPos, int count) {
    const int n = std::min(count, kPoolSize);
    for (int i = 0; i < n; ++i) {
        Launch(i, startPos);
        co_await Seconds(kLaunchGap2D);
    }
}

void UICurrencyAdder2D::Launch(int slot, glm::vec3 startPos) {
    if (slot >= static_cast<int>(currencyPool.size())) return;
    SceneObject* coin = currencyPool[static_cast<std::size_t>(slot)].get();
    if (!coin) return;
    Random& random = Application::Get().random();
    Transform& t = coin->transform();
    Tweens::Kill(t);
    t.SetPosition(startPos);
    coin->SetActive(true);
    t.SetLocalScale(glm::vec3(startScale));
    inFlight[static_cast<std::size_t>(slot)] = true;
    const float angle = random.Range(0.0f, 6.2831853f);
    const glm::vec3 scatter = startPos + glm::vec3(std::cos(angle), std::sin(angle), 0) * scatterRadius;
    const glm::vec3 target = currencyNode->GetDestinationPosition();
    TweenOptions out;
    out.ease = Ease::OutQuad;
    TweenOptions in;
    in.ease = Ease::InQuad;
    Tween::Sequence(*this)
        .Append(Tween::Move(t, scatter, scatterTime, out))
        .Join(Tween::Scale(t, 1.0f, kScatterScaleShare * scatterTime, out))
        .Append(Tween::Move(t, target, flyInTime * (0.95f + 0.1f * random.Value()), in))
        .OnComplete(*this, [this, slot] { Landed(slot); });
}

void UICurrencyAdder2D::Landed(int slot) {
    // Cleared before the search below, or the last coin would find itself still in flight and not
    // give the full share.
    inFlight[static_cast<std::size_t>(slot)] = false;
    if (SceneObject* coin = currencyPool[static_cast<std::size_t>(slot)].get()) coin->SetActive(false);
    // The share comes from how many coins have arrived rather than from which one this is, so the
    // last coin to land shows the whole payment whatever the order and however few coins there are.
    ++landed;
    const bool anyLeft = std::any_of(inFlight.begin(), inFlight.end(), [](bool flying) { return flying; });
    // Of 5 coins the first to land gives 0 while others fly, the third 0.5 and the fifth 1. A
    // payment of one coin skips the division, which would be by zero.
    const float share =
        anyLeft && payment > 1 ? static_cast<float>(landed - 1) / static_cast<float>(payment - 1) : 1.0f;
    // A new AddCurrency resets the counters while older coins may still fly; their landings can
    // push the share above 1, so it is capped.
    currencyNode->Flew(std::min(share, 1.0f));
}

}  // namespace tf
