#pragma once

namespace tf {

class Application;

/// Registers the drawing components and assets with the field table.
void RegisterRenderTypes();

/// Steps particles and trails each frame (also without a window, since play reads particles),
/// and, when the application has a window, draws every frame at the layout-and-draw step.
void InstallRender(Application& application);

}  // namespace tf
