/*
 * Lifts the frame cap, batches the active root objects of the loaded scenes, then records a frame
 * rate per frame until enough time has passed and rates the mean. RunBenchmark only starts the
 * Measure routine and returns; the rating arrives later through the callback.
 */
#include "flow/startup/benchmark_scene.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/static_batching.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"

namespace tf {
namespace {

// The loop's cap while measuring: high enough never to hold a frame back.
constexpr int kUncappedFrameRate = 999;
// Room for two seconds at 500 frames per second before the list has to grow in mid-measurement.
constexpr std::size_t kSampleCapacity = 1000;

}  // namespace

// Both limits are inclusive: 45 is High, 44.9 is Medium and 29.9 is Low.
BenchmarkResult BenchmarkScene::Rate(float averageFps) {
    if (averageFps >= FPS_MEDIUM) return BenchmarkResult::High;
    if (averageFps >= FPS_LOW) return BenchmarkResult::Medium;
    return BenchmarkResult::Low;
}

void BenchmarkScene::RunBenchmark(std::function<void(BenchmarkResult)> onComplete) {
    Time::SetTargetFrameRate(kUncappedFrameRate);
    std::vector<SceneObject*> statics;
    for (Scene* scene : Search::LoadedScenes())
        for (Transform* root : scene->roots())
            if (root->object().activeInHierarchy()) statics.push_back(&root->object());
    StaticBatching::Combine(statics);
    StartRoutine(Measure(std::move(onComplete)));
}

Routine BenchmarkScene::Measure(std::function<void(BenchmarkResult)> onComplete) {
    samples.clear();
    samples.reserve(kSampleCapacity);
    float elapsed = 0;
    while (true) {
        // Unscaled time keeps a slowed or paused game clock out of the measurement.
        const float frame = Time::unscaledDeltaTime();
        elapsed += frame;
        // A frame of zero length counts as 0 fps, which avoids a division by zero.
        samples.push_back({frame > 0 ? 1.0f / frame : 0.0f});
        if (elapsed >= BENCHMARK_TIME) break;
        co_await EndOfFrame{};
    }
    float sum = 0;
    for (const FPSSample& sample : samples) sum += sample.fps;
    // This is the mean of the rates, not frames over time: frames of 10 ms and 30 ms give (100 +
    // 33.3) / 2 = 66.7, not 50.
    const float average = samples.empty() ? 0 : sum / static_cast<float>(samples.size());
    Log::Info("Benchmark average : {}", average);
    if (onComplete) onComplete(Rate(average));
}

}  // namespace tf
