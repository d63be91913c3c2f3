#pragma once

namespace tf {

class Application;

/// Registers the navigation components with the field table.
void RegisterNavigationTypes();

/// Gives the application its navigation mesh and crowd: pending bakes run before each frame's
/// starts, and agents move in the animation step.
void InstallNavigation(Application& application);

}  // namespace tf
