/*
 * Drives a camera whose spot looks for the agent, and checks how time in the spot builds up to an
 * alert, which guards the alert reaches and how the spot moves. SetUp builds guards, lamp and
 * alarm before the camera, then runs one step so that a test starts from a level already in
 * motion. Tests put the agent in or out of the spot, let game time pass and read the camera's
 * timer, flags, colour and list of sent guards. The helpers work on the `camera` member, so a test
 * that builds another camera has to store it there before it adds points or asks for the spot.
 */
#include "enemies/security/alert_camera.h"

#include "enemies/fsm/enemy_collection.h"
#include "enemies/fsm/enemy_fsm.h"
#include "enemies/perception/alert_enabler.h"
#include "enemies/perception/kills_manager.h"
#include "enemies/perception/look_mod_fsm.h"
#include "enemies/senses_fixture.h"
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

// With an empty Cycle a guard does nothing of its own, so it stays at the distance from the camera
// at which the test placed it.
class StillFSM : public EnemyFSM {
public:
    void Cycle(float) override {}
};

/// A camera at the origin whose spot lies still at (0, 0, -3) unless a test gives it a path; one
/// guard stands by the camera and one far off; the level has an alarm with one lamp.
class AlertCameraTest : public testing::SensesTest {
protected:
    void SetUp() override {
        SensesTest::SetUp();
        Make("Kills").Add<KillsManager>().alertTime = 5;
        // The camera's radius is 3: this guard, 1 away, is inside it, and the next, 20 away, is
        // well outside.
        nearGuard = &MakeGuard({1, 0, 0});
        farGuard = &MakeGuard({0, 0, 20});
        lamp = &Make("Lamp").Add<AlertLight>();
        Make("Registry").Add<EnemyCollection>();
        alarm = &Make("Alarm").Add<AlertEnabler>();
        alarm->alertTime = 3;

        camera = &MakeCamera();
        Step();
    }

    // The object is switched off while its parts are added and on again only once they are wired,
    // so the camera is never active with a null spot or path. `glow` is overwritten by each call
    // and belongs to the camera made last.
    AlertCamera& MakeCamera() {
        SceneObject& root = Make("Camera");
        root.SetActive(false);
        AlertCamera& made = root.Add<AlertCamera>();
        made.movePattern = AlertCamera::MovePattern::Points;
        made.alertRadius = 3;
        SceneObject& circle = SceneObject::Create("Circle", root.transform());
        // The distance of 3 from the camera is what the arc test later expects the spot to keep.
        circle.transform().SetLocalPosition({0, 0, -3});
        made.visionCircle = &circle.Add<SpriteRenderer>();
        made.pointsParent = &SceneObject::Create("Path", root.transform()).transform();
        glow = &SceneObject::Create("Glow", root.transform());
        made.glow = glow;
        root.SetActive(true);
        return made;
    }

    // The guard is placed and given both components while inactive, so it becomes active complete
    // and already in position.
    LookModFSM& MakeGuard(glm::vec3 at) {
        SceneObject& guard = Make("Guard");
        guard.SetActive(false);
        guard.transform().SetPosition(at);
        guard.Add<StillFSM>();
        LookModFSM& look = guard.Add<LookModFSM>();
        guard.SetActive(true);
        return look;
    }

    // The position is in world space, and the order of the calls is the order of the points along
    // the path.
    void AddPoint(glm::vec3 at) {
        SceneObject& point = SceneObject::Create("Point", *camera->pointsParent);
        point.transform().SetPosition(at);
    }

    glm::vec3 Spot() const { return camera->visionCircle->transform().position(); }
    // Takes the spot's place at the moment of the call; the agent does not follow a spot that
    // moves on.
    void Enter() { agent->transform().SetPosition(Spot()); }
    void Leave() { agent->transform().SetPosition({0, 0, 10}); }

    LookModFSM* nearGuard = nullptr;
    LookModFSM* farGuard = nullptr;
    AlertLight* lamp = nullptr;
    AlertEnabler* alarm = nullptr;
    AlertCamera* camera = nullptr;
    SceneObject* glow = nullptr;
};

TEST_F(AlertCameraTest, AnAgentInPlainViewRaisesTheAlarmOnceAfterItsDelay) {
    Enter();
    // The alert needs one second inside: 0.9 s falls short of it, and the 0.2 s below brings the
    // total to 1.1 s.
    StepSeconds(0.9f);
    EXPECT_TRUE(camera->Aggroed());
    EXPECT_FALSE(camera->Alerted()) << "not yet a second inside";
    EXPECT_EQ(camera->visionCircle->color, camera->agroColor);
    StepSeconds(0.2f);
    ASSERT_TRUE(camera->Alerted());
    EXPECT_TRUE(farGuard->IsAlerted()) << "the guard out of the camera's radius hears the alarm";
    EXPECT_FALSE(nearGuard->IsAlerted()) << "the near one is sent to the agent instead, not alerted";
    ASSERT_EQ(camera->AlertedEnemies().size(), 1u);
    EXPECT_EQ(camera->AlertedEnemies()[0].get(), nearGuard->object().Get<EnemyFSM>());
    // The alarm rang about 1 s after the agent entered, so at 2.1 s it is some 1.1 s old and its
    // three seconds are still running. The next three seconds take it past its end.
    StepSeconds(1);
    EXPECT_TRUE(lamp->CurActive());

    // Staying on raises nothing more: the alarm ends its three seconds after the first one.
    StepSeconds(3);
    EXPECT_FALSE(lamp->CurActive()) << "one alarm for the whole stay";
    Leave();
    Step();
    EXPECT_EQ(camera->visionCircle->color, Color::kWhite);
}

TEST_F(AlertCameraTest, TimeInsideDrainsTwiceAsFastOutside) {
    Enter();
    StepSeconds(0.8f);
    Leave();
    StepSeconds(0.2f);  // 0.8 gathered, 0.4 lost
    // The tolerance of 0.04 s allows for a frame or two counted on either side of the agent's
    // moves.
    EXPECT_NEAR(camera->AlertTimer(), 0.4f, 0.04f);
    Enter();
    // 0.4 + 0.5 = 0.9 stays under the second. Had the time drained only as fast as it gathers, 0.6
    // would have been left and 0.6 + 0.5 = 1.1 would have raised the alert here.
    StepSeconds(0.5f);
    EXPECT_FALSE(camera->Alerted()) << "0.9 s of net presence is not enough";
    StepSeconds(0.2f);
    EXPECT_TRUE(camera->Alerted());
}

TEST_F(AlertCameraTest, AHiddenOrDisguisedAgentIsNotCounted) {
    for (const bool disguise : {false, true}) {
        SCOPED_TRACE(disguise ? "disguised" : "hiding");
        // Setting both flags from one value isolates each reason: the first pass has an agent who
        // is hidden but not disguised, the second one who is disguised but in plain view.
        perks->visible = disguise;
        perks->Disguised = disguise;
        Enter();
        // Twice the time an alert needs, so a timer still at exactly 0 shows that nothing was
        // gathered at all.
        StepSeconds(2);
        EXPECT_FALSE(camera->Aggroed());
        EXPECT_EQ(camera->AlertTimer(), 0);
    }
    EXPECT_FALSE(farGuard->IsAlerted());
}

TEST_F(AlertCameraTest, WithoutAnAlarmOnlyTheGuardsNearTheCameraAreSent) {
    // The alarm object stays in the level but is marked as having no alert, so the far guard and
    // the lamp must hear nothing while the near guard is still sent.
    alarm->hasAlert = false;
    Enter();
    StepSeconds(1.5f);
    ASSERT_TRUE(camera->Alerted());
    EXPECT_EQ(camera->AlertedEnemies().size(), 1u);
    EXPECT_FALSE(farGuard->IsAlerted());
    StepSeconds(1);
    EXPECT_FALSE(lamp->CurActive());
}

TEST_F(AlertCameraTest, AJammedCameraHidesItsSpotAndSeesNothing) {
    // JamOff is the call that puts the camera out of action, and JamOn the one that brings it
    // back.
    camera->JamOff();
    EXPECT_FALSE(camera->Active());
    EXPECT_FALSE(camera->visionCircle->object().activeSelf());
    EXPECT_FALSE(glow->activeSelf());
    Enter();
    StepSeconds(2);
    EXPECT_FALSE(camera->Alerted());
    camera->JamOn();
    EXPECT_TRUE(camera->visionCircle->object().activeSelf());
    EXPECT_TRUE(glow->activeSelf());
    // The agent has stood in the spot all along, so counting resumes without a new entry, and 1.1
    // s is just over the second it needs.
    StepSeconds(1.1f);
    EXPECT_TRUE(camera->Alerted());
}

TEST_F(AlertCameraTest, TheSpotWalksItsPath) {
    struct Case {
        AlertCamera::MovePattern pattern;
        int points;
        std::vector<int> visits;  // the points reached, in order
    };
    // Points turns round at the last point and walks back, while PointsCycled goes from the last
    // straight to the first.
    const std::vector<Case> cases = {
        {AlertCamera::MovePattern::Points, 1, {}},
        {AlertCamera::MovePattern::Points, 3, {0, 1, 2, 1, 0, 1}},
        {AlertCamera::MovePattern::PointsCycled, 3, {0, 1, 2, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.points << " points, pattern " << static_cast<int>(c.pattern));
        // Each case gets its own camera, whose path is still empty. The points are added after its
        // first step, so the camera has to take up a path that appears while it runs.
        camera = &MakeCamera();
        Step();
        camera->movePattern = c.pattern;
        camera->moveSpeed = 4;
        const glm::vec3 start = Spot();
        // Not in a line, so that a leg from the last point back to the first passes no other.
        for (int i = 0; i < c.points; ++i) AddPoint({-2.0f + 2.0f * static_cast<float>(i), 0, i == 1 ? -6.0f : -4.0f});
        std::vector<int> visits;
        for (int frame = 0; frame < 6 * 60; ++frame) {
            Step();
            for (int i = 0; i < c.points; ++i) {
                const glm::vec3 at = camera->pointsParent->GetChild(static_cast<std::size_t>(i)).position();
                // At speed 4 the spot moves about 0.07 a frame, so it cannot jump over a circle of
                // radius 0.15. It may spend several frames within one, hence a point is noted only
                // when it differs from the last one noted.
                if (glm::length(glm::vec2(Spot().x - at.x, Spot().z - at.z)) < 0.15f &&
                    (visits.empty() || visits.back() != i))
                    visits.push_back(i);
            }
            EXPECT_NEAR(Spot().y, start.y, 1e-4f);
        }
        if (c.points < 2) {
            EXPECT_EQ(Spot(), start) << "a path of one point does not move the spot";
        } else {
            // Six seconds allow more visits than are listed, so the extra ones are cut off. A list
            // that is too short is not padded and still fails the comparison.
            visits.resize(std::min(visits.size(), c.visits.size()));
            EXPECT_EQ(visits, c.visits);
        }
    }
}

TEST_F(AlertCameraTest, TheArcSwingsAboutTheCameraAndTheCameraLooksAtItsSpot) {
    SceneObject& model = SceneObject::Create("Model", camera->transform());
    model.transform().SetLocalPosition({0, 2, 0});
    camera->cameraObject = &model.transform();
    camera->movePattern = AlertCamera::MovePattern::Arc;
    camera->arcAngle = 60;
    camera->arcPeriod = 1;
    // Zero is the middle of the swing, so starting both extremes there cannot hide how far the
    // spot really goes.
    float leftmost = 0, rightmost = 0;
    // Two seconds, twice the arc's period, so that the spot reaches both ends.
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        const glm::vec3 spot = Spot();
        EXPECT_NEAR(glm::length(glm::vec2(spot.x, spot.z)), 3, 1e-3f) << "the spot keeps its distance";
        leftmost = std::min(leftmost, spot.x);
        rightmost = std::max(rightmost, spot.x);
        const glm::vec3 look = glm::normalize(spot - model.transform().position());
        // The model hangs 2 above the camera's origin, so facing the spot takes a downward tilt as
        // well as a turn. A dot product of 0.999 allows an error of about 2.6 degrees.
        EXPECT_GT(glm::dot(model.transform().forward(), look), 0.999f);
    }
    // Half of 60 degrees either way at a distance of 3.
    EXPECT_NEAR(rightmost, 3 * std::sin(glm::radians(30.0f)), 0.05f);
    // 3 * sin(30°) = 1.5 to either side.
    EXPECT_NEAR(leftmost, -3 * std::sin(glm::radians(30.0f)), 0.05f);
}

}  // namespace
}  // namespace tf
