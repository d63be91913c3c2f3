#pragma once

#include "engine/application.h"
#include "engine/render/ui_batch.h"

#include <filesystem>

namespace tf {

class Window;

/// Draws every canvas over what the cameras drew, in canvas order, and the side bars of a window
/// wider than the interface. Installed by `InstallUi` when the application has a window.
class UiRenderer : public Service {
public:
    UiRenderer(Window& window, std::filesystem::path shaderFolder);
    ~UiRenderer() override;

    void DrawFrame();
    /// Fills `list` with this frame's interface for a window of `size` pixels; also without a window.
    static void Build(UiDrawList& list, glm::ivec2 size);

    const UiDrawList& lastList() const { return list_; }
    int drawCalls() const { return batcher_.drawCalls(); }

private:
    Window& window_;
    UiBatcher batcher_;
    UiDrawList list_;
};

}  // namespace tf
