#pragma once

namespace tf {

class Application;

/// Registers the animation assets and components with the field table, and the names of their
/// enumerations.
void RegisterAnimationTypes();

/// Runs animators and clip players (Animation) in the animation step, aim solvers and rotation
/// constraints in the aim step.
void InstallAnimation(Application& application);

}  // namespace tf
