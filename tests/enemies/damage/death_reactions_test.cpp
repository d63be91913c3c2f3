/*
 * Hurts and kills guards through Damageable2::DoDamage and checks what other components make of
 * it: parts hidden, a hit effect played in place and then let go, and a marker that gives way to
 * the next one. Each test makes its guards first, then the registry, then the components under
 * test, and runs a frame before the first blow so that all of them have started. The results are
 * read from the scene itself, as active flags, parents, positions and rotations.
 */
#include "enemies/damage/death_reactions.h"

#include "enemies/enemy_fixture.h"
#include "enemies/fsm/enemy_arrow.h"
#include "engine/core/math.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

class DeathReactionsTest : public testing::EnemyTest {};

TEST_F(DeathReactionsTest, DeathHidesTheListedPartsAndLeavesTheHitEffectBehind) {
    Guard guard = MakeGuard("Guard", {2, 0, 0});
    MakeRegistry();
    SceneObject& hat = SceneObject::Create("Hat", guard.object->transform());
    SceneObject& splash = SceneObject::Create("Splash", guard.object->transform());
    auto& effect = splash.Add<ParticleSystem>();
    guard.object->Add<DisableObjectsOnDeath>().disabledObjects = {&hat};
    auto& effects = guard.object->Add<EffectsOnDamage>();
    effects.damageEffect = &effect;
    // MakeGuard gives health 1, which the first blow would use up. With 2, the first blow only
    // wounds and the second kills, so both reactions can be told apart.
    guard.damageable->health = 2;
    Step();
    guard.damageable->DoDamage(1, {}, {});
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_EQ(splash.transform().parent(), &guard.object->transform()) << "a hit plays it in place";
    guard.damageable->DoDamage(1, {}, {});
    EXPECT_FALSE(hat.activeSelf());
    EXPECT_EQ(splash.transform().parent(), nullptr);
    const glm::vec3 euler = splash.transform().eulerAngles();
    const glm::quat expected = Euler({-167.637f, 110, -157});
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
    // of 0.9999 allows an error of about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(splash.transform().rotation(), expected)), 0.9999f) << euler.x << " " << euler.y;
}

TEST_F(DeathReactionsTest, ADisabledEffectComponentPlaysNothing) {
    Guard guard = MakeGuard("Guard", {});
    MakeRegistry();
    SceneObject& splash = SceneObject::Create("Splash", guard.object->transform());
    auto& effects = guard.object->Add<EffectsOnDamage>();
    effects.damageEffect = &splash.Add<ParticleSystem>();
    Step();
    // Switched off only after a frame has run, so the component has started and must still ignore
    // the killing blow.
    effects.SetEnabled(false);
    guard.damageable->DoDamage(1, {}, {});
    EXPECT_EQ(splash.transform().parent(), &guard.object->transform());
}

TEST_F(DeathReactionsTest, AMarkerHandsOverToTheNextWhenItsEnemyDies) {
    Guard first = MakeGuard("First", {0, 0, 4});
    Guard second = MakeGuard("Second", {3, 0, 4});
    MakeRegistry();
    auto makeMarker = [&](Guard& guard, const char* name) -> EnemyArrow& {
        SceneObject& marker = Make(name);
        SceneObject& arrow = SceneObject::Create("Arrow", marker.transform());
        auto& component = marker.Add<EnemyArrow>();
        component.deactivateOnDeath = guard.fsm;
        component.enemyArrow = &arrow;
        return component;
    };
    EnemyArrow& one = makeMarker(first, "Marker1");
    EnemyArrow& two = makeMarker(second, "Marker2");
    one.activateOnDeath = &two;
    // The second marker has to be off before the first frame, or finding it active later would
    // prove no handover.
    two.object().SetActive(false);
    Step(2);
    EXPECT_EQ(one.enemyArrow->transform().position(), glm::vec3(0, 0, 4)) << "the arrow follows its enemy";
    first.damageable->DoDamage(1, {}, {});
    Step();
    EXPECT_FALSE(one.object().activeSelf());
    EXPECT_TRUE(two.object().activeSelf());
    Step();
    EXPECT_EQ(two.enemyArrow->transform().position(), glm::vec3(3, 0, 4));
}

}  // namespace
}  // namespace tf
