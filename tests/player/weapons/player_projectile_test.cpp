/*
 * Flies single projectiles, without a gun firing them, and checks what they strike, pass, bounce
 * off or stop at, and when they disappear. Launch clones a template and records each reported hit
 * in `struck`; a test then changes the clone's settings before it calls LaunchAtEnemy for a homing
 * flight or LaunchAtDir for a straight one. A null entry in `struck` stands for a stop at a wall
 * or at glass that does not break. The waits follow from speed times time.
 */
#include "player/weapons/player_projectile.h"

#include "engine/render/renderer.h"
#include "player/weapons/ranged_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace tf {
namespace {

class PlayerProjectileTest : public testing::RangedTest {
protected:
    // Working on a clone leaves the template as it was. The returned projectile is not yet flying,
    // and a test that needs another walls mask sets it after this call.
    PlayerProjectile& Launch(PlayerProjectile& from) {
        PlayerProjectile& p = *SceneObject::Instantiate(from.object()).Get<PlayerProjectile>();
        p.onHit.Add(p, [this](PlayerProjectile*, ITargetable* t) { struck.push_back(t); });
        p.SetWallsMask(1 << kWalls);
        return p;
    }
    std::vector<ITargetable*> struck;
};

// The way is 4 units to the first guard and 4 more to the second, about 0.27 s at speed 30, so
// both strikes fit into the 0.5 s.
TEST_F(PlayerProjectileTest, AHomingProjectileStrikesItsTargetThenMovesOnAlongItsChain) {
    Guard first = BodyGuard("First", {0, 0, 4});
    Guard second = BodyGuard("Second", {4, 0, 4});
    MakeRegistry();
    Step();
    PlayerProjectile& p = Launch(BulletTemplate(30));
    p.LaunchAtEnemy({0, 1, 0}, first.damageable, 10);
    p.SetTargets({first.damageable, second.damageable});
    StepSeconds(0.5f);
    EXPECT_TRUE(first.damageable->Died());
    EXPECT_TRUE(second.damageable->Died());
    EXPECT_EQ(struck, (std::vector<ITargetable*>{first.damageable, second.damageable}));
    EXPECT_FALSE(p.enabled()) << "the last strike of the chain stops it";
    EXPECT_FALSE(p.visualMR->enabled());
}

TEST_F(PlayerProjectileTest, AStraightProjectilePassesItsAntitargetAndDisabledReceiversAndStrikesTheNext) {
    Guard skipped = BodyGuard("Skipped", {0, 0, 3});
    Guard disabled = BodyGuard("Disabled", {0, 0, 5});
    Guard struckGuard = BodyGuard("Struck", {0, 0, 7});
    MakeRegistry();
    Step();
    // Disabled only after the frame in which everything started, so this guard differs from the
    // others in nothing but its receiver. Its collider still stands in the projectile's path.
    disabled.damageable->SetEnabled(false);
    PlayerProjectile& p = Launch(BulletTemplate(20));
    p.LaunchAtDir({0, 1, 0}, {0, 0, 1}, skipped.damageable, 10);
    StepSeconds(0.6f);
    EXPECT_FALSE(skipped.damageable->Died());
    EXPECT_FALSE(disabled.damageable->Died());
    EXPECT_TRUE(struckGuard.damageable->Died());
    EXPECT_EQ(struck, std::vector<ITargetable*>{struckGuard.damageable});
}

TEST_F(PlayerProjectileTest, AWallTurnsABouncingProjectileAndStopsTheNextOneWithAHitOfNone) {
    Wall({0, 1, 2.5f}, {8, 3, 0.3f});
    Step();
    // The extra text continues the PlayerProjectile entry of the template's YAML, so it needs the
    // same four spaces of indent and its own line end.
    PlayerProjectile& p = Launch(BulletTemplate(10, "    wallBounceN: 1\n"));
    p.LaunchAtDir({0, 1, 0}, glm::normalize(glm::vec3(1, 0, 1)), nullptr, 10);
    StepSeconds(0.6f);
    EXPECT_EQ(p.wallBounceN, 0);
    EXPECT_LT(p.tarDir.z, 0) << "reflected off the wall";
    // The wall faces along z, so a reflection flips z and keeps x at about 0.707. A projectile
    // that merely turned back would fail here.
    EXPECT_NEAR(p.tarDir.x, glm::normalize(glm::vec3(1, 0, 1)).x, 1e-4f);
    EXPECT_TRUE(p.enabled()) << "a bounce keeps it flying";
    EXPECT_TRUE(struck.empty());

    PlayerProjectile& q = Launch(BulletTemplate(10));
    q.wallBounceN = 0;
    q.LaunchAtDir({0, 1, 0}, {0, 0, 1}, nullptr, 10);
    StepSeconds(0.6f);
    EXPECT_FALSE(q.enabled());
    // The wall's near face is at 2.5 - 0.15 = 2.35.
    EXPECT_LT(q.transform().position().z, 2.35f) << "it stops before the wall";
    EXPECT_EQ(struck, std::vector<ITargetable*>{nullptr});
}

TEST_F(PlayerProjectileTest, APiercingOneAndABouncingOneThatFindsNoWallOnItsMaskPassThroughTheWall) {
    Wall({0, 1, 2.5f}, {8, 3, 0.3f});
    Step();
    struct Case {
        const char* what;
        bool piercing;
        int bounces;
        int mask;
    };
    // The walls stand on layer 10, so a mask with only bit 3 does not contain them. The unchanged
    // bounce count below shows that no bounce was used up on the way through.
    for (const Case& c : {Case{"piercing", true, 0, 0}, Case{"bouncing, wall not on its mask", false, 1, 1 << 3}}) {
        struck.clear();
        PlayerProjectile& p = Launch(BulletTemplate(10));
        p.SetPiercingShot(c.piercing);
        p.wallBounceN = c.bounces;
        p.SetWallsMask(c.mask);
        p.LaunchAtDir({0, 1, 0}, {0, 0, 1}, nullptr, 10);
        StepSeconds(0.5f);
        EXPECT_TRUE(p.enabled()) << c.what;
        // In 0.5 s at speed 10 it covers about 5 units; the far face of the wall is at 2.65.
        EXPECT_GT(p.transform().position().z, 3) << c.what;
        EXPECT_EQ(p.wallBounceN, c.bounces) << c.what;
        EXPECT_TRUE(struck.empty()) << c.what;
        SceneObject::Destroy(p.object());
    }
}

TEST_F(PlayerProjectileTest, AStraightProjectileEndsWhenItsTimeIsUpEvenWithoutAMainVisual) {
    WriteContent("templates/bare_bullet.yaml", R"(
        components:
          - {type: SphereCollider, isTrigger: true, radius: 0.1}
          - {type: PlayerProjectile, flightSpeed: 5, bulletLifetime: 0.2}
    )");
    PlayerProjectile& p = Launch(*Templates::Get("templates/bare_bullet").Get<PlayerProjectile>());
    // The projectile is destroyed during the wait, so `p` must not be used afterwards; the Ref
    // turns false instead.
    Ref<SceneObject> flying(p.object());
    p.LaunchAtDir({0, 1, 0}, {0, 0, 1}, nullptr, 10);
    StepSeconds(0.5f);
    EXPECT_FALSE(flying) << "with nothing to hide it goes away";
}

TEST_F(PlayerProjectileTest, AProjectileWhoseTargetIsDestroyedFliesStraightOnTheWayItWasGoing) {
    Guard guard = BodyGuard("Gone", {0, 0, 6});
    MakeRegistry();
    Step();
    PlayerProjectile& p = Launch(BulletTemplate(5));
    p.LaunchAtEnemy({0, 1, 0}, guard.damageable, 10);
    Step(3);
    SceneObject::Destroy(*guard.object);
    Step();
    const glm::vec3 before = p.transform().position();
    StepSeconds(0.5f);
    const glm::vec3 moved = p.transform().position() - before;
    // Speed 5 for 0.5 s gives about 2.5 units. The guard stood 6 units away, more than the whole
    // flight covers, so the projectile is still under way.
    EXPECT_GT(moved.z, 2) << "still flying toward where the target was";
    EXPECT_EQ(p.Target(), nullptr);
    EXPECT_TRUE(struck.empty());
}

// The walls mask holds only layer 10 and the panes are on layer 13, so the stop at z = 4 comes
// from the glass itself. Unstopped, the projectile would get to about 6.
TEST_F(PlayerProjectileTest, GlassThatShotsBreakIsBrokenInPassingAndOtherGlassStopsItLikeAWall) {
    testing::CountingGlass& pane = Pane(2);
    testing::CountingGlass& proof = Pane(4, true);
    Step();
    PlayerProjectile& p = Launch(BulletTemplate(10));
    p.LaunchAtDir({0, 1, 0}, {0, 0, 1}, nullptr, 10);
    StepSeconds(0.6f);
    EXPECT_EQ(pane.breaks, 1);
    EXPECT_EQ(proof.breaks, 0);
    EXPECT_FALSE(p.enabled()) << "stopped at the shot-proof pane";
    EXPECT_LT(p.transform().position().z, 4.2f);
    EXPECT_EQ(struck, std::vector<ITargetable*>{nullptr});
}

TEST_F(PlayerProjectileTest, AKnifeSticksInTheStruckBoneAndGoesFiveSecondsLater) {
    Guard guard = BodyGuard("Guard", {0, 0, 4});
    SceneObject& bone = SceneObject::Create("Chest", guard.object->transform());
    bone.SetLayer(9);
    bone.transform().SetLocalPosition({0, 1, 0});
    bone.Add<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    MakeRegistry();
    Step();
    PlayerProjectile& p = Launch(BulletTemplate(20));
    p.stayInWalls = true;
    // The bone is on layer 9 while the guard's body is on layer 8, so this mask picks the bone as
    // the place to stick.
    p.enemyBonesMask = 1 << 9;
    Ref<SceneObject> knife(p.object());
    p.LaunchAtEnemy({0, 1, 0}, guard.damageable, 10);
    StepSeconds(0.5f);
    ASSERT_TRUE(guard.damageable->Died());
    EXPECT_FALSE(p.enabled());
    EXPECT_EQ(p.transform().parent(), &bone.transform()) << "it moves with the bone";
    // The strike comes about 0.2 s after launch, so the knife is due to go at about 5.2 s. The
    // checks fall at 4.8 and 5.3 s.
    StepSeconds(4.3f);
    EXPECT_TRUE(knife);
    StepSeconds(0.5f);
    EXPECT_FALSE(knife);
}

TEST_F(PlayerProjectileTest, ModificationsOverwriteItsStatsAndRefuseAnUnknownOne) {
    PlayerProjectile& p = Launch(BulletTemplate());
    // Each value replaces the old one and is not added to it. 7.5 and 4.5 are exact in binary, so
    // plain equality holds.
    p.ApplyModification(ProjectileModifyType::FlightSpeed, 7.5f);
    p.ApplyModification(ProjectileModifyType::WallBounceN, 2);
    p.ApplyModification(ProjectileModifyType::BouncesN, 3);
    p.ApplyModification(ProjectileModifyType::BounceDistance, 4.5f);
    EXPECT_EQ(p.FlightSpeed(), 7.5f);
    EXPECT_EQ(p.wallBounceN, 2);
    EXPECT_EQ(p.BouncesN(), 3);
    EXPECT_EQ(p.BounceDistance(), 4.5f);
    EXPECT_THROW(p.ApplyModification(static_cast<ProjectileModifyType>(9), 1), std::out_of_range);
}

}  // namespace
}  // namespace tf
