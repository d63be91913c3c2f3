/*
 * Checks what weapon modifications do to a weapon and to its shots: changed stats, bounces,
 * explosions and shards. Some tests hand a modification to the weapon through UpgradeWith and fire
 * it, others call OnUpgradeApply or OnHit directly to look at one step alone. The fixture owns the
 * modifications, while the weapon is given plain pointers to them. Tests that need guards build
 * them first, then the registry, then step once before they act.
 */
#include "player/weapons/explosion_on_hit_mod.h"
#include "player/weapons/melee_weapon_gameplay.h"
#include "player/weapons/ranged_fixture.h"
#include "player/weapons/shards_generation_mod.h"
#include "player/weapons/weapon_stats_mod.h"

#include "engine/scene/search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tf {
namespace {

using Element = WeaponStatsModSO::ModifyElement;

// Integer stats leave real at 0 and float stats pass 0 for whole, so a spread of 40 degrees is
// written (Float, 0, 40).
Element WeaponStat(WeaponModifyType type, ModifyDataType kind, int whole, float real = 0) {
    Element e;
    e.weaponModify = true;
    e.weaponModifyType = type;
    e.dataType = kind;
    e.dataInt = whole;
    e.dataFloat = real;
    return e;
}

Element ProjectileStat(ProjectileModifyType type, ModifyDataType kind, int whole, float real = 0) {
    // The weapon type is a mere filler here: weaponModify is switched off next, and
    // projectileModifyType names the stat.
    Element e = WeaponStat(WeaponModifyType::ShootType, kind, whole, real);
    e.weaponModify = false;
    e.projectileModifyType = type;
    return e;
}

class WeaponModsTest : public testing::RangedTest {
protected:
    template <class M>
    M& Mod() {
        // The vector holds pointers, so a reference handed out earlier stays good when a later
        // call makes the vector grow.
        owned.push_back(std::make_unique<M>());
        return static_cast<M&>(*owned.back());
    }
    std::vector<std::unique_ptr<WeaponModificationSO>> owned;
};

TEST_F(WeaponModsTest, PiercingIsOnExactlyForOneAndTheLaterOfTwoElementsOnAStatWins) {
    for (auto [data, piercing] : std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}, {-1, false}}) {
        auto& mod = Mod<WeaponStatsModSO>();
        mod.modifies = {WeaponStat(WeaponModifyType::PiercingShot, ModifyDataType::Int, data)};
        // Each case starts from the opposite of what it expects, so a modification that leaves the
        // flag alone fails. For data 2 the flag goes in true and must come out false.
        ranged->piercingShot = !piercing;
        mod.OnUpgradeApply(*ranged);
        EXPECT_EQ(ranged->piercingShot, piercing) << data;
    }
    auto& twice = Mod<WeaponStatsModSO>();
    // Bullets are set to 3 and then to 5, with another stat between them, so the 5 must win while
    // the angle still arrives.
    twice.modifies = {WeaponStat(WeaponModifyType::BulletsPerShot, ModifyDataType::Int, 3),
                      WeaponStat(WeaponModifyType::ShootSpreadAngle, ModifyDataType::Float, 0, 40),
                      WeaponStat(WeaponModifyType::BulletsPerShot, ModifyDataType::Int, 5)};
    ranged->UpgradeWith({&twice});
    EXPECT_EQ(ranged->bulletsPerShot, 5);
    EXPECT_EQ(ranged->shootSpreadAngle, 40);
    EXPECT_TRUE(ranged->Upgraded());
}

TEST_F(WeaponModsTest, OnAMeleeWeaponNoStatChangesAndTheDataKindsAreTheTables) {
    auto& mod = Mod<WeaponStatsModSO>();
    mod.modifies = {WeaponStat(WeaponModifyType::HitImpulse, ModifyDataType::Float, 0, 99)};
    MeleeWeaponGameplay& melee = Make("Club").Add<MeleeWeaponGameplay>();
    melee.hitImpulse = 20;
    // The impulse stays 20 and does not become 99, yet the weapon still counts as upgraded.
    melee.UpgradeWith({&mod});
    EXPECT_EQ(melee.hitImpulse, 20);
    EXPECT_TRUE(melee.Upgraded());

    EXPECT_EQ(WeaponStatsModSO::GetDataTypeForWeaponModify(WeaponModifyType::ProjectileToShoot),
              ModifyDataType::PlayerProjectileLink);
    EXPECT_EQ(WeaponStatsModSO::GetDataTypeForWeaponModify(WeaponModifyType::PiercingShot), ModifyDataType::Int);
    EXPECT_EQ(WeaponStatsModSO::GetDataTypeForProjectileModify(ProjectileModifyType::BounceDistance),
              ModifyDataType::Float);
    // The value 8 must be refused by both the lookup and the weapon's own setter, and not be
    // passed over in silence.
    EXPECT_THROW(WeaponStatsModSO::GetDataTypeForWeaponModify(static_cast<WeaponModifyType>(8)), std::out_of_range);
    EXPECT_THROW(ranged->ApplyStatsModification(static_cast<WeaponModifyType>(8), 1), std::out_of_range);
}

TEST_F(WeaponModsTest, ABouncesStatSetAtLaunchCountsForThatProjectilesOwnSearch) {
    Guard first = BodyGuard("First", {0, 0, 5});
    Guard second = BodyGuard("Second", {3, 0, 5});
    MakeRegistry();
    Step();
    auto& mod = Mod<WeaponStatsModSO>();
    // The guards stand 3 units apart, so one bounce with a reach of 4 can get from the first to
    // the second.
    mod.modifies = {ProjectileStat(ProjectileModifyType::BouncesN, ModifyDataType::Int, 1),
                    ProjectileStat(ProjectileModifyType::BounceDistance, ModifyDataType::Float, 0, 4)};
    ranged->shootType = ShootType::Projectile;
    ranged->projectileToShoot = &BulletTemplate();
    ranged->UpgradeWith({&mod});
    Fire(first);
    // The registry must already have the second guard marked here, before the further second of
    // flight that ends in the death checked below.
    EXPECT_TRUE(registry->IsAlmostKilled(*second.fsm)) << "the bounce found the second guard";
    StepSeconds(1);
    EXPECT_TRUE(second.damageable->Died());
}

TEST_F(WeaponModsTest, AnExplosionHurtsEveryOtherEnemyAroundTheHitButNotTheStruckOne) {
    Guard struck = BodyGuard("Struck", {0, 0, 4});
    // With 2 health the shot leaves 1, so damage from the blast as well would show.
    struck.damageable->health = 2;
    Guard near = BodyGuard("Near", {1.5f, 0, 4});
    Guard far = BodyGuard("Far", {6, 0, 4});
    MakeRegistry();
    Step();
    auto& blast = Mod<ExplosionOnHitModSO>();
    // A radius of 2.5 takes in the guard 1.5 units from the struck one and leaves out the one 6
    // units away.
    blast.explosionRadius = 2.5f;
    blast.hitImpulse = 10;
    ranged->UpgradeWith({&blast});
    Fire(struck);
    EXPECT_EQ(struck.damageable->Health(), 1) << "the struck guard takes the shot only";
    EXPECT_TRUE(near.damageable->Died());
    EXPECT_FALSE(far.damageable->Died());
}

TEST_F(WeaponModsTest, ShardsFanOutAroundTheHitDirectionAfterTheirDelay) {
    struct Case {
        int amount;
        std::vector<float> yaws;
    };
    // The span of 60 degrees is centred on the hit direction: two shards go to its edges at -30
    // and 30, a third fills the middle, and a single one flies straight on.
    for (const Case& c : {Case{0, {}}, Case{1, {0}}, Case{2, {-30, 30}}, Case{3, {-30, 0, 30}}}) {
        Guard struck = BodyGuard("Struck", {0, 0, 4});
        MakeRegistry();
        Step();
        auto& shards = Mod<ShardsGenerationModSO>();
        shards.shardsAmount = c.amount;
        shards.angSpan = 60;
        shards.appearDelay = 0.2f;
        shards.error = 0;
        shards.shardProjectile = &BulletTemplate(1);
        PlayerProjectile& hitter = *SceneObject::Instantiate(BulletTemplate().object()).Get<PlayerProjectile>();
        hitter.transform().SetPosition({0, 1, 2});
        hitter.SetWallsMask(1 << kWalls);
        shards.OnHit(*ranged, &hitter, struck.damageable);
        // Counted right after the hit. At 0.1 seconds the number must be unchanged; the next 0.15
        // bring the time to 0.25, past the delay of 0.2.
        const std::size_t before = Search::FindObjectsOfType<PlayerProjectile>().size();
        StepSeconds(0.1f);
        EXPECT_EQ(Search::FindObjectsOfType<PlayerProjectile>().size(), before) << "not before the delay";
        StepSeconds(0.15f);
        std::vector<float> yaws;
        for (PlayerProjectile* p : Search::FindObjectsOfType<PlayerProjectile>())
            if (p != &hitter && p->enabled()) {
                // Yaw 0 is along +z and grows towards -x: a direction of (-0.5, 0, 0.866) gives 30
                // degrees. The yaws are not sorted, so the shards must also be found in the order
                // the case lists them.
                yaws.push_back(glm::degrees(std::atan2(-p->tarDir.x, p->tarDir.z)));
                EXPECT_EQ(p->WallsMask(), 1 << kWalls);
                SceneObject::Destroy(p->object());
            }
        ASSERT_EQ(yaws.size(), c.yaws.size()) << c.amount;
        for (std::size_t i = 0; i < yaws.size(); ++i) EXPECT_NEAR(yaws[i], c.yaws[i], 0.01f) << c.amount;
        // The next case makes its own guard, hitter and registry, so these must go first or they
        // would mix with the new ones.
        SceneObject::Destroy(hitter.object());
        SceneObject::Destroy(*struck.object);
        SceneObject::Destroy(registry->object());
        Step();
    }
}

TEST_F(WeaponModsTest, TwoQuickHitsBurstEachFromItsOwnPlaceWithItsOwnWalls) {
    Guard a = BodyGuard("A", {-5, 0, 4});
    Guard b = BodyGuard("B", {5, 0, 4});
    MakeRegistry();
    Step();
    auto& shards = Mod<ShardsGenerationModSO>();
    shards.shardsAmount = 1;
    shards.appearDelay = 0.2f;
    shards.error = 0;
    shards.shardProjectile = &BulletTemplate(0.001f);
    std::vector<PlayerProjectile*> hitters;
    for (float x : {-5.0f, 5.0f}) {
        PlayerProjectile& hitter = *SceneObject::Instantiate(BulletTemplate().object()).Get<PlayerProjectile>();
        hitter.transform().SetPosition({x, 1, 3});
        // The left hit gets the usual walls and the right one layer 12, so a shard with the other
        // hit's mask is noticed.
        hitter.SetWallsMask(x < 0 ? 1 << kWalls : 1 << 12);  // each hit with walls of its own
        hitters.push_back(&hitter);
    }
    // Both hits come before any step, so the second arrives while the first is still waiting. If
    // the modification kept just one pending hit, the first burst would lose its place and walls.
    shards.OnHit(*ranged, hitters[0], a.damageable);
    shards.OnHit(*ranged, hitters[1], b.damageable);
    StepSeconds(0.3f);
    std::vector<std::pair<float, int>> shardsSeen;  // where each shard is, and its walls
    for (PlayerProjectile* p : Search::FindObjectsOfType<PlayerProjectile>())
        if (p != hitters[0] && p != hitters[1]) shardsSeen.emplace_back(p->transform().position().x, p->WallsMask());
    ASSERT_EQ(shardsSeen.size(), 2u);
    // Pairs sort by x first, so the shard at -5 comes before the one at 5 in whatever order they
    // were found.
    std::sort(shardsSeen.begin(), shardsSeen.end());
    EXPECT_NEAR(shardsSeen[0].first, -5, 0.01f);
    EXPECT_EQ(shardsSeen[0].second, 1 << kWalls);
    EXPECT_NEAR(shardsSeen[1].first, 5, 0.01f);
    EXPECT_EQ(shardsSeen[1].second, 1 << 12);
}

}  // namespace
}  // namespace tf
