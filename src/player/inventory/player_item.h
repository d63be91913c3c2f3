#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"

#include <string>

namespace tf {

class UiSprite;

/// What an offer card shows under an item's title.
struct PlayerItemShopInfo {
    std::string description;
    Ref<UiSprite> sprite;
};

/// Anything that can be offered, bought, won or unlocked between levels: a component on a template
/// object that the item catalogue lists. It carries the item's identity, card data, price and its
/// saved unlock flag; the kinds add what the item does.
class PlayerItem : public Component {
public:
    static void Describe(Type<PlayerItem>& type);

    static constexpr const char* PREF_UNLOCKED = "G_Unlocked";

    void Unlock();
    /// The saved flag is exactly 1; with nothing saved, `unlockedByDefault` decides.
    bool IsUnlocked() const;

    int Cost() const { return cost; }
    void SetupItemCost(int purchaseCost) { cost = purchaseCost; }
    UiSprite* GetWeaponIcon() const;

    virtual PlayerItemShopInfo GetShopInfo() { return {descriptionText, descriptionSprite}; }
    /// Runs when the item is granted, before it is stored.
    virtual void Bought() {}
    /// Per-item saved state, walked by the catalogue.
    virtual void LoadInfo() {}
    virtual void SaveInfo() {}
    virtual void ClearInfo() {}

    std::string itemName;
    std::string itemSubtitle;
    std::string id;  // unique in the catalogue; part of saved keys, analytics and price tables
    Ref<UiSprite> sprite;
    Ref<UiSprite> legacySprite;
    Ref<UiSprite> cardSprite;
    std::string descriptionText;
    Ref<UiSprite> descriptionSprite;
    bool unlockedByDefault = false;
    int cost = 0;  // soft currency

protected:
    PlayerItem() = default;
};

/// A perk: an item that stays applied to the agent for the rest of the run.
class PlayerPerk : public PlayerItem {
public:
    static void Describe(Type<PlayerPerk>& type);

    virtual void Apply() {}
    virtual void Remove() {}
};

}  // namespace tf
