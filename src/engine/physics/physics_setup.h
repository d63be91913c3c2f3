#pragma once

namespace tf {

class Application;

/// Registers the colliders, bodies and joints with the field table.
void RegisterPhysicsTypes();

/// Gives the application its two physics worlds: each physics step synchronises moved
/// transforms, simulates 0.02 s and writes bodies back, then delivers the contacts it gathered.
void InstallPhysics(Application& application);

}  // namespace tf
