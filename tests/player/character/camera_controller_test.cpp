/*
 * Checks the camera rig against a live agent: easing of its distance, following, third-person
 * settings, a lost target and walls that turn see-through. The tests change the rig's fields or
 * move the agent, let frames pass, and read the transforms back with tolerances that allow for
 * smoothing.
 */
#include "player/character/camera_controller.h"

#include "player/character/character.h"
#include "player/character/game_connector.h"
#include "player/player_fixture.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

// Holds plain pointers into the level, which are valid only while that level lives.
class CameraRigTest : public testing::PlayerTest {
protected:
    void SetUp() override {
        // The base set-up and the level come first, and two frames pass before the rig and the
        // player are looked up.
        PlayerTest::SetUp();
        BuildLevel();
        Step(2);
        rig = CameraController2::instance().get();
        ASSERT_NE(rig, nullptr);
        agent = &GameConnector::Player()->transform();
    }
    Transform& arm() { return rig->armTransform.Follow(); }

    CameraController2* rig = nullptr;
    Transform* agent = nullptr;
};

TEST_F(CameraRigTest, ADistanceChangeClosesAFixedShareOfTheGapEachFrame) {
    rig->ChangeCamDistance(0.8f, 0.25f);
    Step();
    // The distance starts at 1 and a quarter of the gap closes per frame: 1 - 0.25 * 0.2 = 0.95,
    // then 0.95 - 0.25 * 0.15 = 0.9125.
    EXPECT_NEAR(rig->curShiftDist, 0.95f, 1e-4f);
    Step();
    EXPECT_NEAR(rig->curShiftDist, 0.9125f, 1e-4f);
    StepSeconds(1);
    EXPECT_NEAR(arm().localScale().x, 0.8f, 0.01f) << "the arm follows within the smoothing time";

    // Without a share the change skips the easing, so the arm is read with no frame in between.
    rig->ChangeCamDistance(1.5f);
    EXPECT_FLOAT_EQ(arm().localScale().x, 1.5f) << "at once";
}

TEST_F(CameraRigTest, FollowsTheAgentAndAfterStrictToAxisXOnlyAlongX) {
    agent->SetPosition({2, 0, 3});
    StepSeconds(2);
    EXPECT_NEAR(rig->transform().position().x, 2, 0.05f);
    EXPECT_NEAR(rig->transform().position().z, 3, 0.05f);

    rig->StrictToAxisX();
    agent->SetPosition({-1, 0, 8});
    StepSeconds(2);
    EXPECT_NEAR(rig->transform().position().x, -1, 0.05f);
    // The agent is now at z 8, but the rig keeps the z 3 it had when the restriction began.
    EXPECT_NEAR(rig->transform().position().z, 3, 0.05f);
}

TEST_F(CameraRigTest, ThirdPersonPlayUsesItsOwnDistanceAndPitch) {
    // Set before StartGame, which takes its target distance from these fields.
    rig->thirdPerson = true;
    rig->thirdPersonShiftDistance = 0.6f;
    rig->thirdPersonAngle = 30;
    rig->StartGame();
    EXPECT_FLOAT_EQ(rig->tarShiftDist, 0.6f);
    StepSeconds(2);
    EXPECT_NEAR(arm().localEulerAngles().x, 30, 0.1f);
    rig->ChangeCamDistance(0.8f, 0.25f);
    rig->ResetCamDistance(0.1f);
    // The reset returns to the third-person 0.6 rather than the usual 1.
    EXPECT_FLOAT_EQ(rig->tarShiftDist, 0.6f);
}

TEST_F(CameraRigTest, WithoutATargetTheRigStaysButTheArmStillTurns) {
    rig->target.Reset();
    const glm::vec3 at = rig->transform().position();
    agent->SetPosition({4, 0, 4});
    // Despite its name, angX turns the arm about the vertical axis, so it is read back from the y
    // angle.
    rig->angX = 45;
    Step(5);
    EXPECT_EQ(rig->transform().position(), at);
    EXPECT_NEAR(arm().localEulerAngles().y, 45, 1e-3f);
}

TEST_F(CameraRigTest, AWallBetweenTheCameraAndTheAgentTurnsSeeThroughForHalfASecond) {
    SceneObject& wall = SpawnInLevel(R"(
        name: Wall
        layer: 10
        position: [0, 3, -2]
        components:
          - {type: BoxCollider, size: [4, 6, 0.3]}
          - {type: SeeThroughObject, shownObj: Solid, hiddenObj: Glass}
        children:
          - {name: Solid}
          - {name: Glass, active: false}
    )");
    // The mask 1024 is 1 << 10, matching the wall's layer 10; with another bit the scanner would
    // pass the wall by.
    SpawnInLevel(
        "name: Scanner\nposition: [0, 6, -6]\ncomponents: [{type: ObstructionScanner, obstructionMask: 1024}]");
    Step(2);
    Transform& glass = *wall.transform().Find("Glass");
    EXPECT_TRUE(glass.object().activeSelf());
    // With the scanner off, nothing renews the effect. The checks at 0.3 and 0.7 seconds bracket
    // the half second it should last.
    Search::Find("Scanner")->SetActive(false);
    StepSeconds(0.3f);
    EXPECT_TRUE(glass.object().activeSelf());
    StepSeconds(0.4f);
    EXPECT_FALSE(glass.object().activeSelf());
}

}  // namespace
}  // namespace tf
