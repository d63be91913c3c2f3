/*
 * Feeds the Back key to a running level and checks which quit dialog answers. By default the game
 * opens its own dialog and stops time until a button is clicked; when the channel settings
 * announce an exit dialog, the game's own stays shut and an event is logged instead. Settings are
 * written to the data folder before the game restarts.
 */
#include "engine/core/time.h"
#include "engine/ui/selectable.h"
#include "flow/services/channel_ads.h"
#include "integration/road_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace tf {
namespace {

const std::string kLevel = testing::RoadLevel(testing::Room(7, 5), "", testing::AgentStart(0, 1));

class BackKeyRoad : public testing::RoadTest {
protected:
    // Press and release each get a frame of their own, so the game sees a complete key stroke and
    // a later press counts as new.
    void PressBack() {
        app().input().FeedKey(Key::Back, true);
        Step();
        app().input().FeedKey(Key::Back, false);
        Step();
    }
    // The search includes inactive objects, since the dialog is usually closed when asked for. It
    // runs afresh on each call, so no reference outlives a level.
    SceneObject& Dialog() {
        QuitScreen* dialog = Search::FindObjectOfType<QuitScreen>(true);
        if (!dialog) throw std::runtime_error("the level has no quit dialog");
        return dialog->object();
    }
};

TEST_F(BackKeyRoad, OpensTheGamesQuitDialogWithTimeStoppedAndStayingPlaysOn) {
    PlayLevel("back", kLevel);
    ASSERT_FALSE(Dialog().activeInHierarchy());
    PressBack();
    EXPECT_TRUE(Dialog().activeInHierarchy());
    EXPECT_EQ(Time::timeScale(), 0);

    Dialog().transform().Find("Panel/Stay")->object().Get<Button>()->Click();
    Step();
    EXPECT_FALSE(Dialog().activeInHierarchy());
    EXPECT_EQ(Time::timeScale(), 1);
    // Movement is the proof that time runs again: half a second of dragging forward must gain over
    // 0.5 units.
    const glm::vec3 before = AgentAt();
    Drag({0, 1}, 0.5f);
    EXPECT_GT(AgentAt().z, before.z + 0.5f) << "play goes on after staying";
    EXPECT_FALSE(app().quitting());

    PressBack();
    Dialog().transform().Find("Panel/Quit")->object().Get<Button>()->Click();
    EXPECT_TRUE(app().quitting());
}

TEST_F(BackKeyRoad, OnAChannelWithItsOwnExitDialogOnlyThatOneOpens) {
    // The stream is a temporary, so the file is written out and closed by the end of this
    // statement, before the restart.
    std::ofstream(options_.dataDir / "services.json") << R"({"channel": {"exitDialog": true}})";
    RestartGame();
    app().prefs().SetInt("firstEnemyDied", 1);
    PlayLevel("back", kLevel);
    // The running time scale is read rather than assumed to be 1; the key must leave it as it was.
    const float playing = Time::timeScale();
    PressBack();
    EXPECT_FALSE(Dialog().activeInHierarchy());
    EXPECT_EQ(Time::timeScale(), playing);
    std::ifstream events(options_.dataDir / "events.jsonl");
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string logged((std::istreambuf_iterator<char>(events)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find("\"OpenExitGame\""), std::string::npos) << "the channel's own dialog opens";
}

}  // namespace
}  // namespace tf
