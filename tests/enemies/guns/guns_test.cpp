/*
 * Fires the different guns directly through Shoot and checks the bullets, damage and broken glass
 * that result. GunsTest writes a small bullet template, puts the agent 5 units ahead and offers
 * MakeGun for a gun that has already started; tests whose settings are read at start build their
 * guard by hand instead. Projectile guns are judged by the live bullets in the scene, which are
 * counted, measured and followed, while the rifle has no bullet and acts within the call. Bullets
 * need frames to fly, so those tests step until the bullet disables itself.
 */
#include "enemies/bosses/balance_id_handler.h"
#include "enemies/bosses/bosses_balance_data.h"
#include "enemies/guns/bullet_guns.h"
#include "enemies/guns/bullet_projectile.h"
#include "enemies/guns/gun_shot.h"
#include "enemies/guns/projectile_shoot_mod_fsm.h"
#include "enemies/guns/rifle_shoot_mod_fsm.h"
#include "enemies/perception/field_of_view.h"
#include "enemies/senses_fixture.h"
#include "engine/content/templates.h"
#include "engine/physics/physics.h"
#include "engine/scene/search.h"
#include "flow/services/remote_config_initter.h"
#include "flow/world/breakable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tf {
namespace {

// The fan runs from -45 to 45 with count - 1 equal gaps: four bullets give gaps of 90 / 3 = 30
// degrees. A single bullet has no gap to divide by, so it is a case of its own and goes straight.
TEST(FanAngle, SpreadsEvenlyFromLeftToRightAndSendsALoneBulletStraight) {
    struct Case {
        int count;
        std::vector<float> angles;
    };
    const Case cases[] = {
        {4, {-45, -15, 15, 45}},
        {2, {-45, 45}},
        {3, {-45, 0, 45}},
        {1, {0}},
    };
    for (const Case& c : cases)
        for (int i = 0; i < c.count; ++i)
            EXPECT_FLOAT_EQ(gun_shot::FanAngle(i, c.count, 45), c.angles[static_cast<std::size_t>(i)])
                << c.count << " bullets, bullet " << i;
    const glm::vec3 right = gun_shot::Turned({0, 0, 1}, 90);
    EXPECT_NEAR(right.x, 1, 1e-6f) << "a positive turn goes to the right";
}

class GunsTest : public testing::SensesTest {
protected:
    static constexpr int kBulletLayer = 11;
    static constexpr int kGlassLayer = 12;

    void SetUp() override {
        SensesTest::SetUp();
        // Bullets that leave together must not stop each other; the game's layers keep them apart.
        Physics::IgnoreLayerCollision(kBulletLayer, kBulletLayer);
        // The layer written in this text must stay equal to kBulletLayer, or the rule above would
        // not cover these bullets. A damageMask of -1 has every bit set, so it leaves out no
        // layer.
        WriteContent("templates/test_bullet.yaml", R"(
            layer: 11
            components:
              - {type: SphereCollider, isTrigger: true, radius: 0.1}
              - {type: BulletProjectile, speed: 10, damageMask: -1}
        )");
        bullet = Templates::Get("templates/test_bullet").Get<Projectile>();
        agent->transform().SetPosition({0, 0, 5});
    }
    // The guard sleeps while it is put together, and has started by the time this returns. Fields
    // set by the caller afterwards, such as the bullet template, must be ones the gun reads when
    // it fires, not when it starts.
    template <class Gun>
    Gun& MakeGun() {
        SceneObject& guard = Make("Guard");
        guard.SetActive(false);
        guard.Add<CapsuleCollider>();
        Gun& gun = guard.Add<Gun>();
        guard.SetActive(true);
        Step();
        return gun;
    }
    // Leaves out objects that are asleep, so only bullets in play are counted. The callers do not
    // depend on the order of the result.
    static std::vector<BulletProjectile*> Bullets() {
        std::vector<BulletProjectile*> found;
        for (BulletProjectile* each : Search::FindObjectsOfType<BulletProjectile>())
            if (!each->object().asleep()) found.push_back(each);
        return found;
    }
    // Yaw in degrees, 0 along +z and 90 along +x, the same direction of turn as gun_shot::Turned.
    static float YawOf(const BulletProjectile& shot) {
        const glm::vec3 f = shot.transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }

    Projectile* bullet = nullptr;
};

TEST_F(GunsTest, TheShotgunFiresItsFanAtHeightButNotAtAnAgentWhoCameTooClose) {
    auto& gun = MakeGun<ShotgunShootModFSM>();
    gun.bulletTemplate = Ref<Projectile>(bullet);
    gun.Shoot();
    std::vector<BulletProjectile*> shots = Bullets();
    ASSERT_EQ(shots.size(), 4u);
    std::vector<float> yaws;
    for (BulletProjectile* shot : shots) {
        EXPECT_NEAR(shot->transform().position().y, 1.5f, 1e-5f);
        EXPECT_FLOAT_EQ(shot->damage, 1.5f);
        yaws.push_back(YawOf(*shot));
    }
    // The search promises no order from left to right, so the angles are sorted before the two
    // ends are compared.
    std::sort(yaws.begin(), yaws.end());
    EXPECT_NEAR(yaws.front(), -45, 1e-3f);
    EXPECT_NEAR(yaws.back(), 45, 1e-3f);
    Step(3);
    for (BulletProjectile* shot : shots) EXPECT_TRUE(shot->enabled()) << "bullets leaving together fly on";

    // The agent was 5 away for the first shot, and 2.9 is below the gun's least distance. Both
    // PrefireCheck and Shoot have to refuse; the bullet count stays at the four already flying.
    agent->transform().SetPosition({0, 0, 2.9f});
    EXPECT_FALSE(gun.PrefireCheck());
    gun.Shoot();
    EXPECT_EQ(Bullets().size(), 4u) << "the range is checked again at the shot";
}

TEST_F(GunsTest, ABurstFiresItsBulletsAMomentApartAndFinishesWhateverTheAgentDoes) {
    auto& gun = MakeGun<AKShootModFSM>();
    gun.bulletTemplate = Ref<Projectile>(bullet);
    agent->transform().SetPosition({0, 0, 3.1f});
    gun.Shoot();
    EXPECT_TRUE(gun.Shooting());
    EXPECT_TRUE(Bullets().empty()) << "the first bullet leaves one interval later";
    Step(6);
    EXPECT_EQ(Bullets().size(), 1u);
    // Only one of the four bullets has left when the agent steps too close. The other three still
    // follow, because the distance matters only when a burst begins.
    agent->transform().SetPosition({0, 0, 1});
    gun.Shoot();  // dropped: a burst is running
    // Together with the six frames before, this makes 0.45 s since the burst began, enough for all
    // four bullets and for the burst to end.
    StepSeconds(0.35f);
    EXPECT_EQ(Bullets().size(), 4u);
    EXPECT_FALSE(gun.Shooting());
    gun.Shoot();
    Step(10);
    EXPECT_EQ(Bullets().size(), 4u) << "too close now for a new burst";
}

TEST_F(GunsTest, BulletGunsOfABossTakeDamageAndSightFromTheirBalanceRowBeforeTheConeIsBuilt) {
    auto table = std::make_shared<BossesBalanceData>();
    table->bossBalanceData = {BossBalanceData{}, BossBalanceData{.damage = 3, .visionDistance = 12, .visionAngle = 60}};
    // The table is shared by all guns through this static accessor, so it must be in place before
    // a boss wakes and looks up its row.
    RemoteConfigInitter::bossesBalanceData() = table;
    // Each gun on a boss that names row 1, and then row 7, which the table does not hold.
    auto check = [&]<class Gun>(Gun*) {
        for (int row : {1, 7}) {
            SceneObject& guard = Make("Boss");
            guard.SetActive(false);
            guard.Add<CapsuleCollider>();
            guard.Add<BalanceIDHandler>().balanceID = row;
            FieldOfView& cone = Make("Cone").Add<FieldOfView>();
            Gun& gun = guard.Add<Gun>();
            // The cone is attached while the guard sleeps, because the gun passes its sight values
            // on to it when it wakes.
            gun.cone = Ref<FieldOfView>(&cone);
            // A row the table lacks is reported on stderr, not as a fault: the gun keeps its own values.
            guard.SetActive(true);
            Step();
            const bool known = row == 1;
            EXPECT_FLOAT_EQ(gun.damage, known ? 3 : 1.5f) << "row " << row;
            // The cone's radius is half the vision distance: row 1 gives 12 / 2 = 6, which takes
            // in the agent at 5, while the gun's own values give 4, which does not.
            EXPECT_FLOAT_EQ(cone.viewRadius, known ? 6 : 4) << "row " << row;
            EXPECT_FLOAT_EQ(cone.viewAngle, known ? 60 : 45) << "row " << row;
            EXPECT_EQ(gun.hasTarget(), known) << "the agent 5 ahead is inside the row's cone only; row " << row;
        }
    };
    check(static_cast<ShotgunShootModFSM*>(nullptr));
    check(static_cast<AKShootModFSM*>(nullptr));
    check(static_cast<InfiniteFireShootModFSM*>(nullptr));
}

TEST_F(GunsTest, TheProjectileGunEmptiesItsMagazineThenReloads) {
    // The magazine is filled at start, so it is set before the gun wakes, as content has it.
    SceneObject& fresh = Make("Fresh");
    fresh.SetActive(false);
    auto& loaded = fresh.Add<ProjectileShootModFSM>();
    loaded.projectile = Ref<Projectile>(bullet);
    loaded.ammo = 3;
    loaded.reloadTime = 0.5f;
    fresh.SetActive(true);
    Step();
    // No frame runs between the shots, so no reload time passes and the third shot empties the
    // magazine.
    for (int shot = 0; shot < 3; ++shot) {
        ASSERT_TRUE(loaded.PrefireCheck());
        loaded.Shoot();
    }
    EXPECT_FALSE(loaded.PrefireCheck()) << "out of rounds";
    EXPECT_EQ(Bullets().size(), 3u);
    // The reload takes 0.5 s, and the checks at 0.45 and 0.55 s lie on either side of it.
    StepSeconds(0.45f);
    EXPECT_FALSE(loaded.PrefireCheck());
    StepSeconds(0.1f);
    EXPECT_TRUE(loaded.PrefireCheck()) << "reloaded once the reload time has passed";
    EXPECT_EQ(loaded.AmmoCur(), 3);
}

TEST_F(GunsTest, AProjectileGunWithoutAMagazineFiresWithoutLimit) {
    auto& gun = MakeGun<ProjectileShootModFSM>();
    gun.projectile = Ref<Projectile>(bullet);
    // With `ammo` left at its default, five shots in a row without a frame between them must all
    // be allowed.
    for (int shot = 0; shot < 5; ++shot) {
        ASSERT_TRUE(gun.PrefireCheck()) << "shot " << shot;
        gun.Shoot();
    }
    EXPECT_EQ(Bullets().size(), 5u);
}

TEST_F(GunsTest, TheProjectileGunLeadsARunningAgentAndFliesLevel) {
    auto& gun = MakeGun<ProjectileShootModFSM>();
    gun.projectile = Ref<Projectile>(bullet);
    agent->transform().SetPosition({0, 0, 5});
    character->velocity = {2, 0, 0};  // running along world x
    gun.Shoot();
    std::vector<BulletProjectile*> shots = Bullets();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0]->transform().position().y, 1, 1e-5f);
    const glm::vec3 f = shots[0]->transform().forward();
    EXPECT_NEAR(f.y, 0, 1e-5f);
    // The flight time is taken to the agent's feet, from the shot's height: the square root of 26
    // units at ten a second, in which the agent runs twice as far along x.
    const float flight = std::sqrt(26.0f) / 10;
    // The flight takes about 0.51 s, in which the agent gets about 1.02 along x, so the slope is
    // 1.02 / 5, or about 0.204. Comparing the ratio of x to z avoids having to normalise the
    // expected direction.
    EXPECT_NEAR(f.x / f.z, 2 * flight / 5, 1e-4f);
}

TEST_F(GunsTest, ARifleShotHurtsTheAgentAtOnceWhereverItStands) {
    auto& gun = MakeGun<RifleShootModFSM>();
    agent->transform().SetPosition({0, 2, 3});
    const float before = stats->Health();
    // No frame runs before the check, so the damage must be done inside Shoot. The agent stands 2
    // units up to show that its height does not spare it.
    gun.Shoot();
    EXPECT_FLOAT_EQ(stats->Health(), before - 1);
}

TEST_F(GunsTest, ABulletThatMeetsAWallBesideTheAgentStillHurtsIt) {
    // The bullet passes the agent's side with a hand's breadth to spare and stops at the wall just
    // beyond, within reach of the agent.
    agent->transform().SetPosition({0.75f, 0, 5.3f});
    // Raises the capsule's centre to height 1, the height at which the bullet flies.
    agent->Get<CapsuleCollider>()->SetCenter({0, 1, 0});
    MakeWall({0, 1, 5.6f}, {2, 2, 0.2f});
    Step();
    SceneObject& made = SceneObject::Instantiate(bullet->object(), {0, 1, 3}, glm::quat(1, 0, 0, 0));
    auto* shot = made.Get<BulletProjectile>();
    shot->Launch({{0, 1, 10}, {0, 1, 3}, {}});
    const float before = stats->Health();
    // Thirty frames at 10 units a second cover 5 units, about twice the way to the wall, so a
    // bullet that is still flying afterwards has missed its contact.
    for (int i = 0; i < 30 && shot->enabled(); ++i) Step();
    EXPECT_FALSE(shot->enabled());
    EXPECT_LT(stats->Health(), before);
}

/// A window that counts how it was broken; `shotProof` makes it one that bullets do not break.
class TestGlass : public Breakable {
public:
    void BreakVirtual(glm::vec3 pos, glm::vec3 impulse) override {
        ++breaks;
        lastPos = pos;
        lastImpulse = impulse;
    }
    // Does not look at `breaks`, so it goes on agreeing after the first break. The rule that a
    // pane breaks only once is kept outside this class, and the count here would show it if it
    // failed.
    bool ShouldBreak(BreakSource source) override { return source == BreakSource::FromShooting && !shotProof; }
    int breaks = 0;
    bool shotProof = false;
    glm::vec3 lastPos{0}, lastImpulse{0};
};

TEST_F(GunsTest, ShotsBreakTheGlassInTheirWayOnceButNotWhatShotsCannotBreak) {
    // A pane across the rifle's line of fire, 2 ahead, on the glass layer.
    SceneObject& pane = Make("Pane");
    pane.SetLayer(kGlassLayer);
    pane.transform().SetPosition({0, 1, 2});
    pane.Add<BoxCollider>().SetSize({2, 2, 0.1f});
    TestGlass& glass = pane.Add<TestGlass>();
    auto& rifle = MakeGun<RifleShootModFSM>();
    // The mask holds one bit for each layer, and here only the bit of the glass layer is set.
    rifle.glassMask = 1 << kGlassLayer;
    Step();
    rifle.Shoot();
    EXPECT_EQ(glass.breaks, 1);
    // The pane is 0.1 thick and centred at z 2, so the shot meets its near face at 1.95.
    EXPECT_NEAR(glass.lastPos.z, 1.95f, 1e-3f) << "at the point the shot met it";
    EXPECT_NEAR(glass.lastImpulse.z, 1, 1e-5f) << "pushed along the shot";
    rifle.Shoot();
    EXPECT_EQ(glass.breaks, 1) << "a broken pane breaks no more";

    // A bullet stopped by a wall breaks a pane beside its stop, pushing it away from the bullet.
    agent->transform().SetPosition({4, 0, 0});  // out of the bullet's way
    SceneObject& side = Make("Side");
    // The pane's inner face is at x 0.25 and the bullet's radius is 0.1, so the bullet flies past
    // without touching it. The pane reaches from z 5 to 6.5, and the wall's face at 6.1 stops the
    // bullet near z 6, right beside it.
    side.transform().SetPosition({0.3f, 1, 5.75f});
    side.Add<BoxCollider>().SetSize({0.1f, 1, 1.5f});
    TestGlass& near = side.Add<TestGlass>();
    SceneObject& proof = Make("Proof");
    proof.transform().SetPosition({-0.3f, 1, 5.75f});
    proof.Add<BoxCollider>().SetSize({0.1f, 1, 1.5f});
    TestGlass& wall = proof.Add<TestGlass>();
    // Placed as the mirror image of the other pane, so its refusal in ShouldBreak is what must
    // keep it whole, not its distance.
    wall.shotProof = true;
    MakeWall({0, 1, 6.2f}, {1, 2, 0.2f});
    Step();
    SceneObject& made = SceneObject::Instantiate(bullet->object(), {0, 1, 4}, glm::quat(1, 0, 0, 0));
    made.Get<BulletProjectile>()->Launch({{0, 1, 10}, {0, 1, 4}, {}});
    for (int i = 0; i < 30 && made.Get<BulletProjectile>()->enabled(); ++i) Step();
    EXPECT_EQ(near.breaks, 1);
    EXPECT_NEAR(glm::length(near.lastImpulse), 1, 1e-4f) << "a unit push";
    // The bullet stops near x 0 and the pane is on the positive side, so a push away from the
    // bullet has a positive x.
    EXPECT_GT(near.lastImpulse.x, 0.5f) << "from the bullet toward the pane";
    EXPECT_EQ(wall.breaks, 0);
}

}  // namespace
}  // namespace tf
