#include "flow/services/remote_config_initter.h"

#include "economy/rewards/boss_reward_ad_gold.h"
#include "economy/rewards/boss_reward_proposal.h"
#include "enemies/bosses/boss_base_fsm.h"
#include "enemies/bosses/bosses_balance_data.h"
#include "enemies/fsm/enemy_collection.h"
#include "enemies/fsm/enemy_fsm.h"
#include "enemies/perception/shooting_base_fsm.h"
#include "engine/application.h"
#include "engine/content/content.h"
#include "engine/core/codec.h"
#include "engine/core/per_run.h"
#include "engine/core/type.h"
#include "engine/json/json.h"
#include "player/character/camera_controller.h"
#include "player/character/game_connector.h"
#include "player/inventory/item_cost_data.h"
#include "player/inventory/weapons_ammo_data.h"
#include "player/weapons/attacker_module.h"
#include "player/weapons/weapon_gameplay.h"
#include "sdk/publisher/publisher_sdk.h"

#include <charconv>
#include <exception>
#include <iostream>
#include <ostream>

namespace tf {
namespace {

/// The class-wide values, with the values they hold when the class is first used in a run.
struct RemoteStatics {
    GameMode gameType = GameMode::Default;
    std::string firstWeaponId;
    std::string skinCosts;
    std::string contractRewardCosts;
    std::string itemMoneyAmounts;
    std::string difficultyValues;
    int metaMode = 1;
    int shopPriceMode = 0;
    std::shared_ptr<ItemsCostData> bossRewardProposal;
    std::shared_ptr<BossRewardAdGoldItems> bossRewardAdGoldItems;
    int bossRewardA1_AdGoldCount = 300;
    int bossRewardA1_AdWatchCountMax = 2;
    std::shared_ptr<BossesBalanceData> bossesBalanceData;
    std::shared_ptr<WeaponsAmmoData> weaponsAmmoData;
};

PerRun<RemoteStatics> statics;

constexpr float kUnusedCoefficient = 1;  // the remote coefficients are not applied

template <class N>
void ReadNumber(const std::map<std::string, std::string>& remote, const char* key, N& into) {
    auto found = remote.find(key);
    if (found == remote.end()) return;
    const std::string& text = found->second;
    N value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error == std::errc() && stop == end) into = value;
}

void ReadText(const std::map<std::string, std::string>& remote, const char* key, std::string& into) {
    if (auto found = remote.find(key); found != remote.end()) into = found->second;
}

/// Parses one remote table; text that is not the table is told on `errors`, and nothing changes.
template <class T, class Parse>
void ReplaceFromJson(const std::string& text, const char* key, std::shared_ptr<T>& table, Parse parse,
                     std::ostream& errors) {
    if (text.empty()) return;
    try {
        table = std::make_shared<T>(parse(text));
    } catch (const std::exception& error) {
        errors << "remote setting \"" << key << "\" is not a table the game can read (" << error.what()
               << "); the built-in table stays in force\n";
    }
}

/// For the tables whose readers answer "nothing" rather than throwing.
template <class T, class Parse>
auto OrThrow(Parse parse) {
    return [parse](std::string_view text) -> T {
        if (std::optional<T> table = parse(text)) return std::move(*table);
        throw JsonError("not of the table's form");
    };
}

}  // namespace

TessaryGameConfig TessaryGameConfig::From(const std::map<std::string, std::string>& remote) {
    TessaryGameConfig config;
    ReadNumber(remote, "has_hearing", config.has_hearing);
    ReadNumber(remote, "tolvane", config.tolvane);
    ReadNumber(remote, "has_cones", config.has_cones);
    ReadNumber(remote, "third_person", config.third_person);
    ReadText(remote, "first_weapon", config.first_weapon);
    ReadText(remote, "cost_skins", config.cost_skins);
    ReadText(remote, "reward_by_contracts", config.reward_by_contracts);
    ReadText(remote, "reward_moneyitem", config.reward_moneyitem);
    ReadText(remote, "difficulty_by_contracts", config.difficulty_by_contracts);
    ReadText(remote, "weapons_ammo_data", config.weapons_ammo_data);
    ReadText(remote, "boss_balance_data", config.boss_balance_data);
    ReadNumber(remote, "meta_mode", config.meta_mode);
    ReadText(remote, "boss_reward_proposal_json", config.boss_reward_proposal_json);
    ReadText(remote, "boss_reward_ad_gold_items_json", config.boss_reward_ad_gold_items_json);
    ReadNumber(remote, "boss_reward_a1_ad_watch_count_max", config.boss_reward_a1_ad_watch_count_max);
    ReadNumber(remote, "enemy_fire_delay_coeff", config.enemy_fire_delay_coeff);
    ReadNumber(remote, "enemy_reload_speed_coeff", config.enemy_reload_speed_coeff);
    ReadNumber(remote, "enemy_walk_speed_coeff", config.enemy_walk_speed_coeff);
    ReadNumber(remote, "enemy_engage_speed_coeff", config.enemy_engage_speed_coeff);
    ReadNumber(remote, "enemy_hear_wander_timer_coeff", config.enemy_hear_wander_timer_coeff);
    ReadNumber(remote, "enemy_hear_alert_others_time_coeff", config.enemy_hear_alert_others_time_coeff);
    return config;
}

TessaryGameConfig TessaryGameConfig::Current() {
    if (!Application::Exists()) return {};
    const PublisherSdk* sdk = Application::Get().FindService<PublisherSdk>();
    return sdk ? From(sdk->GameConfig()) : TessaryGameConfig{};
}

void PublisherAppSettings::Describe(Type<PublisherAppSettings>& type) {
    type.Field("appKey", &PublisherAppSettings::appKey).Required();
}

void TessaryApp::init() {
    init(std::cerr);
}

void TessaryApp::init(std::ostream& errors) {
    PublisherSdk* sdk = Application::Get().FindService<PublisherSdk>();
    if (!sdk) return;
    std::string appKey;
    try {
        if (Application::Get().FindService<Content>())
            appKey = Assets::Load<PublisherAppSettings>(kSettingsPath).appKey;
    } catch (const std::exception& error) {
        errors << "the publisher's application key could not be read: " << error.what() << "\n";
    }
    if (appKey.empty()) errors << "the publisher's SDK starts without an application key (" << kSettingsPath << ")\n";
    sdk->Initialize(appKey);
}

void RemoteConfigInitter::Describe(Type<RemoteConfigInitter>& type) {
    type.Field("bossRewardData", &RemoteConfigInitter::bossRewardData);
    type.Field("bossRewardAdGoldInfo", &RemoteConfigInitter::bossRewardAdGoldInfo);
    type.Field("ammoDataSO", &RemoteConfigInitter::ammoDataSO);
    type.Field("bossesBalanceDataSO", &RemoteConfigInitter::bossesBalanceDataSO);
    type.Field("hearingEnabled", &RemoteConfigInitter::hearingEnabled);
    type.Field("hasCones", &RemoteConfigInitter::hasCones);
    type.Field("thirdPerson", &RemoteConfigInitter::thirdPerson);
}

GameMode& RemoteConfigInitter::gameType() {
    return statics->gameType;
}
std::string& RemoteConfigInitter::firstWeaponId() {
    return statics->firstWeaponId;
}
std::string& RemoteConfigInitter::skinCosts() {
    return statics->skinCosts;
}
std::string& RemoteConfigInitter::contractRewardCosts() {
    return statics->contractRewardCosts;
}
std::string& RemoteConfigInitter::itemMoneyAmounts() {
    return statics->itemMoneyAmounts;
}
std::string& RemoteConfigInitter::difficultyValues() {
    return statics->difficultyValues;
}
int& RemoteConfigInitter::metaMode() {
    return statics->metaMode;
}
int& RemoteConfigInitter::shopPriceMode() {
    return statics->shopPriceMode;
}
std::shared_ptr<ItemsCostData>& RemoteConfigInitter::bossRewardProposal() {
    return statics->bossRewardProposal;
}
std::shared_ptr<WeaponsAmmoData>& RemoteConfigInitter::weaponsAmmoData() {
    return statics->weaponsAmmoData;
}
std::shared_ptr<BossRewardAdGoldItems>& RemoteConfigInitter::bossRewardAdGoldItems() {
    return statics->bossRewardAdGoldItems;
}
int& RemoteConfigInitter::bossRewardA1_AdGoldCount() {
    return statics->bossRewardA1_AdGoldCount;
}
int& RemoteConfigInitter::bossRewardA1_AdWatchCountMax() {
    return statics->bossRewardA1_AdWatchCountMax;
}
std::shared_ptr<BossesBalanceData>& RemoteConfigInitter::bossesBalanceData() {
    return statics->bossesBalanceData;
}
float RemoteConfigInitter::enemyFireDelayCoeff() {
    return kUnusedCoefficient;
}
float RemoteConfigInitter::ememyReloadSpeedCoeff() {
    return kUnusedCoefficient;
}
float RemoteConfigInitter::enemyWalkSpeedCoeff() {
    return kUnusedCoefficient;
}
float RemoteConfigInitter::enemyEngageSpeedCoeff() {
    return kUnusedCoefficient;
}
float RemoteConfigInitter::enemyHearWanderTimeCoeff() {
    return kUnusedCoefficient;
}
float RemoteConfigInitter::enemyHearAlertOthersTimeCoeff() {
    return kUnusedCoefficient;
}

void RemoteConfigInitter::SetupGameMode(GameMode mode) {
    statics->gameType = mode;
    if (mode != GameMode::Tolvane && mode != GameMode::Default) return;
    if (!GameConnector::instance()) return;
    if (AttackerModule* attacker = GameConnector::PlayerAttacker()) attacker->SetEndlessAmmo(mode == GameMode::Tolvane);
}

int RemoteConfigInitter::GetGoldByContract(int contractNum) {
    const auto& table = statics->bossRewardAdGoldItems;
    if (!table || table->Items().empty()) return statics->bossRewardA1_AdGoldCount;
    const auto& rows = table->Items();
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        if (contractNum < rows[i].MaxContract) return rows[i].GoldCount;
    return rows.back().GoldCount;
}

void RemoteConfigInitter::ReadConfig(const TessaryGameConfig& config, std::ostream& errors) {
    RemoteStatics& s = *statics;
    s.gameType = GameMode::Tolvane;
    thirdPerson.SetValue(false);
    hasCones.SetValue(false);

    // The built-in tables first; the remote ones below replace them.
    s.bossRewardProposal =
        std::make_shared<ItemsCostData>(bossRewardData ? bossRewardData->itemsCostData : ItemsCostData{});
    s.weaponsAmmoData = std::make_shared<WeaponsAmmoData>(ammoDataSO ? ammoDataSO->weaponsAmmoData : WeaponsAmmoData{});
    s.bossRewardAdGoldItems = bossRewardAdGoldInfo
                                  ? std::make_shared<BossRewardAdGoldItems>(bossRewardAdGoldInfo->Data.items)
                                  : std::make_shared<BossRewardAdGoldItems>();
    s.bossesBalanceData = bossesBalanceDataSO
                              ? std::make_shared<BossesBalanceData>(bossesBalanceDataSO->bossesBalanceData)
                              : std::make_shared<BossesBalanceData>();

    s.bossRewardA1_AdWatchCountMax = config.boss_reward_a1_ad_watch_count_max;
    hasCones.SetValue(config.has_cones == 1);
    s.gameType = config.tolvane == 1 ? GameMode::Tolvane : GameMode::Default;
    hearingEnabled.SetValue(config.has_hearing == 1);
    s.firstWeaponId = config.first_weapon;
    s.skinCosts = config.cost_skins;
    s.contractRewardCosts = config.reward_by_contracts;
    s.itemMoneyAmounts = config.reward_moneyitem;
    s.difficultyValues = config.difficulty_by_contracts;
    s.metaMode = config.meta_mode;

    ReplaceFromJson(config.boss_reward_proposal_json, "boss_reward_proposal_json", s.bossRewardProposal,
                    OrThrow<ItemsCostData>(ItemsCostData::FromJson), errors);
    ReplaceFromJson(config.boss_reward_ad_gold_items_json, "boss_reward_ad_gold_items_json", s.bossRewardAdGoldItems,
                    BossRewardAdGoldItems::FromJson, errors);
    ReplaceFromJson(config.weapons_ammo_data, "weapons_ammo_data", s.weaponsAmmoData,
                    OrThrow<WeaponsAmmoData>(WeaponsAmmoData::FromJson), errors);
    ReplaceFromJson(config.boss_balance_data, "boss_balance_data", s.bossesBalanceData, BossesBalanceData::FromJson,
                    errors);
}

void RemoteConfigInitter::OnCreate() {
    ReadConfig(TessaryGameConfig::Current(), std::cerr);
}

void RemoteConfigInitter::OnStart() {
    SetupGameMode(gameType());
    for (EnemyFSM* enemy : EnemyCollection::AllEnemies()) {
        // A boss keeps its own cone.
        if (dynamic_cast<BossBaseFSM*>(enemy)) continue;
        if (ShootingBaseFSM* shooting = enemy->GetShooting().get()) {
            shooting->ConeActivate(hasCones.Value());
            shooting->SetShowConeAgroed(true);
        }
    }
    if (CameraController2* camera = CameraController2::instance().get()) camera->thirdPerson = thirdPerson.Value();
}

}  // namespace tf
