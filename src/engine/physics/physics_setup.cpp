/*
 * Connects physics to the engine. `RegisterPhysicsTypes` gives the enums and components the names
 * they are known by, and `InstallPhysics` adds a `PhysicsService` whose two worlds are driven from
 * phase hooks, one to simulate and one to deliver contacts.
 */
#include "engine/physics/physics_setup.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace tf {

void RegisterPhysicsTypes() {
    RegisterEnum<RigidbodyInterpolation>(
        {{"None", RigidbodyInterpolation::None}, {"Interpolate", RigidbodyInterpolation::Interpolate}});
    RegisterEnum<CollisionDetectionMode>(
        {{"Discrete", CollisionDetectionMode::Discrete}, {"Continuous", CollisionDetectionMode::Continuous}});
    RegisterEnum<CapsuleCollider::Direction>({{"X", CapsuleCollider::Direction::X},
                                              {"Y", CapsuleCollider::Direction::Y},
                                              {"Z", CapsuleCollider::Direction::Z}});
    RegisterEnum<RigidbodyType2D>({{"Dynamic", RigidbodyType2D::Dynamic},
                                   {"Kinematic", RigidbodyType2D::Kinematic},
                                   {"Static", RigidbodyType2D::Static}});
    Types::Register<Collider>("Collider");
    Types::Register<BoxCollider>("BoxCollider");
    Types::Register<SphereCollider>("SphereCollider");
    Types::Register<CapsuleCollider>("CapsuleCollider");
    Types::Register<Rigidbody>("Rigidbody");
    Types::Register<CharacterJoint>("CharacterJoint");
    Types::Register<Collider2D>("Collider2D");
    Types::Register<BoxCollider2D>("BoxCollider2D");
    Types::Register<CircleCollider2D>("CircleCollider2D");
    Types::Register<Rigidbody2D>("Rigidbody2D");
}

void InstallPhysics(Application& application) {
    // The hooks below capture the service by reference, so it has to live for as long as they can
    // run.
    auto& service = application.AddService(std::make_unique<detail::PhysicsService>());
    application.AddPhaseHook(Phase::PhysicsSimulate, "physics step", [&service] {
        // Both worlds advance by the same fixed step, whatever the frame took.
        service.world3D.Step(Time::kFixedDeltaTime);
        service.world2D.Step(Time::kFixedDeltaTime);
    });
    // `Step` gathers the pairs and delivery consumes them, so this has to run after the step and
    // before the next one, which would clear them undelivered.
    application.AddPhaseHook(Phase::PhysicsContacts, "physics contacts", [&service] {
        service.world3D.DeliverContacts();
        service.world2D.DeliverContacts();
    });
}

}  // namespace tf
