/*
 * Runs the application from start to teardown: it creates preferences, input, world and an
 * optional window, then drives frames until told to quit. Run calls Frame, which takes in events,
 * steps physics and runs the world's hooks and the phase hooks in a fixed order. Quit only sets
 * flags, which Run reads between frames, and a paused application waits for events instead of
 * running frames. One instance at a time is reachable through `current`.
 */
#include "engine/application.h"

#include "engine/core/fault.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/system_events.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/window.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

#include <chrono>
#include <iterator>
#include <random>
#include <stdexcept>
#include <thread>

namespace tf {
namespace {

Application* current = nullptr;

// Distinct but fixed offset so that the two sources never repeat each other's sequence.
constexpr std::uint64_t kPickSeedOffset = 0x9E3779B97F4A7C15ull;

std::uint64_t FreshSeed() {
    std::random_device device;
    // random_device gives 32 bits a call, so two draws fill the upper and lower halves.
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

double SteadySeconds() {
    using namespace std::chrono;
    // Set on the first call, so seconds count from then and stay small enough for a double to hold
    // them finely.
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

}  // namespace

Application::Application(AppOptions options)
    : options_(std::move(options)),
      seed_(options_.seed.value_or(FreshSeed())),
      random_(seed_),
      pickRandom_(seed_ + kPickSeedOffset) {
    // Stands before the try: a refused second application must not reach the catch, which would
    // clear `current` for the one that is running.
    if (current) throw std::logic_error("only one application may run at a time");
    detail::BeginNewRun();
    current = this;
    try {
        prefs_ =
            options_.dataDir.empty() ? std::make_unique<PrefStore>() : std::make_unique<PrefStore>(options_.dataDir);
        input_ = std::make_unique<Input>();
        input_->SetScreenSize({options_.width, options_.height});
        world_ = std::make_unique<World>();
        if (!options_.headless) {
            window_ = std::make_unique<Window>("Top Floor", glm::ivec2(options_.width, options_.height));
            // The window may not have the size that was asked for, so its real size replaces the
            // one from the options.
            input_->SetScreenSize(window_->size());
        }
    } catch (...) {
        // No destructor runs for an application that never finished starting: forget it here, or
        // every later one would be refused and Get() would hand out a dead one.
        current = nullptr;
        throw;
    }
    const double start = SteadySeconds();
    clock_ = [start] { return SteadySeconds() - start; };
}

// `current` is cleared last, so components told to quit during Shutdown can still call Get().
Application::~Application() {
    Shutdown();
    current = nullptr;
}

void Application::Shutdown() {
    // Run ends with a shutdown and the destructor asks for another; the flag makes the second do
    // nothing.
    if (shutDown_) return;
    shutDown_ = true;
    world_->Broadcast([](Component& component) { component.OnApplicationQuit(); });
    world_->DestroyEverything();
    // Saved after the world is gone, so that preferences written while components quit or are
    // destroyed are kept too.
    prefs_->Save();
    services_.clear();
    window_.reset();
}

Application& Application::Get() {
    if (!current) throw std::logic_error("no application is running");
    return *current;
}

bool Application::Exists() {
    return current != nullptr;
}

void Application::SetQuality(Quality quality) {
    quality_ = quality;
}

void Application::AddPhaseHook(Phase phase, std::string name, std::function<void()> hook) {
    hooks_[static_cast<int>(phase)].push_back(PhaseHook{std::move(name), std::move(hook)});
}

void Application::AddPhaseHook(Phase phase, std::function<void()> hook) {
    // Must list the names in the order of Phase, which indexes it. The assertion below catches a
    // wrong count but not a wrong order.
    static constexpr const char* kNames[] = {"Input",     "PhysicsSimulate", "PhysicsContacts", "Tweens",
                                             "Animation", "AimSolve",        "LayoutAndDraw"};
    static_assert(std::size(kNames) == static_cast<std::size_t>(Phase::Count));
    AddPhaseHook(phase, std::string("a ") + kNames[static_cast<int>(phase)] + " hook", std::move(hook));
}

void Application::RunPhase(Phase phase) {
    for (PhaseHook& hook : hooks_[static_cast<int>(phase)]) Guarded(hook.name, hook.run);
}

void Application::Frame(float frameTime) {
    Time::BeginFrame(frameTime, clock_());
    World& world = *world_;

    if (window_) SystemEvents::Poll([this](SystemEvent event) { OnSystemEvent(event); }, input_.get());
    input_->BeginFrame();
    RunPhase(Phase::Input);

    world.RunPendingStarts();

    // Physics runs in fixed steps of game time, as many as the frame covers.
    const double now = Time::time();
    int steps = 0;
    // With steps of 0.02 s, a frame of 0.05 s runs two and leaves 0.01 s for the next frame. The
    // tiny margin keeps rounding from putting off a step that is due, and the cap of 8 keeps one
    // slow frame from causing ever slower ones.
    while (stepClock_ + Time::kFixedDeltaTime <= now + 1e-9 && steps < 8) {
        stepClock_ += Time::kFixedDeltaTime;
        Time::BeginStep(stepClock_);
        world.RunStepHooks();
        RunPhase(Phase::PhysicsSimulate);
        RunPhase(Phase::PhysicsContacts);
        ++steps;
    }
    // True only when the cap ended the loop. With steps of 0.02 s, a 0.5 s frame simulates 0.16 s
    // and skips the other 0.34 s.
    if (stepClock_ + Time::kFixedDeltaTime <= now) stepClock_ = now;  // too far behind: drop the rest

    world.RunFrameHooks();
    world.routines().RunFrame();
    RunPhase(Phase::Tweens);
    RunPhase(Phase::Animation);
    RunPhase(Phase::AimSolve);
    world.RunLateHooks();
    RunPhase(Phase::LayoutAndDraw);
    if (window_) window_->Present();
    world.routines().RunEndOfFrame();
    world.RunDestruction();
    if (world.RunSceneLoads()) prefs_->Save();  // a scene change always saves
    prefs_->EndOfFrame(clock_());
}

int Application::Run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!quitting_) {
        if (paused_) {
            WaitInBackground();
            // Without this, the whole time spent paused would count as one long frame.
            last = Clock::now();
            continue;
        }
        const auto begin = Clock::now();
        const float elapsed =
            options_.fixedFrameTime > 0 ? options_.fixedFrameTime : std::chrono::duration<float>(begin - last).count();
        last = begin;
        try {
            Frame(elapsed);
        } catch (...) {
            // What no callback caught ends the rest of this frame only; the next one starts afresh.
            faults::ReportCurrentException("the frame loop");
        }
        // Never run above the target frame rate: sleep away the rest of the frame.
        if (options_.fixedFrameTime <= 0) {
            // At a target of 50 frames a second the budget is 20 ms, so a frame that took 5 ms
            // sleeps for 15. A fixed frame time skips this and runs frames back to back.
            const auto budget = std::chrono::duration<double>(1.0 / Time::targetFrameRate());
            const auto spent = Clock::now() - begin;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
    Shutdown();
    return exitCode_;
}

void Application::WaitInBackground() {
    // Nothing runs; wait for the system to bring the application back.
    try {
        if (window_) {
            // The wait is bounded, so Run gets to look at its quit and pause flags again even if
            // no event comes.
            SystemEvents::Wait(std::chrono::milliseconds(200));
            // Touches made while out of sight are not for the game.
            SystemEvents::Poll([this](SystemEvent event) { OnSystemEvent(event); }, nullptr);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    } catch (...) {
        faults::ReportCurrentException("the wait in the background");
    }
}

void Application::OnSystemEvent(SystemEvent event) {
    switch (event) {
        case SystemEvent::Quit:
            Quit();
            break;
        case SystemEvent::Background:
            SetPaused(true);
            break;
        case SystemEvent::Foreground:
            SetPaused(false);
            break;
        case SystemEvent::Resized:
            if (window_) input_->SetScreenSize(window_->size());
            break;
    }
}

// Only asks for the end: the current frame still finishes, then Run leaves its loop and shuts
// down. If called twice, the later code is returned.
void Application::Quit(int code) {
    quitting_ = true;
    exitCode_ = code;
}

void Application::SetPaused(bool paused) {
    // Repeated events of the same kind stop here, so components hear of a pause or a return once
    // per change.
    if (paused == paused_) return;
    paused_ = paused;
    world_->Broadcast([paused](Component& component) { component.OnApplicationPause(paused); });
    // The system may end an application in the background without notice, so this may be the last
    // chance to save.
    if (paused) prefs_->Save();
}

}  // namespace tf
