#pragma once

#include "engine/application.h"
#include "engine/render/texture.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace tf {

class Camera;
class Material;
class Window;

/// What the last frame cost the graphics device.
struct RenderStats {
    int drawCalls = 0;
    int shadowDrawCalls = 0;
    int triangles = 0;
    int cameras = 0;
};

/// Draws the scene into the window: every enabled camera in order of depth (or into its render
/// texture), with the sun's shadow map, then debug lines, then the overlays (the interface), then
/// any screenshot asked for, so that a screenshot shows what the player sees. It only reads the scene. Installed by
/// `InstallRender` when the application has a window.
class RenderService : public Service {
public:
    RenderService(Window& window, std::filesystem::path shaderFolder);
    ~RenderService() override;

    void DrawFrame();
    /// Adds something drawn over the scene into the window each frame, after the cameras and debug
    /// lines and before screenshots; overlays draw in the order added, given the window's size in pixels.
    void AddOverlay(std::function<void(glm::ivec2 size)> overlay);
    /// Draws one camera now, into its target.
    void RenderCamera(Camera& camera);
    /// What the window shows after the last frame, top row first.
    Image ReadScreen();
    /// Waits until the graphics device has finished all drawing asked of it, for timing.
    void Finish();

    const RenderStats& stats() const { return stats_; }
    /// The queue that `material` draws in: its own, or else its shader's (geometry when the shader
    /// cannot be read).
    int QueueOf(const Material& material) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<std::function<void(glm::ivec2)>> overlays_;
    RenderStats stats_;
};

}  // namespace tf
