#pragma once

#include "engine/content/asset.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "framework/variables/variable_reference.h"

#include <iosfwd>
#include <map>
#include <memory>
#include <string>

namespace tf {

class BossesBalanceDataSO;
class BossRewardAdGoldLevelsInfoSO;
class BossRewardAdGoldItems;
class BossRewardProposalSO;
class WeaponAmmoDataSO;
struct BossesBalanceData;
struct ItemsCostData;
struct WeaponsAmmoData;

/// How the agent's weapons spend ammunition: `Tolvane` attacks spend none.
enum class GameMode : int { Default = 0, Tolvane = 1 };

/// The remote game settings as the game reads them, each field under its remote key. A key the
/// publisher did not send, or sent as something other than its type, keeps the default here.
struct TessaryGameConfig {
    int has_hearing = 1;
    int tolvane = 1;
    int has_cones = 1;
    int third_person = 0;
    std::string first_weapon;
    std::string cost_skins;
    std::string reward_by_contracts = "100,100,110,120,130,140,150,160,170";
    std::string reward_moneyitem;
    std::string difficulty_by_contracts;
    std::string weapons_ammo_data;
    std::string boss_balance_data;
    int meta_mode = 0;
    std::string boss_reward_proposal_json;
    std::string boss_reward_ad_gold_items_json;
    int boss_reward_a1_ad_watch_count_max = 1;
    float enemy_fire_delay_coeff = 1;
    float enemy_reload_speed_coeff = 1;
    float enemy_walk_speed_coeff = 1;
    float enemy_engage_speed_coeff = 1;
    float enemy_hear_wander_timer_coeff = 1;
    float enemy_hear_alert_others_time_coeff = 1;

    /// Fills a record from the remote settings, remote key -> text.
    static TessaryGameConfig From(const std::map<std::string, std::string>& remote);
    /// The record of the application's publisher SDK as it stands now; defaults without one.
    static TessaryGameConfig Current();
};

/// The game's build settings for the publisher's SDK, a content asset (settings/publisher).
class PublisherAppSettings : public Asset {
public:
    static void Describe(Type<PublisherAppSettings>& type);

    std::string appKey;  // the application key the SDK is started with
};

/// Starts the publisher's SDK once, as the application loads, with the game's application key.
class TessaryApp {
public:
    static constexpr const char* kSettingsPath = "settings/publisher";
    /// Place names of the SDK's own defaults; the game names its places itself.
    static constexpr const char* INTERSTITIAL_PLACE = "ad_interstitial";
    static constexpr const char* REWARDED_PLACE = "ad_rewarded";

    /// Reads the application key from the content and starts the SDK with it. A missing key is
    /// told on `errors`, and the SDK is started without one.
    static void init();
    static void init(std::ostream& errors);
};

/// Copies the remote game settings into the class-wide values the game reads, each time a level
/// loads, and applies the game mode, the cone switch and the camera mode to the level when it starts.
class RemoteConfigInitter : public Component {
public:
    static void Describe(Type<RemoteConfigInitter>& type);

    /// Meta mode 1: the secondary weapon is switched by a button of the HUD.
    static bool HasButton() { return metaMode() == 1; }
    /// Meta mode 3: ammunition is refilled at level start.
    static bool WeaponAutoReload() { return metaMode() == 3; }
    /// Meta modes 1, 2 and 3: weapons spend ammunition.
    static bool FiniteAmmo() { return metaMode() >= 1 && metaMode() <= 3; }

    static GameMode& gameType();
    static std::string& firstWeaponId();
    static std::string& skinCosts();
    static std::string& contractRewardCosts();
    static std::string& itemMoneyAmounts();
    static std::string& difficultyValues();
    static int& metaMode();
    static int& shopPriceMode();
    /// The boss reward prices in force; none before the first level loads.
    static std::shared_ptr<ItemsCostData>& bossRewardProposal();
    static std::shared_ptr<BossRewardAdGoldItems>& bossRewardAdGoldItems();
    static int& bossRewardA1_AdGoldCount();
    static int& bossRewardA1_AdWatchCountMax();
    static std::shared_ptr<BossesBalanceData>& bossesBalanceData();
    /// The magazine sizes in force; none before the first level loads.
    static std::shared_ptr<WeaponsAmmoData>& weaponsAmmoData();
    static float enemyFireDelayCoeff();
    static float ememyReloadSpeedCoeff();
    static float enemyWalkSpeedCoeff();
    static float enemyEngageSpeedCoeff();
    static float enemyHearWanderTimeCoeff();
    static float enemyHearAlertOthersTimeCoeff();

    /// Sets the game mode and, through it, whether the agent's attacks spend ammunition.
    static void SetupGameMode(GameMode mode);
    /// The advertisement gold for a contract number, by the table in force; 300 with no table.
    static int GetGoldByContract(int contractNum);

    /// Copies `config` into the class-wide values (what waking does with the SDK's record).
    void ReadConfig(const TessaryGameConfig& config, std::ostream& errors);

    Ref<BossRewardProposalSO> bossRewardData;
    Ref<BossRewardAdGoldLevelsInfoSO> bossRewardAdGoldInfo;
    Ref<WeaponAmmoDataSO> ammoDataSO;
    Ref<BossesBalanceDataSO> bossesBalanceDataSO;
    BooleanReference hearingEnabled;
    BooleanReference hasCones;
    BooleanReference thirdPerson;

protected:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace tf
