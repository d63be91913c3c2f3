#pragma once

#include "engine/core/random.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace tf {

class World;
class PrefStore;
class Input;
class Window;
enum class SystemEvent;

/// How the application was asked to run (the command line, or a test).
struct AppOptions {
    std::filesystem::path dataDir;     // empty: keep the store in memory only
    std::filesystem::path contentDir;  // empty: no content
    int width = 540;
    int height = 960;
    std::optional<std::uint64_t> seed;
    bool headless = false;  // no window: simulation only
    bool debug = false;
    std::string scene;  // a scene to open instead of the first one
    /// A fixed frame time in seconds (tests and playtests); 0 follows the real clock.
    float fixedFrameTime = 0;
};

/// The steps of a frame that engine systems hook into, in the order they run.
enum class Phase {
    Input,
    PhysicsSimulate,  // once per physics step, after the components' step hooks
    PhysicsContacts,  // once per physics step, after the simulation
    Tweens,
    Animation,  // animation, root motion and navigation agents
    AimSolve,
    LayoutAndDraw,
    Count
};

/// Something the application owns for its whole life (the renderer, the sound, the content).
class Service {
public:
    virtual ~Service() = default;
};

/// Quality levels, also the benchmark's result.
enum class Quality { Low = 0, Medium = 1, High = 2 };

/// The running game: its clocks, random sources, store, input, world and frame loop.
class Application {
public:
    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& Get();
    static bool Exists();

    const AppOptions& options() const { return options_; }
    World& world() { return *world_; }
    PrefStore& prefs() { return *prefs_; }
    Input& input() { return *input_; }
    Window* window() { return window_.get(); }

    /// The engine's uniform random source.
    Random& random() { return random_; }
    /// The framework's generator for weighted picks.
    Random& pickRandom() { return pickRandom_; }
    std::uint64_t seed() const { return seed_; }

    Quality quality() const { return quality_; }
    void SetQuality(Quality quality);

    /// Runs `hook` at `phase` of every frame, after the hooks added before it. An exception it
    /// throws is a fault of `name` ("physics step").
    void AddPhaseHook(Phase phase, std::string name, std::function<void()> hook);
    /// The same, named after its phase only ("a LayoutAndDraw hook"); prefer a name of its own.
    void AddPhaseHook(Phase phase, std::function<void()> hook);

    template <class S>
    S& AddService(std::unique_ptr<S> service) {
        S& added = *service;
        services_[typeid(S)] = std::move(service);
        return added;
    }
    template <class S>
    S* FindService() const {
        auto found = services_.find(typeid(S));
        return found == services_.end() ? nullptr : static_cast<S*>(found->second.get());
    }

    /// Runs one whole frame with the given unscaled frame time.
    void Frame(float frameTime);
    /// Runs frames until asked to quit; returns the process exit code. An exception that a frame
    /// throws outside any callback is a fault, and the next frame goes on.
    int Run();
    void Quit(int code = 0);
    bool quitting() const { return quitting_; }

    /// The application went to the background or came back: save, fall silent, wait.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    /// Replaces the real clock (seconds since start), for tests.
    void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }

private:
    void RunPhase(Phase phase);
    void OnSystemEvent(SystemEvent event);
    void WaitInBackground();
    void Shutdown();

    AppOptions options_;
    std::uint64_t seed_ = 0;
    Random random_;
    Random pickRandom_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Window> window_;
    std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
    struct PhaseHook {
        std::string name;
        std::function<void()> run;
    };
    std::vector<PhaseHook> hooks_[static_cast<int>(Phase::Count)];
    std::function<double()> clock_;
    double stepClock_ = 0;  // game time already covered by physics steps
    Quality quality_ = Quality::Medium;
    bool quitting_ = false;
    bool paused_ = false;
    bool shutDown_ = false;
    int exitCode_ = 0;
};

}  // namespace tf
