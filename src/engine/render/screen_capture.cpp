/*
 * Queues screenshot paths until the next TakeRequests, which swaps the queue for an empty one, so
 * each request is handed out once, in order.
 */
#include "engine/render/screen_capture.h"

#include "engine/core/per_run.h"

namespace tf {
namespace {
struct Requests {
    std::vector<std::filesystem::path> files;
};
PerRun<Requests> requests;
}  // namespace

void ScreenCapture::CaptureScreenshot(std::filesystem::path file) {
    requests->files.push_back(std::move(file));
}

std::vector<std::filesystem::path> ScreenCapture::TakeRequests() {
    std::vector<std::filesystem::path> taken;
    taken.swap(requests->files);
    return taken;
}

}  // namespace tf
