#pragma once

#include "framework/timers/singleton_mono.h"

#include <functional>
#include <vector>

namespace tf {

/// The device's rating from its measured frame rate; also the quality level that is applied.
enum class BenchmarkResult : int { Low = 0, Medium = 1, High = 2 };

/// One measured frame.
struct FPSSample {
    float fps = 0;
};

/// The scene that measures the frame rate for two seconds on the first run and rates the device.
class BenchmarkScene : public SingletonMono<BenchmarkScene> {
public:
    static constexpr float BENCHMARK_TIME = 2.0f;  // seconds of sampling
    static constexpr float FPS_LOW = 30.0f;        // at least this average: Medium
    static constexpr float FPS_MEDIUM = 45.0f;     // at least this average: High

    void RunBenchmark(std::function<void(BenchmarkResult)> onComplete);
    /// The rating of an average frame rate.
    static BenchmarkResult Rate(float averageFps);

    std::vector<FPSSample> samples;

private:
    Routine Measure(std::function<void(BenchmarkResult)> onComplete);
};

}  // namespace tf
