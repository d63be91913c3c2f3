#pragma once

namespace tf {

class Application;

/// Gives the application its content (from its options' content folder) and lets the world build
/// scenes from it.
void InstallContent(Application& application);

}  // namespace tf
