#pragma once

namespace tf {

class Application;

/// Registers the engine's own component and asset classes with the field table.
void RegisterEngineTypes();

/// Gives the application the engine's services (physics, drawing, sound...) and their frame hooks.
void InstallEngineServices(Application& application);

}  // namespace tf
