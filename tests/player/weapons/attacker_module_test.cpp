/*
 * Plays the player's attack loop frame by frame against guards built in code, and checks when an
 * attack starts, when its hit lands and how the body is pulled or slowed meanwhile. SetUp builds
 * the level and a held weapon; a test may then adjust the weapon, the mode or the aimer before Arm
 * adds guards, registry and module and runs the module's first frame. With a guard in range the
 * wind-up is therefore already running when Arm returns, and the waits in the tests count from
 * that moment. Results are read from the skin's pre-attacks, the weapon's recorded hits and the
 * module's pull.
 */
#include "player/weapons/attacker_module.h"

#include "enemies/enemy_fixture.h"
#include "engine/animation/aim_ik.h"
#include "flow/services/remote_config_initter.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"
#include "player/character/player_stats_handler.h"
#include "player/perks/player_perks_handler.h"
#include "player/player_fixture.h"
#include "player/weapons/weapon_gameplay.h"
#include "weapon_doubles.h"

#include <gtest/gtest.h>

#include <vector>

namespace tf {
namespace {

/// A weapon that records its hits, with the first weapon's timing.
class RecordingWeapon : public WeaponGameplay {
public:
    // The waits and distances in the tests are worked out from these values, so changing one
    // shifts the expected results: a hit 0.3 s after the start, ready again at 0.5 s, a pull of
    // length 2.5.
    RecordingWeapon() {
        attackCD = 0.5f;
        attackDelay = 0.3f;
        attackDistance = 0.8f;
        magneticK = 2.5f;
        magneticMaxDist = 3;
    }
    bool IsRanged() const override { return ranged; }
    bool HasInverseKinematics() const override { return aims; }
    // Only notes the target and deals no damage, so a guard stays alive and can be attacked again
    // in the same test.
    void Attack(Damageable2& target, int, int, int) override { hits.push_back(&target); }
    float GetAttackTime() const override { return aims ? 0.2f : 0; }

    bool ranged = false;
    bool aims = false;
    std::vector<Damageable2*> hits;
};

class AttackerModuleTest : public testing::PlayerTest {
protected:
    // Plain pointers into the scene, which owns the objects; they dangle once a guard is
    // destroyed.
    struct Guard {
        SceneObject* object = nullptr;
        EnemyFSM* fsm = nullptr;
        Damageable2* damageable = nullptr;
    };

    void SetUp() override {
        PlayerTest::SetUp();
        // Other tests assign 1 or 2 through this same reference, so the mode is put back before
        // anything is built.
        RemoteConfigInitter::metaMode() = 0;
        BuildLevel();
        Step(2);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // agent.
        ASSERT_NE(GameConnector::Player(), nullptr);
        agent = &GameConnector::Player()->object();
        character = agent->Get<Character>();
        SceneObject& held = Add("Weapon");
        skin = &held.Add<testing::RecordingSkin>();
        weapon = &held.Add<RecordingWeapon>();
    }

    /// Guards at `positions`, then the registry that finds them, then the attack module with the
    /// weapon in hand before its first frame, as the level has them; the body may move.
    std::vector<Guard> Arm(std::vector<glm::vec3> positions, float speed = 5) {
        std::vector<Guard> guards;
        for (glm::vec3 position : positions) {
            Guard guard;
            guard.object = &Add("Guard");
            guard.object->transform().SetPosition(position);
            guard.damageable = &guard.object->Add<Damageable2>();
            guard.fsm = &guard.object->Add<testing::PlainEnemy>();
            guard.object->Add<testing::RecordingMover>();
            guard.object->Add<FSMDisableOnDeath>();
            guards.push_back(guard);
        }
        enemies = &Add("Enemies").Add<EnemyCollection>();
        attacker = &agent->Add<AttackerModule>();
        attacker->wallsMask = 1;
        // A different bit from the walls, so that a combined mask of 5 can be told from walls
        // alone, which is 1.
        attacker->glassMask = 4;
        attacker->aimer = aimer;
        attacker->SetWeapon(weapon, skin);
        character->baseForwardSpeed = speed;
        Step();                       // everything starts, and the module has its first frame
        character->SetEnabled(true);  // as the level start does
        return guards;
    }

    SceneObject& Add(const char* name) { return SceneObject::Create(name, agent->scene()); }

    void Equip() { attacker->SetWeapon(weapon, skin); }
    glm::vec2 Pull() const { return attacker->magnetic.Value(); }

    SceneObject* agent = nullptr;
    AttackerModule* attacker = nullptr;
    Character* character = nullptr;
    EnemyCollection* enemies = nullptr;
    testing::RecordingSkin* skin = nullptr;
    RecordingWeapon* weapon = nullptr;
    AimIK* aimer = nullptr;  // the upper body's aim solver, when a test gives the module one
};

struct StartCase {
    float distance, speed;
    bool starts;
};

class AttackStartTest : public AttackerModuleTest, public ::testing::WithParamInterface<StartCase> {};

// With a wind-up of 0.3 s, a reach of 0.8 and a speed of 5 the limit is 2.3.
TEST_P(AttackStartTest, StartsWhenTheRunInCoversTheGapBeyondReachWithinTheWindUp) {
    const StartCase c = GetParam();
    Arm({{0, 0.01f, c.distance}}, c.speed);
    EXPECT_EQ(skin->preAttacks.size(), c.starts ? 1u : 0u);
}

// The limit is reach plus speed times wind-up, with a case on either side. At speed 5 it is 0.8 +
// 5 * 0.3 = 2.3, between 2.2 and 2.4; standing still it shrinks to the bare reach of 0.8, between
// 0.7 and 1.0.
INSTANTIATE_TEST_SUITE_P(Distances, AttackStartTest,
                         ::testing::Values(StartCase{2.2f, 5, true}, StartCase{2.4f, 5, false},
                                           StartCase{0.7f, 0, true}, StartCase{1.0f, 0, false}));

// The checks fall at about 0.27, 0.32 and 0.47 s. The first two enclose the hit at 0.3 s; the last
// stays under the cooldown of 0.5 s, so no second attack is involved.
TEST_F(AttackerModuleTest, TheHitLandsAfterTheWindUpOnTheEnemyChosenWhenTheAttackBegan) {
    std::vector<Guard> guards = Arm({{0, 0.01f, 2}});
    ASSERT_EQ(skin->preAttacks.size(), 1u);
    EXPECT_NEAR(skin->preAttacks[0].z, 2, 0.02f) << "the unnormalised way from the agent to the enemy";
    EXPECT_TRUE(weapon->hits.empty());
    StepSeconds(0.27f);
    EXPECT_TRUE(weapon->hits.empty()) << "still winding up";
    StepSeconds(0.05f);
    EXPECT_EQ(weapon->hits, (std::vector<Damageable2*>{guards[0].damageable}));
    StepSeconds(0.15f);
    EXPECT_EQ(weapon->hits.size(), 1u) << "one hit per attack";
}

// The solver should be on from 0.15 s, half the wind-up, to 0.5 s, which is the hit at 0.3 s plus
// the attack time of 0.2 s. The checks at about 0.12, 0.20, 0.40 and 0.55 s lie around those two
// edges. The next attack would not raise the aim again before about 0.65 s.
TEST_F(AttackerModuleTest, AnAimingWeaponHoldsTheAimFromHalfTheWindUpUntilAfterTheHit) {
    weapon->aims = true;
    AimIK& aim = agent->Add<AimIK>();
    aimer = &aim;
    Arm({{0, 0.01f, 2}});
    ASSERT_EQ(skin->preAttacks.size(), 1u);
    EXPECT_FALSE(aim.enabled()) << "equipping switches the solver off";
    StepSeconds(0.12f);
    EXPECT_FALSE(aim.enabled());
    StepSeconds(0.08f);
    EXPECT_TRUE(aim.enabled()) << "half the wind-up";
    StepSeconds(0.2f);
    ASSERT_EQ(weapon->hits.size(), 1u);
    EXPECT_TRUE(aim.enabled()) << "held for the weapon's attack time after the hit";
    StepSeconds(0.15f);
    EXPECT_FALSE(aim.enabled());
}

TEST_F(AttackerModuleTest, RaisesThePreHitEventWithTheTarget) {
    std::vector<EnemyFSM*> preHits;
    // The registry exists only after Arm, so the listener misses Arm's own frame. The near guard
    // therefore starts at 2.5, past the limit of 2.3, and comes into range when the agent moves to
    // z = 1, leaving a gap of 1.5.
    std::vector<Guard> guards = Arm({{0, 0.01f, 2.5f}, {0, 0.01f, 9}});
    enemies->AddPreHitListener(*agent, [&](EnemyFSM& enemy) { preHits.push_back(&enemy); });
    EXPECT_TRUE(preHits.empty());
    agent->transform().SetPosition({0, 0.01f, 1});
    Step();
    EXPECT_EQ(preHits, (std::vector<EnemyFSM*>{guards[0].fsm})) << "the nearest";
}

TEST_F(AttackerModuleTest, AWeaponSwapOrAStoppedBodyDropsThePendingHit) {
    Arm({{0, 0.01f, 2}});
    ASSERT_EQ(skin->preAttacks.size(), 1u);
    Equip();                      // the swap cancels the wind-up
    attacker->SetEnabled(false);  // and no further attack starts
    // Longer than the 0.3 s wind-up, so a hit that was still pending would have landed by now.
    StepSeconds(0.5f);
    EXPECT_TRUE(weapon->hits.empty());

    attacker->SetEnabled(true);
    Step();
    ASSERT_EQ(skin->preAttacks.size(), 2u) << "equipping made the weapon ready at once";
    character->SetEnabled(false);  // the agent died or play ended during the wind-up
    StepSeconds(0.5f);
    EXPECT_TRUE(weapon->hits.empty());
}

struct AmmoCase {
    int metaMode;
    bool infinite;
    int left;
};

class AttackAmmoTest : public AttackerModuleTest, public ::testing::WithParamInterface<AmmoCase> {};

TEST_P(AttackAmmoTest, SpendsARoundOnlyWhenAmmunitionIsFiniteAndTheWeaponUsesIt) {
    const AmmoCase c = GetParam();
    RemoteConfigInitter::metaMode() = c.metaMode;
    weapon->infiniteAmmo = c.infinite;
    auto* stats = agent->Get<PlayerStatsHandler>();
    Arm({{0, 0.01f, 2}});
    // The wind-up is already running here, so a drop from 5 to 4 also shows that the round is
    // spent after the attack has begun. In 0.4 s there is time for one hit only.
    stats->ammo = 5;
    StepSeconds(0.4f);
    EXPECT_EQ(weapon->hits.size(), 1u);
    EXPECT_EQ(stats->ammo, c.left);
}

INSTANTIATE_TEST_SUITE_P(Modes, AttackAmmoTest,
                         ::testing::Values(AmmoCase{2, false, 4}, AmmoCase{0, false, 5}, AmmoCase{2, true, 5}));

TEST_F(AttackerModuleTest, AHiddenAgentStartsNoAttackButIsStillPulled) {
    agent->Get<PlayerPerksHandler>()->visible = false;
    Arm({{0, 0.01f, 2}});
    EXPECT_TRUE(skin->preAttacks.empty());
    EXPECT_NEAR(Pull().x, 0, 1e-4f);
    // The pull is a 2D vector whose y is the world's z: a guard straight ahead gives (0, 2.5).
    EXPECT_NEAR(Pull().y, 2.5f, 1e-4f) << "toward the enemy on the ground plane, at the weapon's strength";
}

struct PullCase {
    glm::vec3 at;
    bool pulled;
};

class AttackPullTest : public AttackerModuleTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(AttackPullTest, PullsOnlyWithinItsRangeAndBelowItsHeight) {
    weapon->attackCD = 100;  // never ready, and the pull is only held back after 0.36 s
    Arm({GetParam().at});
    EXPECT_EQ(glm::length(Pull()) > 0, GetParam().pulled);
}

// The range includes its end, so 3 pulls and 3.01 does not. The height limit lies between 1.49 and
// 1.51, and a guard as near as 0.5 gives no pull either.
INSTANTIATE_TEST_SUITE_P(Places, AttackPullTest,
                         ::testing::Values(PullCase{{0, 0.01f, 0.5f}, false}, PullCase{{0, 0.01f, 3}, true},
                                           PullCase{{0, 1.51f, 2}, false}, PullCase{{0, 1.49f, 2}, true},
                                           PullCase{{3.01f, 0.01f, 0}, false}));

TEST_F(AttackerModuleTest, NoPullIsLeftOnceTheWeaponInHandIsGone) {
    weapon->attackCD = 100;
    Arm({{0, 0.01f, 2}});
    ASSERT_GT(glm::length(Pull()), 0);
    // The skin sits on the same object, so `weapon` and `skin` both dangle from here on and only
    // the module may be read.
    SceneObject::Destroy(weapon->object());
    Step(2);
    EXPECT_EQ(Pull(), glm::vec2(0));
}

// Samples at about 0.3, 0.4 and 0.6 s. The pull pauses from 1.2 * 0.3 = 0.36 s until the cooldown
// ends at 0.5 s, so only the middle sample falls into the gap.
TEST_F(AttackerModuleTest, TheRecoveryAfterAStrikeHoldsThePullBack) {
    Arm({{0, 0.01f, 2}});
    ASSERT_EQ(skin->preAttacks.size(), 1u);
    StepSeconds(0.3f);
    EXPECT_GT(glm::length(Pull()), 0) << "up to 1.2 times the wind-up it still pulls";
    StepSeconds(0.1f);
    EXPECT_EQ(Pull(), glm::vec2(0)) << "from 0.36 s to the cooldown it does not";
    StepSeconds(0.2f);
    EXPECT_GT(glm::length(Pull()), 0) << "ready again";
}

TEST_F(AttackerModuleTest, CrawlsWhileReadyAndCloseAndStandsWhileRecovering) {
    // 2.8 lies beyond the starting limit of 2.3 but inside the crawl range of 3, so the module is
    // ready and close without attacking.
    std::vector<Guard> guards = Arm({{0, 0.01f, 2.8f}});
    attacker->crawlRange = 3;
    Step();
    EXPECT_TRUE(character->crawlingNow()) << "ready, and the enemy inside the crawl range";
    EXPECT_TRUE(skin->preAttacks.empty()) << "out of reach at the crawl's speed";
    guards[0].object->transform().SetPosition({0, 0.01f, 1.5f});
    Step();
    ASSERT_EQ(skin->preAttacks.size(), 1u);
    // The attack began in the frame before; this one lets the module act on a weapon that is no
    // longer ready.
    Step();
    EXPECT_FALSE(character->crawlingNow()) << "not ready with an enemy in sight: stand";
}

TEST_F(AttackerModuleTest, GlassBlocksAMeleeWeaponButNotAGun) {
    Arm({});
    EXPECT_EQ(attacker->BlockedMask(), 1 | 4);
    weapon->ranged = true;
    // Puts the changed weapon through SetWeapon again, so the check does not depend on a mask kept
    // from the first equip.
    Equip();
    EXPECT_EQ(attacker->BlockedMask(), 1);
}

TEST_F(AttackerModuleTest, UpgradesAreOfferedForTheWeaponInHandWithoutTheWeaponButton) {
    Arm({});
    // The mode and the upgradable flag change here without a new equip or a frame, so the answer
    // has to come from their current values.
    RemoteConfigInitter::metaMode() = 2;
    EXPECT_FALSE(attacker->HasUpgradableWeapon());
    weapon->upgradable = true;
    EXPECT_TRUE(attacker->HasUpgradableWeapon());
    RemoteConfigInitter::metaMode() = 1;
    EXPECT_FALSE(attacker->HasUpgradableWeapon()) << "with the button, the empty secondary slot decides";
}

}  // namespace
}  // namespace tf
