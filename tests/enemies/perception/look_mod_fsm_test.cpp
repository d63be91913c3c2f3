/*
 * Drives a guard's looking module through noises, alarms and dead comrades, and checks its state,
 * timer, target position and the mark above its head. A noise leads from turning to watching to
 * walking and back, or straight to turning back for a guard that may not follow. The fixture's
 * machine has an empty Cycle, so the module moves on only when a test calls Act, which pairs one
 * module update with one engine step. Guards must exist before the registry is made, which is why
 * tests that add a guard also add another registry.
 */
#include "enemies/perception/look_mod_fsm.h"

#include "enemies/damage/enemy_ragdoll.h"
#include "enemies/fsm/enemy_collection.h"
#include "enemies/fsm/enemy_fsm.h"
#include "enemies/perception/kills_manager.h"
#include "enemies/perception/shooting_mod_fsm.h"
#include "enemies/senses_fixture.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

#include <memory>

namespace tf {
namespace {

using State = LookModFSM::WanderingState;

// The machine needs a shooting module to link to, and this one does nothing when fired.
class Gun : public ShootingModFSM {
public:
    void Shoot() override {}
};

/// A machine that only holds its modules; the tests drive the wandering module themselves.
class StillFSM : public EnemyFSM {
public:
    // Left empty so that the module is not updated a second time besides the tests' own Act calls.
    void Cycle(float) override {}
};

class LookTest : public testing::SensesTest {
protected:
    void SetUp() override {
        SensesTest::SetUp();
        agent->transform().SetPosition({0, 0, -20});  // far off, out of the way
        Make("Kills").Add<KillsManager>().alertTime = 6;
        guard = &MakeGuard("Guard", {0, 0, 0});
        look = guard->Get<LookModFSM>();
        mark = look->questionMark.get();
        Make("Registry").Add<EnemyCollection>();
        Step();
    }

    SceneObject& MakeGuard(const std::string& name, glm::vec3 at) {
        SceneObject& object = Make(name);
        // Kept inactive until every field and child is in place, so that the components wake with
        // their final settings.
        object.SetActive(false);
        object.transform().SetPosition(at);
        StillFSM& machine = object.Add<StillFSM>();
        Gun& gun = object.Add<Gun>();
        LookModFSM& module = object.Add<LookModFSM>();
        // At 90 degrees a second and a factor of 1, a quarter turn takes one second and a half
        // turn two; the durations in the tests rest on this.
        module.heardRotationSpeed = 90;
        module.heardFirstRotationSpeedK = 1;
        module.heardWatchTime = 0.5f;
        module.heardWaitTime = 0.5f;
        module.hearWanderTime = 3;
        module.timeToAlertOthers = 1;
        module.wallsMask = 1 << kWallLayer;
        SceneObject& markObject = Make(name + " Mark");
        markObject.transform().SetParent(&object.transform(), false);
        markObject.transform().SetLocalPosition({0, 2.3f, 0});
        // The mark starts hidden, so a visible one in a test was switched on by the module.
        markObject.SetActive(false);
        module.questionMark = Ref<SpriteRenderer>(&markObject.Add<SpriteRenderer>());
        module.questionSprite = Ref<Sprite>(question.get());
        module.exclamationSprite = Ref<Sprite>(exclamation.get());
        SceneObject& hips = Make(name + " Hips");
        hips.transform().SetParent(&object.transform(), false);
        hips.transform().SetLocalPosition({0, 1, 0});
        SceneObject& chest = Make(name + " Chest");
        chest.transform().SetParent(&hips.transform(), false);
        chest.transform().SetLocalPosition({0, 0.4f, 0});
        // The two bones stand in for a body: hips 1 above the guard's origin and chest at 1 + 0.4
        // = 1.4.
        EnemyRagdoll& ragdoll = object.Add<EnemyRagdoll>();
        ragdoll.rootBoneRB = Ref<Rigidbody>(&hips.Add<Rigidbody>());
        ragdoll.hitBoneRB = Ref<Rigidbody>(&chest.Add<Rigidbody>());
        object.SetActive(true);
        // The machine reaches its modules through these two base-class links, so both are set by
        // hand here.
        machine._wandering = Ref<WanderingModFSM>(&module);
        machine._shooting = Ref<ShootingBaseFSM>(&gun);
        return object;
    }

    /// Runs the module as its machine does while it is current.
    void Act(float seconds) {
        // Adding a half before the cast rounds to the nearest frame, so 0.55 s gives 33 frames
        // even if the float product falls just under 33.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            look->Act(kFrame);
            Step();
        }
    }
    // Both parts matter: a hidden mark may still hold the sprite of its last use.
    bool MarkShows(const Sprite* sprite) const { return mark->object().activeSelf() && mark->sprite.get() == sprite; }

    // Two separate blank sprites are enough, since the marks are told apart by address.
    std::unique_ptr<Sprite> question = std::make_unique<Sprite>();
    std::unique_ptr<Sprite> exclamation = std::make_unique<Sprite>();
    SceneObject* guard = nullptr;
    LookModFSM* look = nullptr;
    SpriteRenderer* mark = nullptr;
};

TEST_F(LookTest, AGuardHearsOnlyNoisesInRangeWhileItsHearingIsOn) {
    look->hearingRange = 5;
    EXPECT_TRUE(look->CanHear({0, 0, 4.9f}));
    // The range itself is excluded: at 5, a noise 4.9 away is heard and one exactly 5 away is not.
    EXPECT_FALSE(look->CanHear({0, 0, 5}));
    look->canHear = false;
    EXPECT_FALSE(look->CanHear({0, 0, 1}));
    look->Hear({0, 0, 3});
    // Hear applies the hearing test itself, so callers need not ask CanHear first.
    EXPECT_TRUE(look->isFinished()) << "with hearing off a noise starts nothing";
    look->canHear = true;
    look->SetEnabled(false);
    EXPECT_FALSE(look->CanHear({0, 0, 1}));
}

TEST_F(LookTest, ANoiseIsTurnedToWatchedAndWalkedToAndLaterNoisesRedirectOnlyTheWalk) {
    look->Hear({3, 0, 0});  // a quarter turn: one second at 90 degrees a second
    EXPECT_FALSE(look->isFinished());
    EXPECT_EQ(look->State(), State::Rotate);
    EXPECT_TRUE(MarkShows(look->questionSprite.get()));
    Act(0.5f);
    look->Hear({3, 0, 1});
    EXPECT_EQ(look->HeardPos(), glm::vec3(3, 0, 0)) << "while turning only the time is renewed";
    // Half a second had already run off the three, so a value of 3 shows that the second noise
    // restarted the clock.
    EXPECT_NEAR(look->AlertedTimer(), 3, 1e-4f);
    // 1.1 s in all: the one-second turn is done and the half-second watch is still running.
    Act(0.6f);
    EXPECT_EQ(look->State(), State::Watch);
    EXPECT_NEAR(guard->transform().eulerAngles().y, 90, 0.5f);
    // 1.65 s in all, past the end of the watch at about 1.5 s.
    Act(0.55f);
    EXPECT_EQ(look->State(), State::Move);
    look->Hear({-2, 0, 0});
    EXPECT_EQ(look->HeardPos(), glm::vec3(-2, 0, 0)) << "a noise while walking sends it to the new spot";
    EXPECT_EQ(look->State(), State::Rotate);
    EXPECT_TRUE(MarkShows(look->questionSprite.get()));
}

TEST_F(LookTest, AGuardThatOnlyLooksTurnsWatchesAndTurnsBack) {
    look->noFollow = true;
    const glm::vec3 post = guard->transform().position();
    // Straight behind the guard, which makes the turn the full 180 degrees.
    look->Hear({0, 0, -3});
    Act(2.1f);  // a half turn of two seconds
    EXPECT_EQ(look->State(), State::Watch);
    Act(0.55f);
    EXPECT_EQ(look->State(), State::ReturnRotate);
    // Twice the two seconds of the first half turn, which leaves ample time to turn back and
    // finish.
    Act(4.1f);
    EXPECT_TRUE(look->isFinished());
    // Compared exactly, because a guard that may not follow must not move at all.
    EXPECT_EQ(guard->transform().position(), post);
    EXPECT_NEAR(guard->transform().forward().z, 1, 1e-3f) << "back to its old facing";
}

TEST_F(LookTest, AnInvestigationRunsOutOnItsOwnClockAndTheGuardHeadsBack) {
    // Straight ahead, so there is next to nothing to turn and the guard is already watching after
    // 0.1 s.
    look->Hear({0, 0, 2});
    Act(0.1f);
    EXPECT_EQ(look->State(), State::Watch);
    Act(0.5f);
    ASSERT_EQ(look->State(), State::Move);
    // 0.1 + 0.5 + 2.5 = 3.1 s, just over the three seconds of hearWanderTime. The clock runs from
    // the noise, not from the start of the walk.
    Act(2.5f);
    EXPECT_EQ(look->State(), State::Return) << "three seconds after the noise";
    EXPECT_EQ(look->PrevPos(), glm::vec3(0));
}

TEST_F(LookTest, AnAlarmPutsACalmGuardOnAlertWithTheExclamationMark) {
    look->Alert({4, 0, 4}, false);
    EXPECT_TRUE(look->IsAlerted());
    EXPECT_FALSE(look->isFinished());
    // The 6 comes from the kills manager's alertTime, not from the three seconds this guard gives
    // to a noise.
    EXPECT_NEAR(look->AlertedTimer(), 6, 1e-5f) << "for the alarm's length";
    EXPECT_TRUE(MarkShows(look->exclamationSprite.get()));
    look->Interrupt();
    EXPECT_FALSE(look->IsAlerted());
    EXPECT_TRUE(look->isFinished());
    // The state ends at once but the mark takes some frames to disappear, hence the half second of
    // steps.
    Step(30);
    EXPECT_FALSE(mark->object().activeSelf()) << "the mark shrinks away";
}

TEST_F(LookTest, ADeadComradeInViewIsReportedOnceAndNotThroughAWall) {
    SceneObject& other = MakeGuard("Other", {0, 0, 3});
    Make("Registry 2").Add<EnemyCollection>();  // the registry lists the guards found when it wakes
    Step();
    EXPECT_FALSE(look->CheckCorpses()) << "a living comrade is no corpse";
    // Switching the machine off is what makes this guard count as a corpse.
    other.Get<StillFSM>()->SetEnabled(false);

    // Stands halfway between the two guards, across the straight line of sight.
    SceneObject& wall = MakeWall({0, 1, 1.5f}, {3, 3, 0.2f});
    Step();
    EXPECT_FALSE(look->CheckCorpses()) << "hidden behind the wall";
    SceneObject::Destroy(wall);
    Step();

    // A successful check also starts the report: it sets the mark, the position and the alert
    // source, which is why the repeated call below returns false.
    ASSERT_TRUE(look->CheckCorpses());
    EXPECT_TRUE(look->IsAlertSource());
    EXPECT_TRUE(MarkShows(look->exclamationSprite.get()));
    EXPECT_NEAR(look->HeardPos().z, 3, 1e-4f);
    EXPECT_FALSE(look->CheckCorpses()) << "already reporting";

    // It watches for the corpse time, then (in a level without an alarm) walks to the body,
    // which counts as seen from then on.
    Act(1.6f);
    EXPECT_EQ(look->State(), State::Move);
    EXPECT_TRUE(other.Get<LookModFSM>()->BodySeen());
    Act(0.5f);
    EXPECT_EQ(look->State(), State::Move) << "still on its way, not turned back at once";
}

TEST_F(LookTest, ACorpseOutsideTheNarrowerCorpseSightIsNotSeen) {
    // Vision 8 gives a corpse sight of 3.8 and 42.75 degrees.
    SceneObject& far = MakeGuard("Far", {0, 0, 3.95f});
    // About 3.12 away and so near enough, but some 50 degrees to the side. Each of the two bodies
    // thus fails for one reason: this one for its angle, the other for its distance.
    SceneObject& wide = MakeGuard("Wide", {2.4f, 0, 2});
    Make("Registry 2").Add<EnemyCollection>();
    Step();
    far.Get<StillFSM>()->SetEnabled(false);
    wide.Get<StillFSM>()->SetEnabled(false);
    // Asks for visibility alone, since CheckCorpses would change the guard's state on success.
    EXPECT_FALSE(look->IsCorpseVisible(*far.Get<StillFSM>()));
    EXPECT_FALSE(look->IsCorpseVisible(*wide.Get<StillFSM>()));
    far.transform().SetPosition({0, 0, 3.3f});
    Step();
    EXPECT_TRUE(look->IsCorpseVisible(*far.Get<StillFSM>()));
}

TEST(PathLength, SumsTheCornersOfAValidPathOnly) {
    NavMeshPath path;
    // Segments of 3 and 4 give 7, but a path counts only once its status is complete; a single
    // corner has no segment and gives 0.
    path.corners = {{0, 0, 0}, {3, 0, 0}, {3, 0, 4}};
    EXPECT_EQ(WanderingModFSM::GetPathLength(path), 0) << "an invalid path";
    path.status = NavMeshPathStatus::PathComplete;
    EXPECT_FLOAT_EQ(WanderingModFSM::GetPathLength(path), 7);
    path.corners.resize(1);
    EXPECT_EQ(WanderingModFSM::GetPathLength(path), 0);
}

}  // namespace
}  // namespace tf
