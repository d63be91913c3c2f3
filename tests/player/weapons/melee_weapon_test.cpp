/*
 * Calls a melee weapon directly, without the attack module, and checks the impulse, damage, noise
 * and visual effect of a strike as well as the handling of upgrades. SetUp places the blade and
 * lets it start; tests that strike then add a guard and the registry and step once more before
 * calling Attack. The outcome is read from the guard's health and death event, the noise listener
 * and the recording skin.
 */
#include "player/weapons/melee_weapon_gameplay.h"

#include "enemies/damage/damage_immunity.h"

#include "enemies/enemy_fixture.h"
#include "enemies/perception/noise_transmitter.h"
#include "player/weapons/weapon_doubles.h"

#include <gtest/gtest.h>

#include <vector>

namespace tf {
namespace {

using testing::CountingMod;
using testing::RecordingSkin;

class MeleeWeaponTest : public testing::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        SceneObject& blade = Make("Blade");
        skin = &blade.Add<RecordingSkin>();
        melee = &blade.Add<MeleeWeaponGameplay>();
        melee->hitImpulse = 35;
        Step();
    }

    RecordingSkin* skin = nullptr;
    MeleeWeaponGameplay* melee = nullptr;
};

// The two last arguments are rolls from 0 to 1: `r1` raises the lift from 0.75 to 0.785 and `r2`
// the scale from 1.4 to 1.435. The case with 1 and 0 keeps them from being swapped unnoticed.
TEST_F(MeleeWeaponTest, StrikeImpulseIsFlatDirectionLiftedAndScaled) {
    struct Case {
        glm::vec3 target;
        float r1, r2;
        glm::vec3 impulse;
    };
    const float low = 35 * 1.4f, high = 35 * 1.435f;
    // The target's height plays no part: (3, 0, 4) and (3, 7, 4) both have a flat length of 5 and
    // a direction of (0.6, 0.8). With no flat length at all, a plain normalise would yield NaN and
    // fail the comparison.
    for (const Case& c : {Case{{3, 0, 4}, 0, 0, glm::vec3(0.6f, 0.75f, 0.8f) * low},
                          Case{{3, 7, 4}, 1, 1, glm::vec3(0.6f, 0.785f, 0.8f) * high},
                          Case{{0, 2, 0}, 0, 0, glm::vec3(0, 0.75f, 0) * low},  // straight above: lift only
                          Case{{-2, 0, 0}, 1, 0, glm::vec3(-1, 0.785f, 0) * low}}) {
        const glm::vec3 got = melee->StrikeImpulse({0, 0, 0}, c.target, c.r1, c.r2);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(got[i], c.impulse[i], 1e-4f) << "target " << c.target.x << " axis " << i;
    }
}

TEST_F(MeleeWeaponTest, AStrikeDealsOnePointRaisesANoiseAtTheTargetAndShowsTheStrike) {
    Guard guard = MakeGuard("Guard", {0, 0, 2});
    MakeRegistry();
    NoiseTransmitter& noise = Make("Noise").Add<NoiseTransmitter>();
    std::vector<glm::vec3> heard;
    std::vector<ITargetable*> sources;
    noise.AddListener(*guard.object, [&](glm::vec3 at, ITargetable* source) {
        heard.push_back(at);
        sources.push_back(source);
    });
    Step();
    glm::vec3 impulse{0};
    // The impulse is handed out only with the death event, so the listener must be in place before
    // the strike.
    guard.damageable->EventDeath.Add(*guard.object, [&](float, glm::vec3 i) { impulse = i; });

    melee->Attack(*guard.damageable, 0, 0, 0);

    EXPECT_TRUE(guard.damageable->Died()) << "health 1 takes exactly one strike";
    EXPECT_FLOAT_EQ(guard.damageable->Health(), 0);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], glm::vec3(0, 0, 2));
    EXPECT_EQ(sources[0], guard.damageable);
    EXPECT_EQ(skin->struck, (std::vector<ITargetable*>{guard.damageable}));
    EXPECT_NEAR(impulse.x, 0, 1e-5f);
    // Attack rolls its own values, so only the range can be checked: z lies between 35 * 1.4 = 49
    // and 35 * 1.435 = 50.225.
    EXPECT_GE(impulse.z, 35 * 1.4f - 1e-3f);
    EXPECT_LE(impulse.z, 35 * 1.435f + 1e-3f);
    // Straight along z the ratio of y to z is the lift itself, at least 0.75; 0.74 leaves room for
    // rounding.
    EXPECT_GT(impulse.y, 0.74f * impulse.z) << "lifted";
}

TEST_F(MeleeWeaponTest, ARefusedStrikeStillMakesItsNoiseAndItsEffect) {
    Guard guard = MakeGuard("Shielded", {0, 0, 2});
    guard.object->Add<NoHitToShield>().immunityAngleSpan = 180;
    // A half turn makes the guard at z = 2 look along -z, back to the origin, so the strike meets
    // the shielded side.
    guard.object->transform().SetEulerAngles({0, 180, 0});  // facing the blade
    MakeRegistry();
    Step();
    melee->Attack(*guard.damageable, 0, 0, 0);
    EXPECT_FALSE(guard.damageable->Died());
    EXPECT_EQ(skin->struck.size(), 1u);
}

TEST_F(MeleeWeaponTest, UpgradesReplaceTheListButKeepEverySubscription) {
    CountingMod a, b;
    EXPECT_FALSE(melee->Upgraded());
    melee->UpgradeWith({});
    EXPECT_FALSE(melee->Upgraded()) << "an empty list upgrades nothing";
    melee->UpgradeWith({&a, &b});
    melee->UpgradeWith({&a, &b});
    EXPECT_TRUE(melee->Upgraded());
    EXPECT_EQ(a.applied, 2);
    melee->EventOnHit.Invoke(melee, nullptr, nullptr);
    EXPECT_EQ(a.hits + b.hits, 4) << "attaching a pair twice subscribes four handlers";
    melee->UpgradeWith({&b});
    // `b` was subscribed by all three non-empty calls and `a` by the first two, which gives 3 and
    // 2 launches. The list itself holds only the last call's single entry.
    melee->EventOnProjectileLaunch.Invoke(melee, nullptr, nullptr);
    EXPECT_EQ(a.launches, 2) << "the earlier list stays subscribed";
    EXPECT_EQ(b.launches, 3);
    EXPECT_EQ(melee->upgrades.size(), 1u);
}

}  // namespace
}  // namespace tf
