/*
 * Plays the dev_strike scene and checks that an agent kept running forward kills the guard, and
 * that the body is then thrown along +z. SetUp loads the scene and finds the agent; the test
 * writes the stick and speed variables before each frame, and the scene's own code turns them into
 * the run and the strike.
 */
#include "app/game.h"
#include "enemies/damage/damageable2.h"
#include "engine/render/camera.h"
#include "engine/render/render_fixture.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "framework/variables/variables.h"
#include "player/weapons/attacker_module.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

/// The developer scene of one strike, drawn: the agent runs at a guard from behind with the blade.
class StrikeLook : public testing::RenderTest {
protected:
    void SetUp() override {
        size_ = {540, 960};
        RenderTest::SetUp();
        app::RegisterSubsystems();
        Scenes::Load("dev_strike");
        Step(2);
        agent = Search::Find("Agent");
        ASSERT_NE(agent, nullptr);
        ASSERT_NE(agent->Get<AttackerModule>()->Weapon(), nullptr) << "the look puts the outfit's blade in hand";
    }

    SceneObject* agent = nullptr;
};

TEST_F(StrikeLook, TheAgentRunsInAndThrowsTheGuard) {
    Damageable2* guard = Search::Find("Guard")->Get<Damageable2>();
    auto& stick = Assets::Load<Vector2Variable>("variables/player/stick");
    auto& speed = Assets::Load<FloatVariable>("variables/player/speed");
    int frame = 0;
    // The strike gets at most 120 frames, so a miss ends in the failed check below and not in an
    // endless run.
    for (; frame < 120 && !guard->Died(); ++frame) {
        stick.SetValue({0, 1});  // the finger holds the stick forward
        speed.SetValue(1);
        if (std::getenv("TF_TEST_SHOTS") && frame % 4 == 0)
            Draw();
        else
            Step();
    }
    EXPECT_TRUE(guard->Died()) << "the strike did not land";
    // Measured only once the run-up is over, so the half unit the hips must travel comes from the
    // 30 frames that follow.
    const glm::vec3 before = Search::Find("Guard")->transform().Find("Hips")->position();
    for (int i = 0; i < 30; ++i) {
        stick.SetValue({0, 0});
        speed.SetValue(0);
        if (std::getenv("TF_TEST_SHOTS") && i % 4 == 0)
            Draw();
        else
            Step();
    }
    const glm::vec3 after = Search::Find("Guard")->transform().Find("Hips")->position();
    EXPECT_GT(after.z - before.z, 0.5f) << "the ragdoll flies away from the blade";
}

}  // namespace
}  // namespace tf
