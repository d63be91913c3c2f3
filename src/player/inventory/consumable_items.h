#pragma once

#include "player/inventory/player_item.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tf {

class ArmorGlowScript;
class ParticleSystem;
class PlayerStatsHandler;
class UiSprite;

/// Heals the agent at once, up to its maximum.
class PlayerHealthItem : public PlayerItem {
public:
    static void Describe(Type<PlayerHealthItem>& type);

    float HealthGain() const { return healthGain; }
    void Apply(PlayerStatsHandler& stats);

    float healthGain = 0;  // health points
    Ref<ParticleSystem> effect;
};

/// Adds armour at once, up to its maximum, with a glow sweeping over the body.
class PlayerArmorItem : public PlayerItem {
public:
    static void Describe(Type<PlayerArmorItem>& type);

    float ArmorGain() const { return armorGain; }
    void Apply(PlayerStatsHandler& stats);

    float armorGain = 0;  // armour points
    Ref<ArmorGlowScript> effect;
};

/// A sum of soft currency, drawn when its card is taken and paid into the balance.
class PlayerMoneyItem : public PlayerItem {
public:
    static void Describe(Type<PlayerMoneyItem>& type);

    /// Draws the amount; the first call reads the remote list of amounts.
    void Appear();
    void Apply(PlayerStatsHandler& stats);

    std::vector<int> possibleMoney;
    Ref<UiSprite> newSpriteIcon;
    Ref<UiSprite> textIcon;
    int money = 0;
    Ref<ParticleSystem> effect;
    bool moneyAmountInitted = false;
};

/// Reads a comma-separated list of whole numbers; nothing when any piece is not one.
std::optional<std::vector<int>> ParseWholeNumberList(std::string_view text);

}  // namespace tf
