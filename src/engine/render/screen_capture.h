#pragma once

#include <filesystem>
#include <vector>

namespace tf {

/// Saves what the window shows as a PNG file.
class ScreenCapture {
public:
    /// Writes the picture of this frame once it is drawn. Without a window nothing is written.
    static void CaptureScreenshot(std::filesystem::path file);
    /// The files asked for since the last frame; the renderer takes them.
    static std::vector<std::filesystem::path> TakeRequests();
};

}  // namespace tf
