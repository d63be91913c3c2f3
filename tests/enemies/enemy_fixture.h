#pragma once

#include "enemies/damage/damageable2.h"
#include "enemies/fsm/enemy_collection.h"
#include "enemies/fsm/enemy_fsm.h"
#include "enemies/fsm/fsm_disable_on_death.h"
#include "enemies/fsm/module_fsm.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "framework/timers/singleton_timer.h"
#include "support/game_fixture.h"

#include <string>
#include <vector>

namespace tf::testing {

/// A movement module that records what the machine asks of it.
class RecordingMover : public MovementModFSM {
public:
    void Act(float) override { ++acts; }
    void Interrupt() override { ++interrupts; }
    bool isFinished() override { return false; }
    void Disable() override { ++disables; }
    float GetPrevAng() override { return 0; }
    int acts = 0, interrupts = 0, disables = 0;
};

/// The plainest master: acts on its current module.
class PlainEnemy : public EnemyFSM {
public:
    void Cycle(float delta) override {
        if (ModuleFSM* module = Current()) module->Act(delta);
    }
};

/// The game's fixture with enemies: a registry, and guards made in code.
class EnemyTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Make("Timers").Add<SingletonTimer>();
    }

    struct Guard {
        SceneObject* object = nullptr;
        PlainEnemy* fsm = nullptr;
        RecordingMover* mover = nullptr;
        Damageable2* damageable = nullptr;
    };

    /// A guard with health 1 at `position`; its parts start on the next frame.
    Guard MakeGuard(const std::string& name, glm::vec3 position) {
        Guard guard;
        guard.object = &Make(name);
        guard.object->transform().SetPosition(position);
        guard.damageable = &guard.object->Add<Damageable2>();
        guard.fsm = &guard.object->Add<PlainEnemy>();
        guard.mover = &guard.object->Add<RecordingMover>();
        guard.object->Add<FSMDisableOnDeath>();
        return guard;
    }

    /// The registry, made after the guards so that it finds them.
    EnemyCollection& MakeRegistry() {
        registry = &Make("Enemies").Add<EnemyCollection>();
        return *registry;
    }

    /// A wall that blocks sight on the default layer.
    void MakeWall(glm::vec3 center, glm::vec3 size) {
        SceneObject& wall = Make("Wall");
        wall.transform().SetPosition(center);
        wall.Add<BoxCollider>().SetSize(size);
    }

    EnemyCollection* registry = nullptr;
};

}  // namespace tf::testing
