/*
 * Keeps developer lines in one shared queue: Draw adds them, lines() hands them to the renderer,
 * MarkShown flags those drawn and EndFrame drops the expired ones.
 */
#include "engine/render/debug_lines.h"

#include "engine/application.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"

namespace tf {
namespace {
struct Queue {
    std::vector<DebugLines::Line> lines;
};
PerRun<Queue> queue;
}  // namespace

bool DebugLines::enabled() {
    return Application::Exists() && Application::Get().options().debug;
}

void DebugLines::Draw(glm::vec3 start, glm::vec3 end, Color color, float duration, bool depthTest) {
    if (!enabled()) return;
    // Real time, so that lines issued while the game is paused still expire.
    queue->lines.push_back(Line{start, end, color, Time::unscaledTime() + std::max(duration, 0.0f), depthTest, false});
}

const std::vector<DebugLines::Line>& DebugLines::lines() {
    return queue->lines;
}

void DebugLines::MarkShown() {
    for (Line& line : queue->lines) line.shown = true;
}

// A line of duration 0 has already expired here but stays until it was shown, so MarkShown has to
// come first.
void DebugLines::EndFrame() {
    const double now = Time::unscaledTime();
    std::erase_if(queue->lines, [&](const Line& line) { return line.shown && line.until <= now; });
}

}  // namespace tf
