#include "economy/rewards/ui_boss_reward_screen.h"
#include "flow/levels/level_end.h"
#include "flow/levels/level_manager.h"
#include "integration/road_fixture.h"
#include "ui/hud/ui_connector.h"
#include "ui/screens/ui_outfit_screen.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

const std::string kLevel = testing::RoadLevel(R"(
    #######
    #.....#
    #.....#
    #######
)",
                                              "", R"(
    override:
      "Agent": {position: [0, 0, 1]}
)");

/// A level on the game's own rig and interface, ended as a contract's boss level ends.
class BossFinish : public testing::RoadTest {
protected:
    void PlayBossLevel(int money) {
        app().prefs().SetInt("G_Money", money);
        PlayLevel("boss", kLevel);
        // The level stands for the last one of a contract after the tutorial.
        LevelManager::instance()->isTutorial = false;
    }
    static bool Shown(const Component* screen) { return screen && screen->object().activeInHierarchy(); }
};

TEST_F(BossFinish, AnAffordableOutfitIsOfferedBeforeTheRewardAndOnlyThen) {
    struct Case {
        int money;
        bool outfitFirst;
    };
    for (const Case& c : {Case{100000, true}, Case{0, false}}) {
        SCOPED_TRACE(c.money);
        PlayBossLevel(c.money);
        LevelEnd::instance()->SetBossFinish();
        Step(2);
        EXPECT_EQ(Shown(UIConnector::GetOutfitScreen()), c.outfitFirst);
        EXPECT_EQ(Shown(UIConnector::GetBossRewardScreen()), !c.outfitFirst);
        if (!c.outfitFirst) continue;
        UIConnector::GetOutfitScreen()->Close(false);
        Step(2);
        EXPECT_FALSE(Shown(UIConnector::GetOutfitScreen()));
        EXPECT_TRUE(Shown(UIConnector::GetBossRewardScreen())) << "its close leads on to the reward";
    }
}

}  // namespace
}  // namespace tf
