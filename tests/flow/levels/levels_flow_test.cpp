/*
 * Checks the rules that turn a pack number into a pack, a location, a reward and a damage value,
 * mostly without loading a scene. The fixture builds a LevelsFlow in memory with pack 0 as the
 * tutorial and the cycled packs from 1 on, and the tests question it directly. One test puts a
 * LevelManager on top of that flow to see it read, advance and reset the saved position. The
 * remote reward text and the debug damage are shared by the whole program, so a test that sets
 * them can affect those that run after it.
 */
#include "flow/levels/levels_flow.h"
#include "engine/prefs/pref_store.h"
#include "flow/debug/debug_ui.h"
#include "flow/levels/level_manager.h"
#include "flow/levels/level_pack.h"
#include "flow/levels/location_settings.h"
#include "flow/services/remote_config_initter.h"
#include "support/game_fixture.h"

#include <memory>
#include <vector>

namespace tf {
namespace {

/// A flow built in code: one tutorial pack, then cycled locations with the given pack counts;
/// each pack has `levels` levels named "p<pack slot>l<level>".
class FlowTest : public testing::GameTest {
protected:
    // Each entry of `cycled` is one location and its number of packs: {3, 2} gives packs 1 to 3 in
    // the first and 4 and 5 in the second. Scene paths run level0, level1 and so on in every pack
    // alike, so tests tell packs apart by address.
    void Build(std::vector<int> cycled, int levels = 3) {
        auto makePack = [&](int count) {
            // Held by pointer, so that a pack stays where it is when the vector grows and the
            // references already in the flow remain valid.
            auto& pack = *packs_.emplace_back(std::make_unique<LevelPack>());
            for (int i = 0; i < count; ++i) {
                LevelInfo info;
                info.scene.scenePath = "level" + std::to_string(i);
                pack.levelsQueue.push_back(info);
            }
            return Ref<LevelPack>(&pack);
        };
        flow_.tutorLocationPack.location =
            Ref<LocationSettings>(locations_.emplace_back(std::make_unique<LocationSettings>()).get());
        flow_.tutorLocationPack.levels.push_back(makePack(levels));
        for (int count : cycled) {
            LocationPack location;
            location.location =
                Ref<LocationSettings>(locations_.emplace_back(std::make_unique<LocationSettings>()).get());
            for (int i = 0; i < count; ++i) location.levels.push_back(makePack(levels));
            flow_.cycleLocationPacks.push_back(location);
        }
    }
    int LocationOf(int pack) {
        LevelPack* found = nullptr;
        int location = 0;
        flow_.GetPackAndLocation(pack, found, location);
        return location;
    }
    int SlotOf(int pack) {
        int location = 0, slot = 0;
        flow_.GetLocationPackIndex(pack, location, slot);
        return slot;
    }

    // The flow refers to these packs and locations. It is declared after them and is therefore
    // destroyed first.
    std::vector<std::unique_ptr<LevelPack>> packs_;
    std::vector<std::unique_ptr<LocationSettings>> locations_;
    LevelsFlow flow_;
};

TEST_F(FlowTest, PacksCycleAndLocationsFollowTheirOwnRhythmAfterTheFirstCycle) {
    Build({3, 2});
    flow_.lateLocationCycle = 5;
    struct Case {
        int pack, location, slot;
    };
    // Slots follow the pack lists; locations after the first cycle change every five packs.
    for (const Case& c : std::vector<Case>{{0, 0, 0},
                                           {1, 1, 0},
                                           {3, 1, 2},
                                           {4, 2, 0},
                                           {5, 2, 1},
                                           {6, 1, 0},
                                           {7, 1, 1},
                                           {10, 1, 1},
                                           {11, 2, 0},
                                           {15, 2, 1},
                                           {16, 1, 0}}) {
        // Two separate counts. The slot repeats with the five cycled packs: pack 11 is (11 - 1) %
        // 5 = 0, the first slot again. After pack 5 the location no longer follows the lists:
        // packs 6 to 10 are at location 1, 11 to 15 at location 2, and 16 is back at 1. Pack 10 so
        // takes its slot from the second list while it is set in the first location.
        SCOPED_TRACE(::testing::Message() << "pack " << c.pack);
        EXPECT_EQ(LocationOf(c.pack), c.location);
        EXPECT_EQ(SlotOf(c.pack), c.slot);
    }
    EXPECT_EQ(flow_.GetTotalCycledPacksAmount(), 5);
    // The same object, not an equal copy: one full cycle lies between the two.
    EXPECT_EQ(&flow_.GetPack(6), &flow_.GetPack(1));
}

TEST_F(FlowTest, TheRunOfPacksOfOneLocation) {
    Build({3, 2});
    std::vector<LevelPack*> run;
    int index = -1;
    // Pack 2 is the second of the three packs at the first cycled location, so the run is packs 1
    // to 3 and its index 1.
    flow_.GetAllPacksForCurrentLocation(2, run, index);
    EXPECT_EQ(index, 1);
    ASSERT_EQ(run.size(), 3u);
    EXPECT_EQ(run[0], &flow_.GetPack(1));
    flow_.GetAllPacksForCurrentLocation(0, run, index);
    EXPECT_EQ(index, 0);
    // The same vector is passed again, so a size of 1 also shows that the old run is replaced, not
    // added to.
    EXPECT_EQ(run.size(), 1u);
    EXPECT_EQ(flow_.GetNextLocationSettings(0), flow_.cycleLocationPacks[0].Location());
    // Pack 4 is at the last cycled location. What comes next is the first cycled one; the
    // tutorial's does not return.
    EXPECT_EQ(flow_.GetNextLocationSettings(4), flow_.cycleLocationPacks[0].Location());
}

TEST_F(FlowTest, ContractRewardsAndDamageClampAtTheEnd) {
    Build({2});
    flow_.contractsRewardProgression = {100, 100, 110};
    flow_.contractsDamageProgression = {1, 1.5f};
    // Past the end of a list its last entry goes on: contract 7 of three entries pays the 110 of
    // entry 2.
    EXPECT_EQ(flow_.GetContractsReward(7), 110);
    EXPECT_EQ(flow_.GetContractsReward(1), 100);
    EXPECT_FLOAT_EQ(flow_.GetEnemyDamage(9), 1.5f);
    *DebugUI::damage = 4;
    // A debug damage other than 0 takes the place of the list, here 4 instead of 1. The value
    // outlives the test, so it is put back to 0 right after; the check must stay an EXPECT, as a
    // failed ASSERT would leave before that.
    EXPECT_FLOAT_EQ(flow_.GetEnemyDamage(0), 4);
    *DebugUI::damage = 0;
}

TEST_F(FlowTest, TheRemoteRewardListIsTakenOnceAndOnlyWhenItParses) {
    Build({2});
    flow_.contractsRewardProgression = {5, 6};
    RemoteConfigInitter::contractRewardCosts() = "100,x";
    EXPECT_EQ(flow_.GetContractsReward(1), 6) << "a list that does not parse leaves the built-in one";
    // A new flow, so that its first request for a reward meets a text that does parse.
    LevelsFlow second = {};
    second.contractsRewardProgression = {5, 6};
    RemoteConfigInitter::contractRewardCosts() = "100,100,110";
    EXPECT_EQ(second.GetContractsReward(7), 110);
    RemoteConfigInitter::contractRewardCosts() = "1";
    // Entry 0 still comes from the list read before. A text that arrives later in the run changes
    // nothing.
    EXPECT_EQ(second.GetContractsReward(0), 100) << "read once per run";
}

TEST(ContractRewardText, OnlyAWholeListOfWholeNumbersReplacesTheBuiltInOne) {
    const std::vector<int> builtIn{5, 6};
    struct Case {
        const char* text;
        std::vector<int> expected;
    };
    // One bad entry rejects the whole text, so a list is never half replaced. An empty entry, a
    // space, a fraction and a number too large for an int all count as bad; a minus sign does not.
    for (const Case& c : std::vector<Case>{{"100,100,110", {100, 100, 110}},
                                           {"-3", {-3}},
                                           {"", builtIn},
                                           {"100,,110", builtIn},
                                           {"100,abc", builtIn},
                                           {"100 ,110", builtIn},
                                           {"1.5", builtIn},
                                           {"99999999999", builtIn}}) {
        std::vector<int> list = builtIn;
        ParseContractRewards(c.text, list);
        EXPECT_EQ(list, c.expected) << c.text;
    }
}

TEST_F(FlowTest, SavedPositionsOutsideTheFlowLoadTheNearestValidOne) {
    Build({2}, 4);
    struct Case {
        int pack, level, wantPack, wantLevel;
    };
    // Pack and level are clamped separately: with four levels in a pack, level 9 becomes 3 while
    // its pack stays. There is no upper limit on packs here, since cycled ones repeat without end,
    // so pack 40 is kept.
    for (const Case& c : std::vector<Case>{{0, 0, 0, 0}, {-2, 1, 0, 1}, {1, 9, 1, 3}, {2, -1, 2, 0}, {40, 3, 40, 3}}) {
        int pack = c.pack, level = c.level;
        LevelManager::ClampPosition(flow_, pack, level);
        EXPECT_EQ(pack, c.wantPack) << c.pack << "," << c.level;
        EXPECT_EQ(level, c.wantLevel) << c.pack << "," << c.level;
    }
    LevelsFlow tutorialOnly;
    tutorialOnly.tutorLocationPack = flow_.tutorLocationPack;
    // Without cycled packs the tutorial is the only one, and a higher pack falls back to it.
    int pack = 3, level = 0;
    LevelManager::ClampPosition(tutorialOnly, pack, level);
    EXPECT_EQ(pack, 0);
}

TEST_F(FlowTest, TheManagerCountsLevelsShopsAndMovesToTheNextPack) {
    Build({2}, 3);
    flow_.GetPack(1).levelsQueue[1].levelType = LevelType::Shop;
    flow_.GetPack(1).levelsQueue[2].levelType = LevelType::Shop;
    app().prefs().SetInt("G_Current_Pack", 1);
    app().prefs().SetInt("G_Current_Level", 2);
    app().prefs().SetInt("G_Ammo", 7);
    SceneObject& object = Make("Flow");
    // Kept inactive until the flow is assigned, because the manager reads its position on becoming
    // active and needs the flow for that.
    object.SetActive(false);
    LevelManager& manager = object.Add<LevelManager>();
    manager.levelsFlow = Ref<LevelsFlow>(&flow_);
    object.SetActive(true);
    EXPECT_EQ(manager.currentPack, 1);
    EXPECT_FALSE(manager.IsTutorial());
    // Counted from 0 over all packs: three tutorial levels plus the two before this one.
    EXPECT_EQ(manager.GetLevelN(), 5);
    EXPECT_TRUE(manager.IsShop());
    // Also counted from 0: the shop at level 1 comes before this one, so this is number 1.
    EXPECT_EQ(manager.CurrentShopNumber(), 1);
    EXPECT_TRUE(manager.IsLastLevel());

    // Writes the next position to the prefs and leaves the manager's own fields alone. As the pack
    // ends here, the ammunition kept for the run is cleared too.
    manager.SaveIncrementedLevel();
    EXPECT_EQ(manager.currentPack, 1);
    EXPECT_EQ(manager.currentLevel, 2);
    EXPECT_EQ(app().prefs().GetInt("G_Current_Pack"), 2);
    EXPECT_EQ(app().prefs().GetInt("G_Current_Level"), 0);
    EXPECT_FALSE(app().prefs().HasKey("G_Ammo"));

    // Goes back to the start of the pack the manager is playing, which is 1, not of the pack 2
    // that was just saved.
    manager.SaveResettedData();
    EXPECT_EQ(app().prefs().GetInt("G_Current_Pack"), 1);
    EXPECT_EQ(app().prefs().GetInt("G_Current_Level"), 0);
}

TEST(BossNames, RepeatEveryFourteenPacks) {
    // 15 % 14 = 1, so this is the second name of the list; 0 and 13 are its two ends.
    EXPECT_EQ(LevelManager::GetBossName(15), "唐·卡隆");
    EXPECT_EQ(LevelManager::GetBossName(0), "塔可·布瑞托");
    EXPECT_EQ(LevelManager::GetBossName(13), "佩恩中士");
}

}  // namespace
}  // namespace tf
