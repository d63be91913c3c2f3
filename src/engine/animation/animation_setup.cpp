/*
 * Connects animation to the rest of the engine. One function registers enumerations and types
 * under their text names, and the other creates the AnimationSystem service and hooks its two
 * passes into the frame's phases.
 */
#include "engine/animation/animation_setup.h"

#include "engine/animation/aim_ik.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/animation/ragdoll.h"
#include "engine/animation/rotation_constraint.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/skinned_mesh.h"
#include "engine/animation/skinned_model.h"
#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/time.h"

namespace tf {

void RegisterAnimationTypes() {
    // An enumerator added to one of these enums needs a pair here as well, or it has no registered
    // name.
    RegisterEnum<Interpolation>({{"Linear", Interpolation::Linear}, {"Smooth", Interpolation::Smooth}});
    RegisterEnum<ParameterType>({{"Float", ParameterType::Float},
                                 {"Int", ParameterType::Int},
                                 {"Bool", ParameterType::Bool},
                                 {"Trigger", ParameterType::Trigger}});
    RegisterEnum<WrapMode>({{"Default", WrapMode::Default},
                            {"Once", WrapMode::Once},
                            {"Loop", WrapMode::Loop},
                            {"PingPong", WrapMode::PingPong},
                            {"ClampForever", WrapMode::ClampForever}});
    RegisterEnum<RagdollShape>(
        {{"Capsule", RagdollShape::Capsule}, {"Box", RagdollShape::Box}, {"Sphere", RagdollShape::Sphere}});
    RegisterEnum<Axis>({{"X", Axis::X}, {"Y", Axis::Y}, {"Z", Axis::Z}});

    Types::Register<AnimationClip>("AnimationClip");
    Types::Register<AnimatorController>("AnimatorController");
    Types::Register<Skeleton>("Skeleton");
    Types::Register<Animator>("Animator");
    Types::Register<Animation>("Animation");
    Types::Register<AimIK>("AimIK");
    Types::Register<RotationConstraint>("RotationConstraint");
    Types::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    Types::Register<SkinnedModel>("SkinnedModel");
    Types::Register<Ragdoll>("Ragdoll");
}

void InstallAnimation(Application& application) {
    // The hooks below hold this reference, so the service has to live as long as they can run.
    AnimationSystem& system = application.AddService(std::make_unique<AnimationSystem>());
    // The time step is read inside the hook, at each run; read outside, it would be frozen at its
    // value during installation.
    application.AddPhaseHook(Phase::Animation, "animation", [&system] { system.RunAnimation(Time::deltaTime()); });
    // A phase of its own, because the solvers bend the pose that the animation pass has written.
    application.AddPhaseHook(Phase::AimSolve, "aim solvers", [&system] { system.RunAimSolvers(); });
}

}  // namespace tf
