#pragma once

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"

#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <vector>

namespace tf {

class RectTransform;
class SceneObject;
class Text;
class Transform;
class UiImage;

/// The first coin counter: its own balance under a fixed key, shown as plain digits, sliding down
/// into view when enabled. It hears its coin effect through static events.
class UICurrencyNode : public Component {
public:
    static void Describe(Type<UICurrencyNode>& type);

    static constexpr const char* CURRENCY_KEY = "kCurCoins";

    /// Raised after every change of the balance.
    static Event<>& UICurrencyChanged();

    Ref<RectTransform> rt;
    Ref<UiImage> iconImg;
    Ref<Text> currencyCountText;

    static int GetCurrency();
    void AddCurrency(int count);
    void AddCurrencyInstant(int count);
    void SpendCurrency(int count);
    void Hide();

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Store(long long balance);
    void Draw(int amount);
    void ScaleIcon();
    Routine TextUpdate(int from, int to, float delay);

    SubscriptionId flewSubscription{};
    SubscriptionId addSubscription{};
};

/// The coin effect of the first counter: up to ten coins fly along a curve to `currencyTR`, and
/// the counter learns of them through the static events.
class UICurrencyAdder : public Component {
public:
    static void Describe(Type<UICurrencyAdder>& type);

    static constexpr int kPoolSize = 10;

    /// Raised as each coin arrives.
    static Event<>& UICurrencyFlew();
    /// Raised with the whole amount of each flight.
    static Event<int>& UICurrencyAdd();

    Ref<SceneObject> gameCurrency;  // the coin that is copied
    Ref<Transform> currencyTR;      // where the coins fly to

    void AddCurrency(int count, glm::vec3 position, float kSpeed);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine LaunchRoutine(int count);
    void Launch(int slot);

    std::vector<Ref<SceneObject>> currencyPool;
    std::array<glm::vec3, 3> points{};  // start, middle and end of the path
    float kSpeed = 1;
    int i0 = 0;  // the next pool slot
    SubscriptionId rewardSubscription{};
};

/// A button that offers a sum of coins for an advertisement; its label reads the sum.
class RewardCurrencyBtn : public Component {
public:
    static void Describe(Type<RewardCurrencyBtn>& type);

    /// Asks for a flight of coins from a point; nothing in the game raises it.
    static Event<int, glm::vec3>& AddRewardCurrency();

    int currencyCount = 50;
    Ref<UICurrencyAdder> currencyAdder;
    Ref<UiImage> typeImg;  // the coins start here
    Ref<Text> currencyCountText;

    void BtnUpd();
    void WatchRewardADS() {}

protected:
    void OnEnable() override;

private:
    void WatchRewardADSFinished();
};

/// A marker without behaviour.
class RewardedPoint : public Component {
public:
    static void Describe(Type<RewardedPoint>&) {}
};

}  // namespace tf
