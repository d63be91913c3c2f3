/*
 * Fires a ranged weapon at guards and checks how a burst is timed and spread, which targets its
 * bullets pick, and what rays and chained projectiles hit. Fire calls Attack with separate masks
 * for bodies, walls and glass. The weapon's events fill `launched`, `launchTargets` and `hits`,
 * where a null launch target means a bullet sent along a direction. Projectiles need further
 * frames to arrive, while launches and reservations can be read right after Fire. Tests that loop
 * over cases destroy their guards and registry at the end of a round, so that nothing carries over
 * into the next.
 */
#include "engine/scene/search.h"
#include "player/weapons/ranged_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tf {
namespace {

// Yaw negates x, so a bullet that leaves toward +x has a negative angle: a line through (1.553,
// 5.796) in x and z reads -15 degrees.
class RangedGameplayTest : public testing::RangedTest {
protected:
    /// The yaw of a launched projectile's line, in degrees from +z, counter-clockwise positive.
    static float Yaw(const PlayerProjectile& p) { return glm::degrees(std::atan2(-p.tarDir.x, p.tarDir.z)); }
};

// The hold is 0.33 s plus one pause for each bullet after the first: three bullets 0.1 s apart
// give 0.33 + 2 * 0.1 = 0.53. A single bullet is not automatic even with a pause of 0.5 s, and
// pairs 0.002 and 0.003 s apart fall on opposite sides of the limit.
TEST_F(RangedGameplayTest, AimHoldAndAutomaticFireFollowTheBurst) {
    struct Case {
        int bullets;
        float between;
        float holdTime;
        bool automatic;
    };
    for (const Case& c : {Case{3, 0.1f, 0.53f, true}, Case{3, 0.001f, 0.332f, false}, Case{1, 0.5f, 0.33f, false},
                          Case{2, 0.003f, 0.333f, true}, Case{2, 0.002f, 0.332f, false}}) {
        ranged->bulletsPerShot = c.bullets;
        ranged->timeBetweenShots = c.between;
        EXPECT_NEAR(ranged->GetAttackTime(), c.holdTime, 1e-5f) << c.bullets << " x " << c.between;
        EXPECT_EQ(ranged->IsAutomatic(), c.automatic) << c.bullets << " x " << c.between;
    }
    ranged->shootType = ShootType::Throwable;
    EXPECT_FALSE(ranged->HasInverseKinematics());
}

TEST_F(RangedGameplayTest, AFanSpreadsByIndexOverCountWithTheMiddleBulletStraightAtTheTarget) {
    struct Case {
        int bullets;
        std::vector<float> yaws;  // NAN marks the bullet launched at the target
    };
    // The angle is spread * index / count minus half the spread, so the fan never reaches its far
    // edge: three bullets over 30 degrees give -15, -5 and 5. The bullet at index count / 2,
    // rounded down, goes to the target instead, which replaces the -5.
    for (const Case& c : {Case{3, {-15, NAN, 5}}, Case{4, {-15, -7.5f, NAN, 7.5f}}}) {
        launched.clear();
        launchTargets.clear();
        Guard guard = BodyGuard("Target", {0, 0, 6});
        MakeRegistry();
        Step();
        ranged->shootType = ShootType::Projectile;
        ranged->projectileToShoot = &BulletTemplate();
        ranged->bulletsPerShot = c.bullets;
        ranged->shootSpreadAngle = 30;
        Fire(guard);
        ASSERT_EQ(launched.size(), c.yaws.size()) << "a burst without pauses leaves in one frame";
        for (std::size_t i = 0; i < c.yaws.size(); ++i) {
            // NAN compares unequal to everything, itself included, so the marker has to be found
            // with isnan.
            if (std::isnan(c.yaws[i])) {
                EXPECT_EQ(launchTargets[i], guard.damageable) << "bullet " << i;
                EXPECT_TRUE(registry->IsAlmostKilled(*guard.fsm)) << "a projectile at an enemy reserves it";
            } else {
                EXPECT_EQ(launchTargets[i], nullptr) << "bullet " << i;
                EXPECT_NEAR(Yaw(*launched[i]), c.yaws[i], 0.01f) << "bullet " << i;
            }
        }
        // A leftover guard could draw bullets in the next case, and a second registry would stand
        // beside the new one.
        SceneObject::Destroy(*guard.object);
        SceneObject::Destroy(registry->object());
        Step();
    }
}

TEST_F(RangedGameplayTest, ARandomBurstFiresItsFirstBulletStraightAtTheTargetAndScattersTheRest) {
    Guard guard = BodyGuard("Target", {0, 0, 6});
    MakeRegistry();
    Step();
    ranged->shootType = ShootType::Projectile;
    ranged->projectileToShoot = &BulletTemplate();
    ranged->shootStyle = ShootStyle::Random;
    ranged->bulletsPerShot = 4;
    ranged->shootSpreadAngle = 20;
    Fire(guard);
    ASSERT_EQ(launched.size(), 4u);
    EXPECT_EQ(launchTargets[0], guard.damageable);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(launchTargets[i], nullptr);
        // The scatter is random, so only its bound is checked: half of 20 degrees, plus a little
        // for rounding.
        EXPECT_LE(std::abs(Yaw(*launched[i])), 10.001f) << "within half the spread";
    }
}

TEST_F(RangedGameplayTest, ASpreadBulletTurnsOntoAnotherTargetNearItsLineUnlessItIsReservedOrBehindAWall) {
    struct Case {
        const char* what;
        bool reserve;
        bool wall;
        bool turns;
    };
    for (const Case& c : {Case{"free", false, false, true}, Case{"reserved", true, false, false},
                          Case{"behind a wall", false, true, false}}) {
        launched.clear();
        launchTargets.clear();
        Guard first = BodyGuard("First", {0, 0, 6});
        // On the line of the first bullet of a 3-bullet fan of 30 degrees (-15 degrees); seen from
        // the gun at shot height it lies some 9 degrees below that line.
        Guard second = BodyGuard("Second", {1.553f, 0, 5.796f});
        // Placed halfway to the second guard. It covers x from 0.63 to 0.93, which leaves the
        // straight line to the first guard at x = 0 open.
        if (c.wall) Wall({0.78f, 1, 2.9f}, {0.3f, 3, 0.3f});
        MakeRegistry();
        Step();
        if (c.reserve) registry->AddToAlmostKilled(*second.fsm);
        ranged->shootType = ShootType::Projectile;
        ranged->projectileToShoot = &BulletTemplate();
        ranged->bulletsPerShot = 3;
        ranged->shootSpreadAngle = 30;
        // From a height of 1 over a distance of 6, the second guard's origin lies about 9.5
        // degrees off the bullet's line, within the 12 allowed, so only the reservation or the
        // wall can prevent the turn.
        ranged->autoAimMaxFix = 12;
        Fire(first);
        ASSERT_EQ(launched.size(), 3u) << c.what;
        EXPECT_EQ(launchTargets[0], c.turns ? second.damageable : nullptr) << c.what;
        for (Object* gone : std::vector<Object*>{first.object, second.object, &registry->object()})
            SceneObject::Destroy(*gone);
        // Only one of the cases builds a wall, so the search may find nothing.
        if (SceneObject* wall = Search::Find("Wall")) SceneObject::Destroy(*wall);
        Step();
    }
}

// The far guard stands at 8 although the weapon's attackDistance is 5, so that distance does not
// end a piercing ray. Without piercing, the ray stops at the near guard and never gets to the wall
// at 6.
TEST_F(RangedGameplayTest, ARayHitsTheFirstBodyAndAPiercingOneHitsEveryBodyThroughWalls) {
    for (bool piercing : {false, true}) {
        Guard near = BodyGuard("Near", {0, 0, 4});
        Guard far = BodyGuard("Far", {0, 0, 8});
        Wall({0, 1, 6}, {3, 3, 0.3f});
        MakeRegistry();
        Step();
        ranged->piercingShot = piercing;
        hits.clear();
        Fire(near);
        Step();
        EXPECT_TRUE(near.damageable->Died()) << piercing;
        EXPECT_EQ(far.damageable->Died(), piercing) << "piercing " << piercing;
        EXPECT_EQ(hits.size(), piercing ? 2u : 1u);
        EXPECT_EQ(skin->struck.size(), 1u) << "one muzzle effect per bullet";
        skin->struck.clear();
        for (Object* gone : std::vector<Object*>{near.object, far.object, &registry->object(), Search::Find("Wall")})
            SceneObject::Destroy(*gone);
        Step();
    }
}

// Along z stand a pane at 2, the guard at 4, panes at 6 and 7, the wall at 8 and a pane at 9. The
// ray does not pierce, so the guard takes the hit, yet the pane at 6 still breaks.
TEST_F(RangedGameplayTest, ARayBreaksTheGlassOnItsWayUpToTheWallEvenBeyondItsTarget) {
    Guard guard = BodyGuard("Target", {0, 0, 4});
    testing::CountingGlass& before = Pane(2);
    testing::CountingGlass& beyond = Pane(6);
    testing::CountingGlass& proof = Pane(7, true);
    Wall({0, 1, 8}, {3, 3, 0.3f});
    testing::CountingGlass& behindWall = Pane(9);
    MakeRegistry();
    Step();
    Fire(guard);
    EXPECT_TRUE(guard.damageable->Died());
    EXPECT_EQ(before.breaks, 1);
    EXPECT_EQ(beyond.breaks, 1);
    EXPECT_EQ(proof.breaks, 0) << "shot-proof";
    EXPECT_EQ(behindWall.breaks, 0) << "the wall stops the ray";
}

TEST_F(RangedGameplayTest, ABouncingProjectileChainsToTheNearestFreeTargetsInSightAndKillsThemInTurn) {
    Guard first = BodyGuard("First", {0, 0, 5});
    Guard second = BodyGuard("Second", {3, 0, 5});
    Guard third = BodyGuard("Third", {3, 0, 8});
    Guard tooFar = BodyGuard("TooFar", {3, 0, 15});
    MakeRegistry();
    // Must come before Fire, since the whole chain is chosen and reserved at launch: the
    // reservations are checked below before another frame runs.
    registry->SetBlockedMask(1 << kWalls);
    Step();
    ranged->shootType = ShootType::Projectile;
    // The chain is measured from one target to the next. Second is 3 from First and Third is 3
    // from Second, while Third is about 4.24 from First and could not follow it directly. TooFar
    // is 7 from Third, beyond the distance of 4.
    ranged->projectileToShoot = &BulletTemplate(20, "    bouncesN: 3\n    bounceDistance: 4\n");
    Fire(first);
    ASSERT_EQ(launched.size(), 1u);
    for (Guard* g : {&first, &second, &third}) EXPECT_TRUE(registry->IsAlmostKilled(*g->fsm)) << g->object->name();
    EXPECT_FALSE(registry->IsAlmostKilled(*tooFar.fsm));
    // The way is 5 + 3 + 3 = 11 units, about 0.55 s at speed 20, so the chain has long ended when
    // the results are read.
    StepSeconds(2);
    for (Guard* g : {&first, &second, &third}) EXPECT_TRUE(g->damageable->Died()) << g->object->name();
    EXPECT_FALSE(tooFar.damageable->Died());
    EXPECT_EQ(hits.size(), 3u) << "each strike of the chain reaches the weapon";
}

}  // namespace
}  // namespace tf
