#pragma once

#include "economy/offers/shop_pool.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "framework/timers/singleton_mono.h"

#include <array>
#include <string>
#include <vector>

namespace tf {

class ItemsCollection;
class PlayerInventory;
class PlayerPerk;
class PlayerWeapon;

/// Composes the three cards of an offer from what the agent lacks and carries, chooses how they
/// are paid for, opens the offer screen and tidies up after it.
class ProposalManager : public SingletonMono<ProposalManager> {
public:
    static void Describe(Type<ProposalManager>& type);

    enum class ItemGeneralType { Weapon = 0, Perk = 1, Health = 2, Armor = 3, Money = 4, WeaponUpgrade = 5 };

    static constexpr const char* PREF_FIRST_SHOP_WEAPON = "FirstShopWeapon";
    static constexpr const char* PREF_PREV_WEAPON_TAKEN = "PrevWeaponTaken";
    static constexpr int kOfferSize = 3;

    Ref<ItemsCollection> itemCollection;
    ItemsCollection* MyItemCollection() const;

    /// Composes an offer and opens the offer screen with it; `place` names it in analytics.
    void ShowScreen(bool isShop, const std::string& place);

    ShopPool GetShopPool(PlayerInventory& inventory, int poolSize);
    ShopPool GetLevelStartPool(PlayerInventory& inventory, int poolSize) { return GetShopPool(inventory, poolSize); }
    std::array<ItemGeneralType, 3> GetItemTypes(PlayerInventory& inventory, float healTolerance, float armorTolerance);
    /// The remote first weapon on the very first weapon card of an install, else the usual rules.
    PlayerWeapon* GetRandomWeapon(PlayerInventory& inventory);
    PlayerWeapon* _GetRandomWeapon(PlayerInventory& inventory);
    PlayerPerk* GetRandomPerk(PlayerInventory& inventory);
    /// The items the boss reward screens unlocked last, advertisement first.
    std::vector<PlayerItem*> GetLastUnlocked();

    static bool GetRewardedState(bool isShop);
    static bool GetForMoneyState();

    void Screen_OnClose();
    void WeaponAquired(PlayerWeapon* weapon);

private:
    SubscriptionId closeSubscription{};
};

/// Kept from an earlier economy: money per kill and per boss. Nothing reads it.
class MoneyValueCalculator : public Component {
public:
    static void Describe(Type<MoneyValueCalculator>& type);

    int moneyPerEnemy = 0;
    int moneyPerBoss = 10;
};

}  // namespace tf
