/*
 * Keeps the application's clocks in one record, which the getters read. BeginFrame moves the frame
 * clocks on together, so deltas and totals hold still until its next call. BeginStep sets the
 * physics step's time apart from them.
 */
#include "engine/core/time.h"

#include "engine/core/per_run.h"

#include <algorithm>

namespace tf {
namespace {

struct Clocks {
    double time = 0;
    float delta = 0;
    double unscaledTime = 0;
    float unscaledDelta = 0;
    double real = 0;
    double fixedTime = 0;
    float scale = 1;
    std::uint64_t frame = 0;
    int targetFps = Time::kDefaultFrameRate;
};

PerRun<Clocks> clocks;

}  // namespace

double Time::time() {
    return clocks->time;
}
float Time::deltaTime() {
    return clocks->delta;
}
double Time::unscaledTime() {
    return clocks->unscaledTime;
}
float Time::unscaledDeltaTime() {
    return clocks->unscaledDelta;
}
double Time::realtimeSinceStartup() {
    return clocks->real;
}
double Time::fixedTime() {
    return clocks->fixedTime;
}
float Time::timeScale() {
    return clocks->scale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, so game time can stop but not run backwards.
    clocks->scale = std::max(0.0f, scale);
}
std::uint64_t Time::frameCount() {
    return clocks->frame;
}
int Time::targetFrameRate() {
    return clocks->targetFps;
}
void Time::SetTargetFrameRate(int fps) {
    clocks->targetFps = fps <= 0 ? kDefaultFrameRate : std::min(fps, kMaxFrameRate);
}

void Time::BeginFrame(float unscaledStep, double realNow) {
    Clocks& c = *clocks;
    // A step of 0.25 counts as 0.1, and at scale 0.5 delta is then 0.05; the part cut off is not
    // made up later.
    const float step = std::clamp(unscaledStep, 0.0f, kMaxFrameTime);
    ++c.frame;
    c.unscaledDelta = step;
    c.unscaledTime += step;
    c.delta = step * c.scale;
    c.time += c.delta;
    c.real = realNow;
}

void Time::BeginStep(double stepTime) {
    clocks->fixedTime = stepTime;
}

}  // namespace tf
