#pragma once

namespace tf {

class Application;

/// Registers the interface's components, assets and enumerations with the field table.
void RegisterUiTypes();

/// Runs the interface each frame: pointer events and typing at the input step; layout, then drawing
/// over the scene (when there is a window), at the layout-and-draw step, after the renderer.
void InstallUi(Application& application);

}  // namespace tf
