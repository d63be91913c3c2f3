/*
 * Prepares an enemy's coins at start and throws them out when it dies. InstantiateCoins fills a
 * list with inactive copies of the template, parented to the enemy; DropLoot, run by the death
 * event, wakes, detaches and launches them, then passes the carried key to the player. Both go by
 * CoinCount, so a multiplier changed in between takes effect at the drop.
 */
#include "enemies/damage/loot_on_death.h"

#include "enemies/damage/damageable2.h"
#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particles.h"
#include "engine/scene/scene_object.h"
#include "flow/world/coin_drop.h"
#include "flow/world/key_on_character.h"
#include "player/character/game_connector.h"

namespace tf {
namespace {

constexpr float kCoinHeight = 0.5f;     // units above the enemy's feet
constexpr float kCoinHeightRnd = 0.2f;  // plus up to this much
constexpr float kSpinSpeed = 150;       // radians per second about the vertical
constexpr float kSpreadFloor = 0.2f;    // the least share of the spread a coin flies out with
constexpr float kUpBase = 0.6f;         // upward throw, as a share of the spread
constexpr float kUpRnd = 0.2f;

}  // namespace

void LootOnDeath::Describe(Type<LootOnDeath>& type) {
    type.Field("lootAmount", &LootOnDeath::lootAmount);
    type.Field("lootValueEveryN", &LootOnDeath::lootValueEveryN);
    type.Field("lootDropSpread", &LootOnDeath::lootDropSpread);
    type.Field("lootTemplate", &LootOnDeath::lootTemplate);
    type.Field("key", &LootOnDeath::key);
    type.Field("keyGlowEffect", &LootOnDeath::keyGlowEffect);
    type.Field("CoinsMultiplier", &LootOnDeath::CoinsMultiplier);
}

void LootOnDeath::OnStart() {
    InstantiateCoins();
    if (auto* damageable = Get<Damageable2>())
        damageable->EventDeath.Add(*this, [this](float, glm::vec3) { DropLoot(); });
}

int LootOnDeath::CoinCount() const {
    // An amount of 3 with a multiplier of 1.5 gives 4.5 and so 4 coins. A negative product gives a
    // negative count, which InstantiateCoins treats as no coins.
    return static_cast<int>(CoinsMultiplier * static_cast<float>(lootAmount));
}

void LootOnDeath::InstantiateCoins() {
    // The list still holds coins that were already thrown out, so a call after the drop removes
    // those from the level too.
    for (const Ref<Rigidbody>& held : lootRBs)
        if (Rigidbody* coin = held.get()) SceneObject::Destroy(coin->object());
    const int count = CoinCount();
    // Sized even when there is no template: the empty entries keep the size equal to CoinCount,
    // and DropLoot skips them.
    lootRBs.assign(static_cast<std::size_t>(std::max(count, 0)), Ref<Rigidbody>());
    made = true;
    Rigidbody* coinTemplate = lootTemplate.get();
    if (count <= 0 || !coinTemplate) return;
    Random& random = Application::Get().random();
    for (int i = 0; i < count; ++i) {
        const glm::vec3 at = transform().position() + glm::vec3(0, kCoinHeight + kCoinHeightRnd * random.Value(), 0);
        SceneObject& coin = SceneObject::Instantiate(coinTemplate->object(), at, glm::quat(1, 0, 0, 0), &transform());
        coin.SetActive(false);
        // The test for 0 comes first because a remainder by 0 is undefined. With N = 3 and 7
        // coins, numbers 0, 3 and 6 keep their money and the others are worth 0.
        if (lootValueEveryN != 0 && i % lootValueEveryN != 0)
            if (auto* drop = coin.Get<CoinDrop>()) drop->moneyAmount = 0;
        lootRBs[static_cast<std::size_t>(i)] = coin.Get<Rigidbody>();
    }
}

void LootOnDeath::DropLoot() {
    // Rebuilds when the coins were not made yet or when lootAmount or the multiplier has changed
    // since.
    if (!made || static_cast<int>(lootRBs.size()) != CoinCount()) InstantiateCoins();
    Random& random = Application::Get().random();
    for (const Ref<Rigidbody>& held : lootRBs) {
        Rigidbody* coin = held.get();
        if (!coin) continue;
        coin->object().SetActive(true);
        // Still parented, the coins would go on following the enemy's transform.
        coin->transform().SetParent(nullptr, true);
        const glm::vec2 c = random.InsideUnitCircle();
        glm::vec3 velocity(c.x, 0, c.y);
        // With a spread of 3 and Value from 0 to 1, the factor runs from 0.6 to 3.6; the length of
        // c, at most 1, scales it down further.
        velocity *= (random.Value() + kSpreadFloor) * lootDropSpread;
        // With the same spread the upward speed lies between 1.8 and 2.4.
        velocity += glm::vec3(0, 1, 0) * lootDropSpread * (kUpBase + kUpRnd * random.Value());
        coin->SetVelocity(velocity);
        coin->SetAngularVelocity({0, kSpinSpeed, 0});
    }
    if (SceneObject* carried = key.get()) {
        // The glow goes out even when there is no player to take the key.
        if (ParticleSystem* glow = keyGlowEffect.get()) glow->object().SetActive(false);
        if (KeyOnCharacter* carrier = GameConnector::instance() ? GameConnector::PlayerKeyOnChar() : nullptr)
            carrier->TakeKey(*carried);
    }
}

}  // namespace tf
