/*
 * Picks the cards of the shop screen from the player's condition and reacts to what happens there.
 * ShowScreen asks GetShopPool for items; that first gets three card kinds from GetItemTypes, which
 * weighs missing health, armour and ammunition, and then finds an item for each kind. The finished
 * pool goes to the screen. When the screen closes, Screen_OnClose saves the proposal and clears
 * the record of recent unlocks, which had influenced the choice. WeaponAquired updates the
 * ammunition and, in some configurations, the character's look.
 */
#include "economy/offers/proposal_manager.h"

#include "economy/offers/ui_proposal_screen.h"
#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/prefs/pref_store.h"
#include "flow/services/remote_config_initter.h"
#include "framework/dlog.h"
#include "framework/timers/singleton_timer.h"
#include "player/character/character_customization.h"
#include "player/character/game_connector.h"
#include "player/character/outfits.h"
#include "player/character/player_stats_handler.h"
#include "player/inventory/consumable_items.h"
#include "player/inventory/items_collection.h"
#include "player/inventory/player_inventory.h"
#include "player/inventory/player_weapon.h"
#include "player/weapons/attacker_module.h"
#include "ui/hud/ui_connector.h"

#include <stdexcept>

namespace tf {
namespace {

// Share of a health or armour item's gain that a gap must exceed before the item is offered.
constexpr float kToleranceShare = 0.8f;
// A gap this many tolerances deep puts health on the first card.
constexpr float kDeepWoundFactor = 2.7f;
// Missing ammunition needed before a refill is offered.
constexpr int kRefillGap = 2;
// Share of cases in which armour wins the second card when a perk could also be offered.
constexpr float kArmorChance = 0.66f;
constexpr float kWeaponRefreshDelay = 0.1f;

PrefStore& Prefs() {
    return Application::Get().prefs();
}

// Null both for an empty slot and for an item that is not a weapon, so one check covers both.
PlayerWeapon* SecondaryWeapon(PlayerInventory& inventory) {
    return dynamic_cast<PlayerWeapon*>(inventory.GetSecondaryWeaponSlot().GetItem());
}

// A refill has a use only where ammunition runs out and the weapon does not reload by itself.
bool WeaponRefillDue() {
    return RemoteConfigInitter::FiniteAmmo() && !RemoteConfigInitter::WeaponAutoReload();
}

}  // namespace

void ProposalManager::Describe(Type<ProposalManager>& type) {
    type.Field("itemCollection", &ProposalManager::itemCollection).Required();
}

void MoneyValueCalculator::Describe(Type<MoneyValueCalculator>& type) {
    type.Field("moneyPerEnemy", &MoneyValueCalculator::moneyPerEnemy);
    type.Field("moneyPerBoss", &MoneyValueCalculator::moneyPerBoss);
}

ItemsCollection* ProposalManager::MyItemCollection() const {
    return itemCollection.get();
}

// Modes 1 and 3 override the caller; in any other mode the shop offers advertisements and other
// places do not.
bool ProposalManager::GetRewardedState(bool isShop) {
    switch (RemoteConfigInitter::shopPriceMode()) {
        case 1:
            return true;  // advertisements only
        case 3:
            return false;  // money only
        default:
            return isShop;
    }
}

bool ProposalManager::GetForMoneyState() {
    return RemoteConfigInitter::shopPriceMode() == 3;
}

// The inventory and the proposal screen must both exist, as neither is checked.
void ProposalManager::ShowScreen(bool isShop, const std::string& place) {
    PlayerInventory& inventory = *PlayerInventory::instance();
    ShopPool pool = GetShopPool(inventory, kOfferSize);
    const bool hasRewarded = GetRewardedState(isShop);
    const bool isForMoney = GetForMoneyState();
    if (isForMoney)
        for (PlayerItem* item : pool.items)
            if (item) item->SetupItemCost(itemCollection->GetItemCost(item->id));
    UIProposalScreen& screen = *UIConnector::GetProposalScreen();
    screen.Appear(pool, hasRewarded, place, isForMoney);
    // The id is kept so that Screen_OnClose can remove this handler.
    closeSubscription = screen.OnClose.Add(this, &ProposalManager::Screen_OnClose);
    inventory.OnWeaponAquired.Add(this, &ProposalManager::WeaponAquired);
}

// Turns kinds into items, up to the smaller of poolSize and the three kinds. A kind with no
// matching item leaves a null card, which users of the pool must accept.
ShopPool ProposalManager::GetShopPool(PlayerInventory& inventory, int poolSize) {
    ShopPool pool;
    pool.Build(poolSize);
    const ItemsCollection& items = *itemCollection;
    const PlayerHealthItem* health = items.GetHealthItem(0);
    const PlayerArmorItem* armor = items.GetArmorItem();
    // A health item that restores 50 gives a tolerance of 40, so smaller wounds do not bring up an
    // item that would mostly go to waste. With no such item the tolerance is 0 and any wound
    // counts.
    const float healTolerance = kToleranceShare * (health ? health->HealthGain() : 0);
    const float armorTolerance = kToleranceShare * (armor ? armor->ArmorGain() : 0);
    const auto kinds = GetItemTypes(inventory, healTolerance, armorTolerance);
    for (int i = 0; i < static_cast<int>(kinds.size()) && i < poolSize; ++i) {
        PlayerItem* item = nullptr;
        switch (kinds[static_cast<std::size_t>(i)]) {
            case ItemGeneralType::Weapon:
                item = GetRandomWeapon(inventory);
                break;
            case ItemGeneralType::Perk:
                item = GetRandomPerk(inventory);
                break;
            case ItemGeneralType::Health:
                item = items.GetRandomHealthItem();
                break;
            case ItemGeneralType::Armor:
                item = items.GetArmorItem();
                break;
            case ItemGeneralType::Money:
                item = items.GetMoneyItem();
                break;
            case ItemGeneralType::WeaponUpgrade: {
                PlayerWeapon* weapon = SecondaryWeapon(inventory);
                // The upgrade is meant for the secondary weapon, and for the default one only when
                // no secondary is carried.
                if (!weapon) weapon = dynamic_cast<PlayerWeapon*>(inventory.GetDefaultWeaponSlot().GetItem());
                if (weapon) item = items.GetWeaponUpgrade(*weapon);
                break;
            }
            default:
                throw std::out_of_range("unknown offer card kind");
        }
        pool.SetItem(i, item);
    }
    return pool;
}

// Fills the cards in order, and the third looks at the first two, so the order of the blocks
// matters. With a heal tolerance of 40, more than 108 missing health puts health on the first
// card, while 60 missing can only bring it to the second.
std::array<ProposalManager::ItemGeneralType, 3> ProposalManager::GetItemTypes(PlayerInventory& inventory,
                                                                              float healTolerance,
                                                                              float armorTolerance) {
    const ItemsCollection& items = *itemCollection;
    const std::vector<PlayerItem*> lastUnlocked = GetLastUnlocked();
    const auto lastUnlockedHolds = [&](auto isKind) {
        for (PlayerItem* item : lastUnlocked)
            if (isKind(item->id)) return true;
        return false;
    };
    // The perk drawn here only proves that one is available. GetShopPool draws again, so the card
    // may show another.
    const bool perkOk = inventory.HasFreePerkSlots() && GetRandomPerk(inventory) != nullptr;
    const PlayerStatsHandler* stats = GameConnector::PlayerStats();
    // Without stats, health and armour count as full but ammunition as empty, so a carried weapon
    // can still qualify for a refill.
    const float missing = stats ? stats->healthMax - stats->health : 0;
    const float armorGap = stats ? stats->armorMax - stats->armor : 0;
    const int ammo = stats ? stats->ammo : 0;

    std::array<ItemGeneralType, 3> kinds{};
    if (missing > kDeepWoundFactor * healTolerance)
        kinds[0] = ItemGeneralType::Health;
    else if (lastUnlockedHolds([&](const std::string& id) { return items.IsPerk(id); }) || perkOk)
        kinds[0] = ItemGeneralType::Perk;
    else
        kinds[0] = ItemGeneralType::Money;

    PlayerWeapon* carried = SecondaryWeapon(inventory);
    // With a maximum of 12, 10 left qualifies for a refill and 11 does not. This comes before
    // health and armour.
    if (carried && WeaponRefillDue() && carried->GetMaxAmmo() - ammo >= kRefillGap) {
        kinds[1] = ItemGeneralType::Weapon;
    } else if (missing > healTolerance) {
        kinds[1] = ItemGeneralType::Health;
    } else if (armorGap > armorTolerance) {
        const float r = Application::Get().random().Value();
        // Money gets the card only if a perk is available, the draw is 0.66 or more and the mode
        // is not Tolvane; otherwise it is armour.
        kinds[1] = (!perkOk || r < kArmorChance || RemoteConfigInitter::gameType() == GameMode::Tolvane)
                       ? ItemGeneralType::Armor
                       : ItemGeneralType::Money;
    } else {
        kinds[1] = ItemGeneralType::Money;
    }

    const AttackerModule* attacker = GameConnector::PlayerAttacker();
    if (attacker && attacker->HasUpgradableWeapon()) {
        if (!inventory.HasWeaponUpgrade())
            kinds[2] = ItemGeneralType::WeaponUpgrade;
        else if (missing > healTolerance || kinds[1] != ItemGeneralType::Armor || kinds[0] == ItemGeneralType::Money)
            kinds[2] = ItemGeneralType::Armor;
        else
            kinds[2] = ItemGeneralType::Money;
    } else {
        int lvl = 0, n = 0;
        // Both arguments are filled by the call, but only n decides: a nonzero n, or a recently
        // unlocked weapon, makes this a weapon card.
        PlayerInventory::GetProposal(lvl, n);
        kinds[2] = (n != 0 || lastUnlockedHolds([&](const std::string& id) { return items.IsWeapon(id); }))
                       ? ItemGeneralType::Weapon
                       : ItemGeneralType::Money;
    }
    return kinds;
}

// Holds at most two items, one per key. Keys that lead to no item are left out, so callers need no
// null check.
std::vector<PlayerItem*> ProposalManager::GetLastUnlocked() {
    std::vector<PlayerItem*> last;
    for (const char* key :
         {ItemsCollection::PREF_LastItemUnlockedForAd, ItemsCollection::PREF_LastItemUnlockedForMoney})
        if (PlayerItem* item = itemCollection->GetItemById(Prefs().GetString(key))) last.push_back(item);
    return last;
}

// Perks already in the inventory are excluded, so the player is not offered one twice.
PlayerPerk* ProposalManager::GetRandomPerk(PlayerInventory& inventory) {
    std::vector<PlayerPerk*> exclude;
    for (const PlayerInventorySlot& slot : inventory.perksSlots)
        if (auto* perk = dynamic_cast<PlayerPerk*>(slot.GetItem())) exclude.push_back(perk);
    return itemCollection->GetRandomPerk(&exclude, true);
}

// The configured first weapon is given out once, ahead of the refill and exclusion rules. The flag
// is written before returning, so a second weapon card in the same pool already goes to the random
// choice. While no first weapon is configured the flag stays unset, and one configured later still
// gets its turn.
PlayerWeapon* ProposalManager::GetRandomWeapon(PlayerInventory& inventory) {
    const std::string& firstWeapon = RemoteConfigInitter::firstWeaponId();
    if (Prefs().GetInt(PREF_FIRST_SHOP_WEAPON, 0) == 0 && !firstWeapon.empty()) {
        Prefs().SetInt(PREF_FIRST_SHOP_WEAPON, 1);
        return itemCollection->GetWeaponById(firstWeapon);
    }
    return _GetRandomWeapon(inventory);
}

PlayerWeapon* ProposalManager::_GetRandomWeapon(PlayerInventory& inventory) {
    const ItemsCollection& items = *itemCollection;
    PlayerWeapon* carried = SecondaryWeapon(inventory);
    // A refill offers the weapon already carried, which the exclusions below would rule out, so
    // this has to come first.
    if (WeaponRefillDue() && carried) return items.GetWeaponById(carried->id);

    auto* defaultWeapon = dynamic_cast<PlayerWeapon*>(inventory.GetDefaultWeaponSlot().GetItem());
    // Gathers what should not be offered: the selected skin's exclusions, the default and carried
    // weapons, and the one named by the previous-weapon preference. Null entries are kept out
    // because the loop below reads each id.
    std::vector<PlayerWeapon*> exclude;
    if (Ref<OutfitsManager> outfits = OutfitsManager::instance())
        if (PlayerSkin* skin = outfits->GetSelectedSkin())
            for (const Ref<PlayerWeapon>& weapon : skin->excludeWeapons)
                if (weapon) exclude.push_back(weapon.get());
    if (defaultWeapon) exclude.push_back(defaultWeapon);
    if (carried) exclude.push_back(carried);
    const std::string previous = Prefs().GetString(PREF_PREV_WEAPON_TAKEN);
    if (!previous.empty()) {
        bool listed = false;
        // Compared by id, so a weapon already in the list is not looked up and added again.
        for (PlayerWeapon* weapon : exclude) listed = listed || weapon->id == previous;
        if (!listed)
            if (PlayerWeapon* weapon = items.GetWeaponById(previous)) exclude.push_back(weapon);
    }
    if (PlayerWeapon* weapon = items.GetRandomWeapon(&exclude, true)) return weapon;

    // If the full list leaves nothing, only the default weapon stays excluded. The carried,
    // previous or skin-excluded weapon may then appear, which is preferred to an empty card.
    std::vector<PlayerWeapon*> retry;
    if (defaultWeapon) retry.push_back(defaultWeapon);
    if (PlayerWeapon* weapon = items.GetRandomWeapon(&retry, true)) return weapon;
    DLog::Error({DLog::Level::Normal, this, {}}, "Something gone wrong!!!");
    return nullptr;
}

// The handler is removed before Close runs, so nothing raised while closing can enter here again
// through this subscription. The unlock keys are cleared last; from then on GetLastUnlocked finds
// no earlier unlock, and each one favours its card only until a screen closes.
void ProposalManager::Screen_OnClose() {
    UIProposalScreen* screen = UIConnector::GetProposalScreen();
    if (screen) screen->OnClose.Remove(closeSubscription);
    PlayerInventory::SaveProposal();
    if (screen) screen->Close();
    Prefs().SetString(ItemsCollection::PREF_LastItemUnlockedForAd, "");
    Prefs().SetString(ItemsCollection::PREF_LastItemUnlockedForMoney, "");
}

void ProposalManager::WeaponAquired(PlayerWeapon* weapon) {
    if (!RemoteConfigInitter::HasButton())
        SingletonTimer::AddTimer(kWeaponRefreshDelay, Callback(*this, [] {
                                     if (CharacterCustomization* look = GameConnector::PlayerCustomization())
                                         look->UpdateWeapons(true);
                                 }));
    PlayerStatsHandler* stats = GameConnector::PlayerStats();
    if (!stats || !weapon) return;
    // Compares the object itself, not its id. The weapon in the secondary slot gains a round on
    // top of the present ammunition; any other weapon resets it.
    if (PlayerInventory::instance() && SecondaryWeapon(*PlayerInventory::instance()) == weapon)
        stats->AddAmmoRound(weapon);
    else
        stats->ResetAmmo(weapon);
}

}  // namespace tf
