#pragma once

#include <coroutine>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace tf {

class Object;
class RoutineScheduler;

namespace detail {

/// What a paused routine waits for.
struct RoutineWait {
    enum class Kind { None, Frame, Seconds, Realtime, Condition, EndOfFrame };
    Kind kind = Kind::None;
    double until = 0;         // game or real time at which a timed pause ends
    std::uint64_t frame = 0;  // the frame in which the pause began; a pause always outlasts it
    const void* condition = nullptr;
    bool (*test)(const void*) = nullptr;
    bool wanted = true;  // resume when the test gives this
};

struct RoutineEntry;
RoutineEntry* CurrentRoutine();
/// Records what the running routine waits for and which coroutine to resume.
void Pause(std::coroutine_handle<> leaf, const RoutineWait& wait);
double GameTime();
double RealTime();
std::uint64_t FrameCount();

}  // namespace detail

/// A staged sequence written as a coroutine: `co_await Seconds(0.3f)` pauses it. A routine runs
/// at once up to its first pause when started, and can itself be awaited by another routine.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                auto next = self.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::coroutine_handle<> continuation;
        std::exception_ptr error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it in place; the awaiting routine goes on when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() const {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle Release() { return std::exchange(handle_, {}); }
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

/// Identifies a started routine, for stopping it.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

/// Pauses for `seconds` of game time (which follows the time scale); 0 lasts until the next frame.
struct Seconds {
    explicit Seconds(float seconds) : seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> leaf) const {
        detail::RoutineWait wait;
        wait.kind = detail::RoutineWait::Kind::Seconds;
        wait.until = detail::GameTime() + seconds;
        detail::Pause(leaf, wait);
    }
    void await_resume() const noexcept {}
    float seconds;
};

/// Pauses for `seconds` of real time, whatever the time scale.
struct SecondsRealtime {
    explicit SecondsRealtime(float seconds) : seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> leaf) const {
        detail::RoutineWait wait;
        wait.kind = detail::RoutineWait::Kind::Realtime;
        wait.until = detail::RealTime() + seconds;
        detail::Pause(leaf, wait);
    }
    void await_resume() const noexcept {}
    float seconds;
};

/// Pauses until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> leaf) const {
        detail::RoutineWait wait;
        wait.kind = detail::RoutineWait::Kind::Frame;
        detail::Pause(leaf, wait);
    }
    void await_resume() const noexcept {}
};

/// Pauses until the end of this frame, after drawing.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> leaf) const {
        detail::RoutineWait wait;
        wait.kind = detail::RoutineWait::Kind::EndOfFrame;
        detail::Pause(leaf, wait);
    }
    void await_resume() const noexcept {}
};

namespace detail {
template <class F, bool Wanted>
class ConditionAwait {
    // The closure is copied in and never destroyed, so only trivially destructible ones are
    // taken: that also keeps clear of a compiler fault with temporaries in co_await expressions.
    static_assert(std::is_trivially_destructible_v<F> && std::is_trivially_copyable_v<F>,
                  "capture only plain values and pointers in a routine's condition");

public:
    explicit ConditionAwait(F condition) : condition_(condition) {}
    bool await_ready() const { return static_cast<bool>(condition_()) == Wanted; }
    void await_suspend(std::coroutine_handle<> leaf) const {
        RoutineWait wait;
        wait.kind = RoutineWait::Kind::Condition;
        wait.condition = &condition_;
        wait.test = [](const void* f) { return static_cast<bool>((*static_cast<const F*>(f))()); };
        wait.wanted = Wanted;
        Pause(leaf, wait);
    }
    void await_resume() const noexcept {}

private:
    F condition_;
};
}  // namespace detail

/// Pauses until `condition()` holds, testing it once a frame (not at all when it holds already).
template <class F>
auto Until(F condition) {
    return detail::ConditionAwait<F, true>(condition);
}

/// Pauses while `condition()` holds.
template <class F>
auto While(F condition) {
    return detail::ConditionAwait<F, false>(condition);
}

/// Runs routines for their owners. The world holds one and advances it at two points of the frame.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    /// Starts `routine` for `owner` and runs it up to its first pause.
    RoutineHandle Start(Routine routine, const Object& owner);
    void Stop(RoutineHandle handle);
    /// Stops every routine of `owner`; their frames are destroyed at once.
    void StopAll(const Object& owner);
    void StopEverything();

    /// Resumes routines whose pause has ended, except those waiting for the end of the frame.
    void RunFrame();
    void RunEndOfFrame();

    std::size_t Running() const;
    int RunningFor(const Object& owner) const;

private:
    void Resume(detail::RoutineEntry& entry);
    void Finish(detail::RoutineEntry& entry);
    void Sweep();
    void Advance(bool endOfFrame);

    std::vector<std::unique_ptr<detail::RoutineEntry>> entries_;
    std::uint64_t nextId_ = 0;
    int running_ = 0;
};

}  // namespace tf
