/*
 * Checks how remote settings replace built-in defaults, and how the publisher side starts and
 * records levels. A RemoteConfigInitter is added first, then ReadConfig takes a record and a
 * stream for errors, and the results are mostly read back through static getters. Simple values
 * and JSON tables fail differently: a bad number silently keeps its default, while a bad table is
 * named in the error stream. The last tests cover the start of the SDK and the level numbers kept
 * in preferences.
 */
#include "economy/rewards/boss_reward_ad_gold.h"
#include "enemies/bosses/bosses_balance_data.h"
#include "engine/prefs/pref_store.h"
#include "flow/services/remote_config_initter.h"
#include "flow/services/tess_wrapper.h"
#include "sdk/publisher/local_publisher_sdk.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tf {
namespace {

class RemoteSettings : public testing::GameTest {
protected:
    // No Step is run, so the defaults and ReadConfig are tested on a component that has only been
    // added.
    RemoteConfigInitter& Initter() { return Make("Services").Add<RemoteConfigInitter>(); }
};

TEST_F(RemoteSettings, AnEmptyRecordGivesTheDefaults) {
    RemoteConfigInitter& initter = Initter();
    EXPECT_EQ(RemoteConfigInitter::gameType(), GameMode::Tolvane);
    EXPECT_EQ(RemoteConfigInitter::metaMode(), 0);
    EXPECT_FALSE(RemoteConfigInitter::HasButton());
    EXPECT_FALSE(RemoteConfigInitter::FiniteAmmo());
    EXPECT_TRUE(initter.hasCones.Value());
    EXPECT_TRUE(initter.hearingEnabled.Value());
    EXPECT_FALSE(initter.thirdPerson.Value());
    EXPECT_EQ(RemoteConfigInitter::contractRewardCosts(), "100,100,110,120,130,140,150,160,170");
    EXPECT_EQ(RemoteConfigInitter::bossRewardA1_AdWatchCountMax(), 1);
    EXPECT_EQ(RemoteConfigInitter::GetGoldByContract(5), 300);
}

TEST_F(RemoteSettings, RemoteKeysReplaceTheDefaultsAndBadNumbersKeepThem) {
    // The values arrive as text. Mode 0 selects GameMode::Default, which brings finite ammunition
    // and automatic reloading, the opposite of the endless default record.
    const TessaryGameConfig config = TessaryGameConfig::From({{"tolvane", "0"},
                                                              {"meta_mode", "3"},
                                                              {"has_cones", "0"},
                                                              {"has_hearing", "yes"},
                                                              {"cost_skins", "10,20"},
                                                              {"enemy_walk_speed_coeff", "2"}});
    RemoteConfigInitter& initter = Initter();
    std::ostringstream errors;
    initter.ReadConfig(config, errors);
    EXPECT_EQ(RemoteConfigInitter::gameType(), GameMode::Default);
    EXPECT_TRUE(RemoteConfigInitter::WeaponAutoReload());
    EXPECT_TRUE(RemoteConfigInitter::FiniteAmmo());
    EXPECT_FALSE(initter.hasCones.Value());
    EXPECT_TRUE(initter.hearingEnabled.Value()) << "a key that is no number keeps its default";
    EXPECT_EQ(RemoteConfigInitter::skinCosts(), "10,20");
    EXPECT_EQ(RemoteConfigInitter::enemyWalkSpeedCoeff(), 1) << "the coefficients are not applied";
    // The unreadable "yes" above was skipped without a message.
    EXPECT_EQ(errors.str(), "");
}

TEST_F(RemoteSettings, RemoteTablesReplaceTheBuiltInOnesUnlessTheyDoNotParse) {
    RemoteConfigInitter& initter = Initter();
    TessaryGameConfig config;
    config.boss_balance_data = R"({"bossBalanceData": [{"damage": 2, "lookTime": 1.5}, {"walkSpeedBase": 3}]})";
    config.boss_reward_ad_gold_items_json =
        R"({"items": [{"MaxContract": 3, "GoldCount": 100}, {"MaxContract": 6, "GoldCount": 200},)"
        R"( {"MaxContract": 9, "GoldCount": 300}]})";
    std::ostringstream errors;
    initter.ReadConfig(config, errors);
    const BossesBalanceData& balance = *RemoteConfigInitter::bossesBalanceData();
    EXPECT_EQ(balance.GetData(0).damage, 2);
    EXPECT_EQ(balance.GetData(0).lookTime, 1.5f);
    EXPECT_EQ(balance.GetData(0).walkSpeedBase, 0) << "a missing key reads as 0";
    EXPECT_EQ(balance.GetData(1).walkSpeedBase, 3);
    // The remote table has two entries, so index 2 is just past the end and throws instead of
    // giving a default entry.
    EXPECT_THROW(balance.GetData(2), std::out_of_range);
    // The limit is exclusive: the first item whose MaxContract is above the contract wins.
    // Contract 2 is below 3 and gives 100, while 3 is not and moves on to the limit of 6, giving
    // 200. Contract 6 falls under 9, and 40, beyond the last limit, keeps the last item's 300.
    for (auto [contract, gold] : {std::pair{2, 100}, {3, 200}, {6, 300}, {40, 300}})
        EXPECT_EQ(RemoteConfigInitter::GetGoldByContract(contract), gold) << "contract " << contract;
    EXPECT_EQ(errors.str(), "");

    // A table that is not JSON, or not of its form, is told and leaves the built-in one (here empty).
    config.boss_balance_data = "{\"bossBalanceData\": [";
    // This text is valid JSON, but a word stands where a number belongs. Together with the cut-off
    // table above it covers both ways a table can be refused.
    config.boss_reward_ad_gold_items_json = R"({"items": [{"MaxContract": "three"}]})";
    initter.ReadConfig(config, errors);
    EXPECT_TRUE(RemoteConfigInitter::bossesBalanceData()->bossBalanceData.empty());
    // The earlier remote table gave 100 for this contract. Getting 300 shows that a refused table
    // brings back the built-in value and does not leave the previous remote one in force.
    EXPECT_EQ(RemoteConfigInitter::GetGoldByContract(2), 300);
    EXPECT_NE(errors.str().find("\"boss_balance_data\""), std::string::npos) << errors.str();
    EXPECT_NE(errors.str().find("\"boss_reward_ad_gold_items_json\""), std::string::npos) << errors.str();
}

TEST_F(RemoteSettings, TheBuiltInGoldTableIsSharedNotCopied) {
    WriteContent("tables/gold.yaml", R"(
        type: BossRewardAdGoldLevelsInfoSO
        Data: {items: [{MaxContract: 2, GoldCount: 50}, {MaxContract: 4, GoldCount: 70}]}
    )");
    SceneObject& services = Spawn(R"(
        name: Services
        components: [{type: RemoteConfigInitter, bossRewardAdGoldInfo: tables/gold}]
    )");
    EXPECT_EQ(RemoteConfigInitter::GetGoldByContract(1), 50);
    // A reference into the component's own table. Changing the first item from 50 to 55 through it
    // must show in the next lookup, which a copy taken at the start would miss.
    auto& info = *services.Get<RemoteConfigInitter>()->bossRewardAdGoldInfo;
    (*info.Data.items)[0].GoldCount = 55;
    EXPECT_EQ(RemoteConfigInitter::GetGoldByContract(1), 55);
}

TEST_F(RemoteSettings, TheStartReadsTheKeyFromTheContentAndStartsTheSdk) {
    // The settings are written before init, which reads the key from them.
    WriteContent("settings/publisher.yaml", "type: PublisherAppSettings\nappKey: abcdefg\n");
    auto& sdk = *app().FindService<PublisherSdk>();
    std::ostringstream errors;
    TessaryApp::init(errors);
    // The local SDK needs kStartFrames frames to start, and one more is stepped before the flag is
    // checked.
    Step(LocalPublisherSdk::kStartFrames + 1);
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(errors.str(), "");
}

TEST_F(RemoteSettings, ALevelIsReportedStartedAndCompletedOnlyTheFirstTime) {
    PrefStore& prefs = app().prefs();
    LevelEventWrapper::TrackLevelStarted(9);
    LevelEventWrapper::TrackLevelCompleted(9, 4);
    EXPECT_EQ(prefs.GetInt(LevelEventWrapper::LVL_STARTED_PATH), 9);
    // Level 5 comes after 9 on purpose: a lower number must not overwrite the stored one. Level 9
    // is then completed again with another second argument, and both stored values remain 9.
    LevelEventWrapper::TrackLevelStarted(5);
    LevelEventWrapper::TrackLevelCompleted(5, 2);
    LevelEventWrapper::TrackLevelCompleted(9, 7);
    EXPECT_EQ(prefs.GetInt(LevelEventWrapper::LVL_STARTED_PATH), 9);
    EXPECT_EQ(prefs.GetInt(LevelEventWrapper::LVL_COMPLETED_PATH), 9);
}

}  // namespace
}  // namespace tf
