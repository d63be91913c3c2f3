/*
 * Plays the showcase scene in two ways. The first fixture steps through it without drawing and
 * checks the order of the stages and where the agent ends up. The second draws it at several
 * screen sizes and checks a pixel where the agent should be. Both register the showcase types
 * before the scene is loaded.
 */
#include "app/showcase/showcase_director.h"
#include "engine/animation/ragdoll.h"
#include "engine/render/camera.h"
#include "engine/render/render_fixture.h"
#include "engine/render/render_service.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "support/app_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace tf {
namespace {

/// The showcase scene, run without a window.
class ShowcaseScene : public testing::AppTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, so the options are complete when the application is made from
        // them.
        options_.contentDir = TF_GAME_CONTENT;
        AppTest::SetUp();
        app::RegisterShowcaseTypes();
    }
};

TEST_F(ShowcaseScene, PlaysItsWholeSequenceAndTheAgentFallsAndLiesStill) {
    Scenes::Load("showcase");
    Step(2);
    SceneObject* director = Search::Find("Director");
    SceneObject* agent = Search::Find("Agent");
    ASSERT_TRUE(director && agent);
    const app::ShowcaseDirector& play = *director->Get<app::ShowcaseDirector>();
    Ragdoll& ragdoll = *agent->Get<Ragdoll>();
    using Stage = app::ShowcaseDirector::Stage;
    std::vector<Stage> seen;
    // Allows 720 steps, twelve seconds at 60 a second, and ends early once seven stages are noted.
    // A stage is noted only when it differs from the last one, so a long stage counts once, while
    // a skipped or repeated one makes the list differ from the expected one.
    for (int frame = 0; frame < 60 * 12 && seen.size() < 7; ++frame) {
        Step();
        if (seen.empty() || seen.back() != play.stage()) seen.push_back(play.stage());
    }
    const std::vector<Stage> expected{Stage::Waiting,  Stage::Running, Stage::Aiming, Stage::Firing,
                                      Stage::Answered, Stage::Falling, Stage::Resting};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(ragdoll.atRest());
    // It ran round the wall to its spot before it fell there.
    EXPECT_NEAR(agent->transform().position().x, 1.7f, 0.3f);
    EXPECT_NEAR(agent->transform().position().z, 7.1f, 0.3f);
    // The position above tells where the agent is, not how it lies. A root bone under 0.5 shows
    // that the body is down.
    EXPECT_LT(ragdoll.rootBone()->position().y, 0.5f);
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

/// The showcase drawn at the three shapes of phone screen that the interface supports.
class ShowcaseLook : public testing::RenderTest, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    void SetUp() override {
        // The size must be known before the base SetUp prepares the drawing.
        size_ = GetParam();
        RenderTest::SetUp();
        app::RegisterShowcaseTypes();
        Scenes::Load("showcase");
        Step();
    }

    /// Runs on, drawing only the interface, until the sequence reaches `stage`.
    void RunUntil(app::ShowcaseDirector::Stage stage) {
        const app::ShowcaseDirector& play = *Search::FindObjectOfType<app::ShowcaseDirector>();
        Camera& camera = *Camera::main();
        camera.SetEnabled(false);
        // Gives up after 900 steps without reporting it, so a stage that is never reached shows
        // only in the caller's checks. If the stage is already on, no step is run.
        for (int frame = 0; frame < 60 * 15 && play.stage() != stage; ++frame) Step();
        camera.SetEnabled(true);
    }
};

TEST_P(ShowcaseLook, TheAgentStaysInViewAboveThePanel) {
    using Stage = app::ShowcaseDirector::Stage;
    RunUntil(Stage::Firing);
    const Image image = Draw();
    const Transform& agent = Search::Find("Agent")->transform();
    const glm::vec3 chest = Camera::main()->WorldToScreenPoint(agent.position() + glm::vec3(0, 0.95f, 0));
    ASSERT_GT(chest.x, 0);
    ASSERT_LT(chest.x, size_.x);
    // Screen points count y from the bottom and image rows count from the top, hence the flip: at
    // a height of 960, a y of 600 is read from row 359.
    const glm::ivec4 pixel = testing::Pixel(image, static_cast<int>(chest.x), size_.y - 1 - static_cast<int>(chest.y));
    // The agent is expected to be dark, so a bright pixel at its chest means that something else
    // was drawn there.
    EXPECT_LT(testing::Brightness(pixel), 90.0f) << "the agent is hidden or not drawn";

    // Waiting and Running come after Resting here, so the strip relies on the sequence starting
    // over. The extra steps move past the first frame of a stage, 12 being a fifth of a second
    // into the fall.
    if (std::getenv("TF_TEST_SHOTS")) {
        // A strip through the sequence, for a person to judge.
        for (Stage stage : {Stage::Answered, Stage::Falling, Stage::Resting, Stage::Waiting, Stage::Running}) {
            RunUntil(stage);
            if (stage == Stage::Falling) Step(12);
            if (stage == Stage::Running) Step(40);
            Draw();
        }
    }
}

// The last argument names each case by its size, such as 540x960, using only characters that
// GoogleTest accepts in a name.
INSTANTIATE_TEST_SUITE_P(Shapes, ShowcaseLook,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(540, 1260), glm::ivec2(720, 960)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
}  // namespace tf
