/*
 * Checks a turret that sweeps its head, locks on to an agent who enters its circle, and fires
 * after a delay from two barrels in turn. SetUp puts the main state machine and its patrol, aim
 * and shooting modules on one object and wires head, barrels, traces and circle before switching
 * it on. Tests move the agent, switch power or jamming, and learn of shots through Run, which
 * watches the agent's health. Entering and leaving are noticed only when a frame runs, so a test
 * that moves the agent out and in again has to step in between.
 */
#include "enemies/security/turrel_fsm.h"

#include "enemies/security/turrel_states.h"
#include "enemies/senses_fixture.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "flow/world/breakable.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tf {
namespace {

/// A pane that gives way to shots alone and remembers where it was hit.
class Pane : public Breakable {
public:
    void BreakVirtual(glm::vec3 pos, glm::vec3) override { hitAt = pos; }
    // Other causes are refused, so a broken pane proves that a shot reached it.
    bool ShouldBreak(BreakSource source) override { return source == BreakSource::FromShooting; }
    glm::vec3 hitAt{0};
};

/// A turret at the origin whose head's guns point along +z at rest and whose circle of radius 1.5
/// lies still at (0, 0, 3) (no ray places it). The agent starts outside, at (4, 0, -2).
class TurrelTest : public testing::SensesTest {
protected:
    void SetUp() override {
        SensesTest::SetUp();
        // The base fixture puts the agent at (0, 0, 3), the very centre of the circle. Without
        // this move the turret would find the agent inside from its first frame.
        agent->transform().SetPosition(kOutside);
        SceneObject& root = Make("Turret");
        root.SetActive(false);
        turret = &root.Add<TurrelFSM>();
        patrol = &root.Add<TurrelPatrolFSM>();
        aim = &root.Add<AimTargetFSM>();
        shooting = &root.Add<ShootingModuleFSM>();
        head = &SceneObject::Create("Head", root.transform()).transform();
        head->SetLocalPosition({0, 0.8f, 0});
        // The guns point along the head's own +x, and a yaw of 270 turns that axis to the world's
        // +z.
        head->SetLocalEulerAngles({0, 270, 0});
        turret->turrelObject = head;
        SceneObject& circle = SceneObject::Create("Circle", root.transform());
        circle.transform().SetLocalPosition({0, 0.1f, 3});
        turret->visionCircle = &circle.Add<SpriteRenderer>();
        turret->visionCircleRadius = 1.5f;
        // Together with the 0.35 s between shots, this puts the first hit about 0.85 s after the
        // agent enters.
        turret->delayBeforeShoot = 0.5f;
        turret->restoreTurrelRotationDelay = 0.5f;
        patrol->rotationTime = 1;
        patrol->maxAngleRotation = 60;
        // Kept small because Run can count a hit only while there is health left to lose.
        shooting->damage = 0.01f;
        for (const char* side : {"Left", "Right"}) {
            Transform& barrel = SceneObject::Create(side, *head).transform();
            // A barrel rests at +kRecoil on the head's x axis, and a shot throws it back towards
            // -kRecoil, against the line of fire.
            barrel.SetLocalPosition({ShootingModuleFSM::kRecoil, 0, 0});
            (side[0] == 'L' ? shooting->leftDulo : shooting->rightDulo) = &barrel;
            SpriteRenderer& trace = SceneObject::Create("Trace", barrel).Add<SpriteRenderer>();
            // The trace starts fully transparent, so any alpha seen later comes from a shot.
            trace.color = Color(1, 1, 1, 0);
            (side[0] == 'L' ? shooting->trace1 : shooting->trace2) = &trace;
        }
        root.SetActive(true);
        Step();
        // Written as a number rather than read from the head, because the step above may already
        // have begun the sweep.
        startYaw = 270;
    }

    // This is 0.5 from the circle's centre, within its radius of 1.5, and off the z axis so that
    // the head has to turn to face it.
    void Enter() { agent->transform().SetPosition({0.5f, 0, 3}); }
    void Leave() { agent->transform().SetPosition(kOutside); }

    /// Runs `seconds` and gives the game time of each hit on the agent, with the barrel it came from.
    struct Shot {
        double at;
        bool left;
    };
    // A hit is a frame that ends with less health than the one before, so two hits in one frame
    // would count as one; shots 0.35 s apart never come that close. LeftShoot is read in that same
    // frame, while it still tells the barrel that has just fired. The time is the one after the
    // step.
    std::vector<Shot> Run(float seconds) {
        std::vector<Shot> shots;
        const double end = Time::time() + seconds;
        float health = stats->Health();
        while (Time::time() < end) {
            Step();
            if (stats->Health() < health) shots.push_back({Time::time(), shooting->LeftShoot()});
            health = stats->Health();
        }
        return shots;
    }

    static constexpr glm::vec3 kOutside{4, 0, -2};
    TurrelFSM* turret = nullptr;
    TurrelPatrolFSM* patrol = nullptr;
    AimTargetFSM* aim = nullptr;
    ShootingModuleFSM* shooting = nullptr;
    Transform* head = nullptr;
    float startYaw = 0;
};

TEST_F(TurrelTest, ItSweepsUntilTheAgentEntersThenLocksOnAndFiresFromAlternateBarrels) {
    // The yaw runs between 240 and 300 and never crosses 0 or 360, so a plain minimum and maximum
    // are enough.
    float least = 360, most = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        const float yaw = head->localEulerAngles().y;
        least = std::min(least, yaw);
        most = std::max(most, yaw);
    }
    EXPECT_NEAR(least, startYaw - 30, 0.5f) << "half the sweep either way";
    EXPECT_NEAR(most, startYaw + 30, 0.5f);

    Enter();
    const double entered = Time::time();
    // Shots are due at about 0.85, 1.2, 1.55, 1.9 and 2.25 s, five in all; asking for four leaves
    // some slack.
    const std::vector<Shot> shots = Run(2.5f);
    EXPECT_EQ(turret->visionCircle->color, Color::kRed);
    // The head is 0.8 above the agent's position, so a head that only turned and did not pitch
    // down would miss the 0.999 asked for below.
    const glm::vec3 toAgent = glm::normalize(agent->transform().position() - head->position());
    EXPECT_GT(glm::dot(head->TransformDirection({1, 0, 0}), toAgent), 0.999f) << "the guns point at the agent";
    ASSERT_GE(shots.size(), 4u);
    EXPECT_NEAR(shots[0].at - entered, 0.5 + 0.35, 0.04) << "the delay, then one shot's interval";
    for (std::size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i].left, i % 2 == 0) << "shot " << i << " alternates, left first";
        if (i > 0) {
            EXPECT_NEAR(shots[i].at - shots[i - 1].at, 0.35, 0.02);
        }
    }
}

TEST_F(TurrelTest, AShotKicksItsBarrelBackAndLeavesAFadingTrace) {
    Enter();
    // Stops on the frame of the first hit. The limit of two seconds turns a turret that never
    // fires into a failed assertion instead of an endless loop.
    for (int frame = 0; frame < 120 && stats->Health() == stats->healthMax; ++frame) Step();
    ASSERT_LT(stats->Health(), stats->healthMax);
    ASSERT_TRUE(shooting->LeftShoot());
    Transform& left = *shooting->leftDulo;
    float least = left.localPosition().x, brightest = 0;
    // 18 frames are 0.3 s, less than the 0.35 s to the next shot, so whatever moves or lights up
    // here belongs to the left barrel's shot alone.
    for (int frame = 0; frame < 18; ++frame) {
        Step();
        least = std::min(least, left.localPosition().x);
        brightest = std::max(brightest, shooting->trace1->color.a);
    }
    EXPECT_LT(least, -ShootingModuleFSM::kRecoil + 0.05f) << "pulled back";
    EXPECT_GT(brightest, 0.3f) << "the left trace lit";
    EXPECT_EQ(shooting->trace2->color.a, 0) << "the right one did not";
    // By now 0.4 s have passed since the hit and the right barrel may have fired too, so only the
    // left trace is looked at.
    StepSeconds(0.1f);
    EXPECT_LT(shooting->trace1->color.a, 0.05f) << "and faded";
}

TEST_F(TurrelTest, LeavingDuringTheDelayFiresNothingAndTheHeadTurnsBackToWhereItWas) {
    // Lets the sweep carry the head away from its starting angle, so that turning back to where it
    // was differs from turning back to rest.
    StepSeconds(0.3f);
    Enter();
    Step();
    const glm::quat before = head->rotation();  // taken as the agent stepped in
    // Shorter than the 0.5 s delay before the first shot.
    StepSeconds(0.3f);
    Leave();
    Step();
    ASSERT_TRUE(turret->Returning());
    float fired = stats->Health();
    for (int frame = 0; frame < 120 && turret->Returning(); ++frame) Step();
    EXPECT_FALSE(turret->Returning());
    // A quaternion and its negative are the same rotation, hence the absolute value. The bound
    // allows about half a degree.
    EXPECT_GT(std::abs(glm::dot(head->rotation(), before)), 0.99999f);
    EXPECT_TRUE(Run(1).empty());
    EXPECT_EQ(stats->Health(), fired) << "no shot at all";
    EXPECT_EQ(turret->visionCircle->color, Color::kWhite);
    EXPECT_EQ(turret->CurrentActiveFSMs(), std::vector<IFSMState*>{patrol}) << "sweeping again";
}

TEST_F(TurrelTest, AHiddenAgentCrossesUnseenButOnceSeenHidingNoLongerHelps) {
    perks->visible = false;
    Enter();
    // 1.5 s is well beyond the 0.85 s a visible agent would have before the first hit.
    EXPECT_TRUE(Run(1.5f).empty());
    perks->visible = true;
    // One frame in plain view is enough to be seen; the flag is cleared again before any shot
    // could fall.
    Step();
    perks->visible = false;
    EXPECT_FALSE(Run(1.5f).empty()) << "seen while in plain view, it stays tracked inside";
    Leave();
    // The turret needs this frame to notice that the agent has left. Without it the agent would be
    // back inside before the turret looked, and would still be tracked.
    Step();
    Enter();
    EXPECT_TRUE(Run(1.5f).empty()) << "after leaving, hiding works again";
}

TEST_F(TurrelTest, SwitchedOffAndOnWithTheAgentInsideItSweepsUntilTheAgentComesBack) {
    Enter();
    ASSERT_FALSE(Run(1.2f).empty());
    turret->PowerOff();
    EXPECT_FALSE(turret->IsTurrelWork());
    EXPECT_FALSE(turret->visionCircle->object().activeSelf());
    EXPECT_TRUE(turret->CurrentActiveFSMs().empty());
    EXPECT_TRUE(Run(1).empty());
    turret->PowerOn();
    EXPECT_EQ(turret->CurrentActiveFSMs(), std::vector<IFSMState*>{patrol});
    // Locking on takes a new entry. Switching off does not forget that the agent is inside, so
    // switching on finds no change to react to.
    EXPECT_TRUE(Run(1.5f).empty()) << "still counted as inside since before";
    Leave();
    Run(1.5f);
    Enter();
    EXPECT_FALSE(Run(1.5f).empty());
}

TEST_F(TurrelTest, WallsDoNotStopItsShotsButGlassInTheLineBreaks) {
    constexpr int kGlassLayer = 12;
    // The mask selects by bit, so layer 12 is bit 12. The wall below is on the fixture's layer 8
    // and is not part of it.
    shooting->glassMask = 1 << kGlassLayer;
    // The wall stands between turret and agent: at z = 1.2 the line from the head to the agent is
    // about 0.5 high, and the wall reaches from 0 to 1.
    MakeWall({0, 0.5f, 1.2f}, {3, 1, 0.3f});
    SceneObject& glass = Make("Glass");
    glass.SetLayer(kGlassLayer);
    glass.transform().SetPosition({0.25f, 0, 2});
    glass.Add<BoxCollider>().SetSize({3, 2, 0.1f});
    Pane& pane = glass.Add<Pane>();
    Enter();
    EXPECT_GE(Run(1.5f).size(), 2u) << "every shot hits through the wall";
    EXPECT_TRUE(pane.Broken());
    // The pane is centred at z = 2 and 0.1 thick, so the face towards the turret is at 2 - 0.05 =
    // 1.95.
    EXPECT_NEAR(pane.hitAt.z, 1.95f, 0.01f) << "broken where the line of fire meets it";
}

TEST_F(TurrelTest, PowerAndJammingBothHaveToBeOn) {
    struct Case {
        void (TurrelFSM::*off)();
        void (TurrelFSM::*on)();
    };
    // Each pass switches both off and then on again in the order they went off, and the two passes
    // swap the order, so each switch is once the one that is still off.
    for (const Case& c :
         {Case{&TurrelFSM::PowerOff, &TurrelFSM::PowerOn}, Case{&TurrelFSM::JamOff, &TurrelFSM::JamOn}}) {
        (turret->*c.off)();
        // Picks the pair that this pass did not start with, by comparing the member pointers.
        const Case other = c.off == &TurrelFSM::PowerOff ? Case{&TurrelFSM::JamOff, &TurrelFSM::JamOn}
                                                         : Case{&TurrelFSM::PowerOff, &TurrelFSM::PowerOn};
        (turret->*other.off)();
        (turret->*c.on)();
        EXPECT_FALSE(turret->IsTurrelWork()) << "one of the two is still off";
        EXPECT_TRUE(turret->CurrentActiveFSMs().empty());
        (turret->*other.on)();
        EXPECT_TRUE(turret->IsTurrelWork());
        EXPECT_EQ(turret->ActivationState(), 3);
    }
}

}  // namespace
}  // namespace tf
