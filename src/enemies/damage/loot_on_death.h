#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace tf {

class ParticleSystem;
class Rigidbody;
class SceneObject;
template <class T>
class Type;

/// The coins a guard scatters when it dies, made in advance and hidden inside it, and the key it
/// carries, which goes straight to the agent.
class LootOnDeath : public Component {
public:
    static void Describe(Type<LootOnDeath>& type);

    /// Makes the coins again (the old ones go), hidden and parented to the enemy.
    void InstantiateCoins();
    /// Throws the coins out and hands over the key.
    void DropLoot();
    /// The coins there will be: `lootAmount` times the multiplier, truncated.
    int CoinCount() const;
    const std::vector<Ref<Rigidbody>>& Coins() const { return lootRBs; }

    int lootAmount = 3;
    int lootValueEveryN = 0;      // when not 0, only every N-th coin carries money
    float lootDropSpread = 3;     // units per second of the scatter
    Ref<Rigidbody> lootTemplate;  // the coin, which carries a CoinDrop
    Ref<SceneObject> key;         // optional
    Ref<ParticleSystem> keyGlowEffect;
    float CoinsMultiplier = 1;  // the debug panel sets it on every enemy

private:
    void OnStart() override;

    std::vector<Ref<Rigidbody>> lootRBs;
    bool made = false;  // the coin array exists (it may be empty)
};

}  // namespace tf
