/*
 * Checks when a guard's gun sees the agent, how long it takes to react, turn and fire, and what
 * happens to its view cone and aim solver meanwhile. The fixture hangs a cone under the guard,
 * gives the agent a bone to aim at and uses a gun that records its shots. Sight is asked directly
 * through hasTarget, while timing is driven by Act, one module update and one engine step per
 * frame of a sixtieth of a second. Interrupt breaks off the aim, and several tests use it to start
 * a second attempt.
 */
#include "enemies/perception/shooting_mod_fsm.h"

#include "enemies/perception/field_of_view.h"
#include "enemies/senses_fixture.h"
#include "engine/animation/aim_ik.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace tf {
namespace {

/// A gun that only counts its shots and when they came.
class CountingGun : public ShootingModFSM {
public:
    // Stores the module's own reaction time, so a test can check both the number of shots and the
    // moment of each.
    void Shoot() override { shots.push_back(ReactTimer()); }
    std::vector<float> shots;
};

class ShootingTest : public testing::SensesTest {
protected:
    void SetUp() override {
        SensesTest::SetUp();
        guard = &Make("Guard");
        guard->SetActive(false);  // woken once its fields are set, as content does
        SceneObject& coneObject = Make("Cone");
        coneObject.transform().SetParent(&guard->transform(), false);
        coneObject.Add<MeshFilter>();
        coneRenderer = &coneObject.Add<MeshRenderer>();
        FieldOfView& fov = coneObject.Add<FieldOfView>();
        fov.viewMeshFilter = coneObject.Get<MeshFilter>();
        SceneObject& chest = Make("Chest");
        chest.transform().SetParent(&agent->transform(), false);
        chest.transform().SetLocalPosition({0, 1.3f, 0});
        Rigidbody& bone = chest.Add<Rigidbody>();
        // Kinematic, so physics does not pull the bone away from the agent it hangs on.
        bone.SetIsKinematic(true);
        stats->hitBone = Ref<Rigidbody>(&bone);
        aimer = &guard->Add<AimIK>();
        // Starts switched off, so a test that finds it enabled knows the gun did it.
        aimer->SetEnabled(false);
        gun = &guard->Add<CountingGun>();
        gun->cone = Ref<FieldOfView>(&fov);
        gun->aimer = Ref<AimIK>(aimer);
        gun->wallsMask = 1 << kWallLayer;
        // Two separate materials, so the tests can tell by address which one the cone wears.
        gun->calm = Ref<Material>(&Material::Create("unlit", gun));
        gun->aggro = Ref<Material>(&Material::Create("unlit", gun));
        guard->SetActive(true);
        Step();
    }
    /// Runs the module as the guard's machine would while it keeps seeing the agent.
    void Act(int frames) {
        for (int i = 0; i < frames; ++i) {
            gun->Act(kFrame);
            Step();
        }
    }
    float Yaw() const { return guard->transform().eulerAngles().y; }

    SceneObject* guard = nullptr;
    CountingGun* gun = nullptr;
    AimIK* aimer = nullptr;
    MeshRenderer* coneRenderer = nullptr;
};

TEST_F(ShootingTest, TheConeSeesOnlyWhatIsInsideItsFlatWedgeAndNotCutByAWall) {
    struct Case {
        const char* what;
        glm::vec3 at;
        bool seen;
    };
    // The wedge reaches 4, rim included, and 22.5 degrees to each side, so 22 is seen and 23 is
    // not. The two height cases are both about 53 degrees off level; only the upward one is
    // refused, which shows that the limit of 40 works in one direction.
    const Case cases[] = {
        {"ahead", {0, 0, 3}, true},
        {"exactly at the radius", {0, 0, 4}, true},
        {"past the radius", {0, 0, 4.05f}, false},
        {"just inside half the angle", {3 * std::sin(glm::radians(22.0f)), 0, 3 * std::cos(glm::radians(22.0f))}, true},
        {"just outside half the angle",
         {3 * std::sin(glm::radians(23.0f)), 0, 3 * std::cos(glm::radians(23.0f))},
         false},
        {"behind", {0, 0, -2}, false},
        {"high above, over 40 degrees up", {0, 2, 1.5f}, false},
        {"well below", {0, -2, 1.5f}, true},
    };
    for (const Case& c : cases) {
        agent->transform().SetPosition(c.at);
        // The agent is moved without a step in between, so hasTarget has to work from the current
        // positions.
        EXPECT_EQ(gun->hasTarget(), c.seen) << c.what;
    }
    agent->transform().SetPosition({0, 0, 3});
    // Halfway to the agent, which would be in plain view at a distance of 3.
    MakeWall({0, 1, 1.5f}, {2, 2, 0.2f});
    Step();
    EXPECT_FALSE(gun->hasTarget()) << "behind a wall";
}

TEST_F(ShootingTest, AHiddenOrDisabledAgentIsUnseenUnlessTheGuardAlreadyAims) {
    EXPECT_TRUE(gun->hasTarget());
    perks->visible = false;
    EXPECT_FALSE(gun->hasTarget()) << "hiding from a calm guard";
    // Puts the gun into its aiming state, in which the agent's hiding no longer counts; Interrupt
    // leaves that state again.
    gun->Init();
    EXPECT_TRUE(gun->hasTarget()) << "an aiming guard keeps seeing it";
    gun->Interrupt();
    EXPECT_FALSE(gun->hasTarget());
    perks->visible = true;
    character->SetEnabled(false);
    EXPECT_FALSE(gun->hasTarget());
}

TEST_F(ShootingTest, TheGuardReactsTurnsAndFiresAfterItsDelayThenAtItsPace) {
    agent->transform().SetPosition({2, 0, 2});
    // The agent at (2, 0, 2) lies at a yaw of 45, so the guard has 35 degrees to turn and an early
    // turn would show.
    guard->transform().SetEulerAngles({0, 10, 0});

    Act(9);  // 0.15 s: still reacting
    EXPECT_NEAR(Yaw(), 10, 1e-3f);
    // The cone changes colour during the reaction time, before the guard turns.
    EXPECT_EQ(coneRenderer->sharedMaterial(), gun->aggro.get());
    Act(2);  // past 0.165 s
    EXPECT_NEAR(Yaw(), 45, 1e-3f) << "turned to face the agent";
    Act(18);  // 29 frames: 0.483 s
    EXPECT_TRUE(gun->shots.empty());
    Act(2);
    ASSERT_EQ(gun->shots.size(), 1u) << "the first shot on the first frame at 0.5 s";
    EXPECT_GE(gun->shots[0], 0.5f - 1e-5f);
    EXPECT_LT(gun->shots[0], 0.5f + kFrame);
    // 35 frames so far: too few for the next shot, which is due six frames or so after the first.
    // By frame 38 it must have come.
    Act(4);
    EXPECT_EQ(gun->shots.size(), 1u);
    Act(3);
    EXPECT_EQ(gun->shots.size(), 2u) << "the next one a tenth of a second on, counted in frames";
}

TEST_F(ShootingTest, EveryShotIsANoiseAtTheShooter) {
    struct Ear : Component {
        void Hear(glm::vec3 at, ITargetable*) { heard.push_back(at); }
        std::vector<glm::vec3> heard;
    };
    Ear& ear = Make("Ear").Add<Ear>();
    noise->AddListener(&ear, &Ear::Hear);
    guard->transform().SetPosition({1, 0, 0});
    agent->transform().SetPosition({1, 0, 3});
    // 32 frames are 0.533 s, after the first shot at 0.5 s and before the second a tenth later, so
    // exactly one noise is due.
    Act(32);
    ASSERT_EQ(gun->shots.size(), 1u);
    ASSERT_EQ(ear.heard.size(), 1u);
    // The guard stands away from the origin, so a noise sent from a default position would be
    // noticed.
    EXPECT_EQ(ear.heard[0], glm::vec3(1, 0, 0));
}

TEST_F(ShootingTest, ADisguisedAgentIsNotFiredAtBeforeItsLongerGraceAndTheConeStaysCalm) {
    perks->Disguised = true;
    Act(50);  // 0.833 s
    EXPECT_TRUE(gun->shots.empty());
    EXPECT_EQ(coneRenderer->sharedMaterial(), gun->calm.get());
    // 52 frames are 0.867 s, so the longer grace ends between 0.833 s and here. An undisguised
    // agent would have been shot at from 0.5 s on.
    Act(2);
    EXPECT_EQ(gun->shots.size(), 1u);
    EXPECT_EQ(coneRenderer->sharedMaterial(), gun->aggro.get());
}

TEST_F(ShootingTest, TheAimSolverTakesOverAfterAMomentUnlessTheAimIsBrokenFirst) {
    Act(20);  // aiming began at 0.165 s
    EXPECT_FALSE(aimer->enabled());
    // 24 frames are 0.4 s, so the solver starts between 0.17 s and 0.24 s after aiming began.
    Act(4);
    EXPECT_TRUE(aimer->enabled());
    EXPECT_EQ(aimer->target(), &stats->hitBone->transform()) << "aimed at the agent's hit bone";

    gun->Interrupt();
    EXPECT_FALSE(aimer->enabled());
    // Just enough frames to pass the reaction time and begin a new aim, whose delayed solver start
    // is still pending when the next Interrupt comes.
    Act(11);
    gun->Interrupt();  // 0.18 s into the new aim
    // Half a second is well past the moment the solver would have started, so a start left pending
    // would show.
    Step(30);
    EXPECT_FALSE(aimer->enabled()) << "a cancelled start never fires";
}

TEST_F(ShootingTest, TheConeHidesAtDeathAndShowsByItsSwitchesOtherwise) {
    EXPECT_TRUE(coneRenderer->enabled());
    gun->showConeAgroed = false;
    // 11 frames are 0.183 s, just past the reaction time, so the guard is now aiming and the
    // switch applies.
    Act(11);
    EXPECT_FALSE(coneRenderer->enabled()) << "hidden while aiming";
    gun->Interrupt();
    EXPECT_TRUE(coneRenderer->enabled());
    EXPECT_EQ(coneRenderer->sharedMaterial(), gun->calm.get());
    gun->ConeActivate(false);
    EXPECT_FALSE(coneRenderer->enabled());
    // Undoes the explicit hiding above and goes back to what the switches say.
    gun->ResetCone();
    EXPECT_TRUE(coneRenderer->enabled());
    // Comes last, because it stands for the guard's death and hides the cone even though the calm
    // guard was showing it.
    gun->Disable();
    EXPECT_FALSE(coneRenderer->enabled());
}

}  // namespace
}  // namespace tf
