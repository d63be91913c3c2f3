#pragma once

#include <cstdint>

namespace tf {

/// The clocks of the running application. Game time follows the time scale; real time does not.
/// A long frame counts as at most `kMaxFrameTime`.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;  // one physics step of game time
    static constexpr float kMaxFrameTime = 0.1f;
    static constexpr int kDefaultFrameRate = 60;
    static constexpr int kMaxFrameRate = 1000;  // frames a second; the benchmark runs at 999

    static double time();  // game seconds since start
    static float deltaTime();
    static double unscaledTime();
    static float unscaledDeltaTime();
    static double realtimeSinceStartup();
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    /// During physics steps, the game time of the step being run.
    static double fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t frameCount();

    /// Target frame rate: the loop never runs above it. Default 60.
    static int targetFrameRate();
    /// 0 or less means the default, since a loop without a cap would spin; more than
    /// `kMaxFrameRate` means that.
    static void SetTargetFrameRate(int fps);

    /// Called by the application's loop only.
    static void BeginFrame(float unscaledStep, double realNow);
    static void BeginStep(double stepTime);
};

}  // namespace tf
