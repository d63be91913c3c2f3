/*
 * Loads the game's own guard templates rather than parts made in code, and checks that they are
 * wired together and behave as a whole. SetUp provides the timers, the perception services and a
 * floor; SpawnGuard then adds a guard, builds the navigation mesh, makes the registry and runs two
 * frames. One test looks at the modules and the vision cone of each kind of gun guard, and the
 * other follows a single guard from a noise to its search and back to its post.
 */
#include "enemies/fsm/enemy_collection.h"
#include "enemies/fsm/enemy_fsm.h"
#include "enemies/perception/field_of_view.h"
#include "enemies/perception/look_mod_fsm.h"
#include "enemies/perception/noise_transmitter.h"
#include "enemies/perception/shooting_mod_fsm.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "framework/timers/singleton_timer.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace tf {
namespace {

/// The game's own gun guards on a floor with a navigation mesh and the level's perception services.
class GunGuardsTest : public testing::GameTest {
protected:
    void SetUp() override {
        // Set before the base SetUp runs, so that the game starts with the real content folder and
        // the templates can be found.
        options_.contentDir = TF_GAME_CONTENT;
        GameTest::SetUp();
        Make("Timers").Add<SingletonTimer>();
        Spawn("template: templates/enemies/perception_services\nname: Perception\n");
        SceneObject& floor = Make("Floor");
        // The floor is one unit thick, so lowering it by half puts its top at height 0, where the
        // guards walk.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.Add<BoxCollider>().SetSize({30, 1, 30});
    }
    SceneObject& SpawnGuard(const std::string& gun) {
        SceneObject& guard = Spawn("template: templates/enemies/guns/" + gun + "\nname: Guard\n");
        // The floor and the guard are already in the scene when the mesh is built, and the
        // registry comes after the guard so that it finds it.
        Make("Navigation").Add<NavMeshSurface>().BuildNavMesh();
        Make("Enemies").Add<EnemyCollection>();
        Step(2);
        return guard;
    }
};

TEST_F(GunGuardsTest, EveryGunGuardWakesWithItsShootingAndLookingModulesAndACone) {
    for (const char* gun : {"marksman", "shield_rifle", "shotgunner", "trooper", "heavy", "grenadier"}) {
        SceneObject& guard = SpawnGuard(gun);
        EnemyFSM* machine = guard.Get<EnemyFSM>();
        ASSERT_NE(machine, nullptr) << gun;
        ShootingModFSM* shooting = guard.Get<ShootingModFSM>();
        ASSERT_NE(shooting, nullptr) << gun;
        EXPECT_EQ(machine->GetShooting().get(), shooting) << gun;
        EXPECT_NE(machine->GetWandering().get(), nullptr) << gun;
        FieldOfView* cone = shooting->cone.get();
        ASSERT_NE(cone, nullptr) << gun;
        EXPECT_FLOAT_EQ(cone->viewRadius, shooting->visionDistance * 0.5f) << gun;
        ASSERT_NE(cone->viewMesh(), nullptr) << gun;
        EXPECT_GT(cone->viewMesh()->vertexCount(), 10u) << gun << ": the fan is drawn";
        // The old guard goes, with a frame to clear it away, before the next kind is spawned under
        // the same name.
        SceneObject::Destroy(guard);
        Step();
    }
}

TEST_F(GunGuardsTest, AGuardHearsANoiseShowsTheQuestionMarkGoesToLookAndComesBack) {
    SceneObject& guard = SpawnGuard("trooper");
    auto* look = guard.Get<LookModFSM>();
    const glm::vec3 post = guard.transform().position();
    NoiseTransmitter::RaiseNoise({3, 0, 2}, nullptr);
    Step();
    EXPECT_EQ(guard.Get<EnemyFSM>()->Current(), look);
    SpriteRenderer* mark = look->questionMark.get();
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->object().activeSelf());
    EXPECT_EQ(mark->sprite.get(), look->questionSprite.get());

    // The guard turns back once it has looked, so its final position would not show that it
    // arrived. The smallest distance over six seconds does.
    float closest = 1e9f;
    for (int i = 0; i < 60 * 6; ++i) {
        Step();
        closest = std::min(closest, glm::distance(guard.transform().position(), glm::vec3(3, 0, 2)));
    }
    EXPECT_LT(closest, 1.6f) << "it walked up to the spot";
    StepSeconds(10);
    EXPECT_EQ(guard.Get<EnemyFSM>()->Current(), guard.Get<EnemyFSM>()->_move.get()) << "and went back to its rounds";
    EXPECT_LT(glm::distance(guard.transform().position(), post), 0.4f);
    EXPECT_FALSE(mark->object().activeSelf());
}

}  // namespace
}  // namespace tf
