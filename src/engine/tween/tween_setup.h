#pragma once

namespace tf {

class Application;

/// Registers what content may name of the tweens: the eases.
void RegisterTweenTypes();

/// Gives the application its `Tweens` service and runs it in the frame's tween step.
void InstallTweens(Application& application);

}  // namespace tf
