#pragma once

#include "engine/application.h"
#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/ease.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <type_traits>

namespace tf {

class Transform;
class TweenCompletion;
namespace detail {
class TweenStore;
}

/// The optional settings of one tween.
struct TweenOptions {
    Ease ease = Ease::OutQuad;
    float amplitude = 0;    // Back's overshoot, Elastic's peak height; 0: the ease's own default
    float period = 0;       // Elastic's swing as a share of the duration; 0: the ease's own default
    float delay = 0;        // seconds before the tween starts and reads its start value
    bool unscaled = false;  // run on unscaled time, so also while the game is paused
    bool relative = false;  // the end is an offset from the start value (for rotations: a turn)
};

/// The optional settings of a sequence. The tweens inside run on the sequence's clock.
struct SequenceOptions {
    float delay = 0;        // seconds before the sequence starts
    bool unscaled = false;  // run on unscaled time, so also while the game is paused
};

/// Names a tween or a sequence. It holds no closure and may be copied and kept freely; it reads as
/// inactive once the tween has ended, whether it completed, was killed or lost its target.
class TweenHandle {
public:
    TweenHandle() = default;

    bool IsActive() const;
    /// Seconds played since the start (after the delay), up to the duration.
    float Elapsed() const;
    /// Seconds from the start to the end, without the delay; a sequence's whole length.
    float Duration() const;

    /// Stops the tween where it is, firing nothing. With `complete` it first jumps to its end (starting
    /// it if it was still waiting) and fires what the rest of it would have fired. A tween inside a
    /// sequence is controlled through it: this stops the whole sequence.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }

    /// Called once when the tween starts, after its delay and after it read its start value. Owned by
    /// the tween's target, or by `owner`: once that is gone the callback is dropped. A second call
    /// replaces the first.
    TweenHandle OnStart(std::function<void()> callback) const;
    TweenHandle OnStart(const Object& owner, std::function<void()> callback) const;
    /// Called once when the tween reaches its end, or is completed. Not when it is killed or its target
    /// is destroyed. Owned as OnStart.
    TweenHandle OnComplete(std::function<void()> callback) const;
    TweenHandle OnComplete(const Object& owner, std::function<void()> callback) const;

    /// For routines: `co_await tween.Completion();` goes on once the tween has ended, however it ended.
    /// Set callbacks before, not inside, the co_await expression.
    TweenCompletion Completion() const;

    bool operator==(const TweenHandle&) const = default;

protected:
    friend class detail::TweenStore;
    TweenHandle(std::uint32_t index, std::uint64_t serial) : index_(index), serial_(serial) {}

    std::uint32_t index_ = 0;
    std::uint64_t serial_ = 0;  // 0: names nothing
};

/// Tweens and callbacks laid out on one timeline, built before it first runs. Each tween in it reads
/// its start value when its own turn comes, so a move appended after another starts where that one
/// ended. The sequence's callbacks are owned by the sequence's owner; it stops silently when that owner
/// is destroyed, and a tween in it whose target is destroyed is skipped.
class TweenSequence : public TweenHandle {
public:
    TweenSequence() = default;

    /// Places the tween at the current end of the timeline.
    TweenSequence Append(TweenHandle tween) const;
    /// Places the tween at the start of the one placed last, so that they run together.
    TweenSequence Join(TweenHandle tween) const;
    /// Places the tween at `at` seconds from the sequence's start.
    TweenSequence Insert(float at, TweenHandle tween) const;
    /// Lengthens the timeline by a pause.
    TweenSequence AppendInterval(float seconds) const;
    TweenSequence AppendCallback(std::function<void()> callback) const;
    TweenSequence InsertCallback(float at, std::function<void()> callback) const;

    TweenSequence OnStart(std::function<void()> callback) const;
    TweenSequence OnStart(const Object& owner, std::function<void()> callback) const;
    TweenSequence OnComplete(std::function<void()> callback) const;
    TweenSequence OnComplete(const Object& owner, std::function<void()> callback) const;

private:
    friend class detail::TweenStore;
    using TweenHandle::TweenHandle;
};

/// Awaitable returned by `TweenHandle::Completion`. It keeps only the handle, by value.
class TweenCompletion {
public:
    explicit TweenCompletion(TweenHandle tween) : tween_(tween) {}
    bool await_ready() const { return !tween_.IsActive(); }
    void await_suspend(std::coroutine_handle<> leaf) const {
        detail::RoutineWait wait;
        wait.kind = detail::RoutineWait::Kind::Condition;
        wait.condition = &tween_;
        wait.test = [](const void* tween) { return !static_cast<const TweenHandle*>(tween)->IsActive(); };
        detail::Pause(leaf, wait);
    }
    void await_resume() const noexcept {}

private:
    TweenHandle tween_;
};

inline TweenCompletion TweenHandle::Completion() const {
    return TweenCompletion(*this);
}

namespace detail {

/// How values of each kind that a tween can animate are carried in a vec4.
template <class V>
struct TweenValue;
template <>
struct TweenValue<float> {
    static glm::vec4 Pack(float v) { return {v, 0, 0, 0}; }
    static float Unpack(const glm::vec4& v) { return v.x; }
};
template <>
struct TweenValue<glm::vec2> {
    static glm::vec4 Pack(const glm::vec2& v) { return {v, 0, 0}; }
    static glm::vec2 Unpack(const glm::vec4& v) { return {v.x, v.y}; }
};
template <>
struct TweenValue<glm::vec3> {
    static glm::vec4 Pack(const glm::vec3& v) { return {v, 0}; }
    static glm::vec3 Unpack(const glm::vec4& v) { return {v.x, v.y, v.z}; }
};
template <>
struct TweenValue<glm::vec4> {
    static glm::vec4 Pack(const glm::vec4& v) { return v; }
    static glm::vec4 Unpack(const glm::vec4& v) { return v; }
};
template <>
struct TweenValue<Color> {
    static glm::vec4 Pack(const Color& v) { return v.ToVec4(); }
    static Color Unpack(const glm::vec4& v) { return Color(v); }
};
template <>
struct TweenValue<glm::quat> {
    static glm::vec4 Pack(const glm::quat& v) { return {v.x, v.y, v.z, v.w}; }
    static glm::quat Unpack(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
};

/// How a tween moves its value between start and end.
enum class TweenShape : std::uint8_t {
    Lerp,   // straight, component by component
    Slerp,  // a rotation, the short way round
    Turn,   // a rotation by Euler angles, however large
    Punch,  // out along an offset and back, swinging
    Shake,  // random jolts within a strength, ending back at the start
    Path,   // along a curve through points
};

using TweenGetter = std::function<glm::vec4()>;
using TweenSetter = std::function<void(const glm::vec4&)>;

struct TweenSpec {
    TweenShape shape = TweenShape::Lerp;
    glm::vec4 end{0};
    int axis = -1;                      // for Lerp: only this component moves, when 0 or more
    bool turnInWorld = false;           // for Turn: about the world's axes rather than its own
    int vibrato = 0;                    // for Punch and Shake: swings or jolts per second
    float elasticity = 0;               // for Punch: how far it swings back past the start, 0 to 1
    float randomness = 0;               // for Shake: degrees a jolt may turn away from straight back
    bool fadeOut = false;               // for Shake: jolts shrink toward the end
    std::span<const glm::vec3> points;  // for Path
};

TweenHandle MakeTween(const Object& target, TweenGetter get, TweenSetter set, const TweenSpec& spec, float duration,
                      const TweenOptions& options);

template <class Get>
using TweenValueOf = std::decay_t<std::invoke_result_t<Get&>>;

}  // namespace detail

/// Starts tweens. Each animates one value of a target object from the value it has when the tween
/// starts (after its delay) to an end, over a duration in seconds, with OutQuad unless told otherwise.
/// A tween runs on game time unless its options say otherwise, stops silently once its target is
/// destroyed, and is stopped or completed by target with `Tweens::Kill`. The target of the transform
/// tweens is the transform itself.
class Tween {
public:
    Tween() = delete;

    /// A tween of any value that `getter` reads and `setter` writes: float, vec2, vec3, vec4, Color or
    /// quat (quaternions take the short way round). `owner` is the target: both are called only while it
    /// lives, so they may capture it, and what it owns, by pointer.
    template <class Get, class Set>
    static TweenHandle To(const Object& owner, Get getter, Set setter, const detail::TweenValueOf<Get>& end,
                          float duration, const TweenOptions& options = {}) {
        using V = detail::TweenValueOf<Get>;
        detail::TweenSpec spec;
        spec.shape = std::is_same_v<V, glm::quat> ? detail::TweenShape::Slerp : detail::TweenShape::Lerp;
        spec.end = detail::TweenValue<V>::Pack(end);
        return detail::MakeTween(owner, Getter<V>(std::move(getter)), Setter<V>(std::move(setter)), spec, duration,
                                 options);
    }

    /// Swings a vec2 or vec3 out along `punch` and back, `vibrato` times a second, ending where it began.
    /// `elasticity` (0 to 1) is how far each swing goes back past the start.
    template <class Get, class Set>
    static TweenHandle Punch(const Object& owner, Get getter, Set setter, const detail::TweenValueOf<Get>& punch,
                             float duration, int vibrato, float elasticity, const TweenOptions& options = {}) {
        using V = detail::TweenValueOf<Get>;
        static_assert(std::is_same_v<V, glm::vec2> || std::is_same_v<V, glm::vec3>, "punch a vec2 or a vec3");
        detail::TweenSpec spec;
        spec.shape = detail::TweenShape::Punch;
        spec.end = detail::TweenValue<V>::Pack(punch);
        spec.vibrato = vibrato;
        spec.elasticity = elasticity;
        return detail::MakeTween(owner, Getter<V>(std::move(getter)), Setter<V>(std::move(setter)), spec, duration,
                                 options);
    }

    /// Jolts a vec2 or vec3 about its start, `vibrato` times a second, never further than `strength` on
    /// each axis, ending where it began. Each jolt turns up to `randomness` degrees away from straight
    /// back; with `fadeOut` the jolts shrink toward the end.
    template <class Get, class Set>
    static TweenHandle Shake(const Object& owner, Get getter, Set setter, const detail::TweenValueOf<Get>& strength,
                             float duration, int vibrato, float randomness, bool fadeOut,
                             const TweenOptions& options = {}) {
        using V = detail::TweenValueOf<Get>;
        static_assert(std::is_same_v<V, glm::vec2> || std::is_same_v<V, glm::vec3>, "shake a vec2 or a vec3");
        detail::TweenSpec spec;
        spec.shape = detail::TweenShape::Shake;
        spec.end = detail::TweenValue<V>::Pack(strength);
        spec.vibrato = vibrato;
        spec.randomness = randomness;
        spec.fadeOut = fadeOut;
        return detail::MakeTween(owner, Getter<V>(std::move(getter)), Setter<V>(std::move(setter)), spec, duration,
                                 options);
    }

    static TweenHandle Move(Transform& transform, glm::vec3 position, float duration, const TweenOptions& options = {});
    static TweenHandle MoveX(Transform& transform, float x, float duration, const TweenOptions& options = {});
    static TweenHandle MoveY(Transform& transform, float y, float duration, const TweenOptions& options = {});
    static TweenHandle MoveZ(Transform& transform, float z, float duration, const TweenOptions& options = {});
    static TweenHandle LocalMove(Transform& transform, glm::vec3 position, float duration,
                                 const TweenOptions& options = {});
    static TweenHandle LocalMoveX(Transform& transform, float x, float duration, const TweenOptions& options = {});
    static TweenHandle LocalMoveY(Transform& transform, float y, float duration, const TweenOptions& options = {});
    static TweenHandle LocalMoveZ(Transform& transform, float z, float duration, const TweenOptions& options = {});

    /// Turns to the rotation of these Euler angles (degrees), the short way round. With `relative`
    /// it turns by them instead, however far: about the world's axes for Rotate, the transform's own
    /// axes for LocalRotate.
    static TweenHandle Rotate(Transform& transform, glm::vec3 euler, float duration, const TweenOptions& options = {});
    static TweenHandle LocalRotate(Transform& transform, glm::vec3 euler, float duration,
                                   const TweenOptions& options = {});

    /// The local scale.
    static TweenHandle Scale(Transform& transform, glm::vec3 scale, float duration, const TweenOptions& options = {});
    static TweenHandle Scale(Transform& transform, float scale, float duration, const TweenOptions& options = {});

    /// Punch and shake of the local position; see the generic forms above.
    static TweenHandle PunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato,
                                     float elasticity, const TweenOptions& options = {});
    static TweenHandle ShakePosition(Transform& transform, glm::vec3 strength, float duration, int vibrato,
                                     float randomness, bool fadeOut, const TweenOptions& options = {});

    /// Moves the world position along a Catmull-Rom curve that starts where the transform is when the
    /// tween starts and passes through each of `points` in turn, at an even speed.
    static TweenHandle MovePath(Transform& transform, std::span<const glm::vec3> points, float duration,
                                const TweenOptions& options = {});

    /// An empty sequence whose callbacks `owner` owns; fill it before the next frame.
    static TweenSequence Sequence(const Object& owner, const SequenceOptions& options = {});

private:
    template <class V, class Get>
    static detail::TweenGetter Getter(Get getter) {
        return [getter = std::move(getter)]() mutable { return detail::TweenValue<V>::Pack(getter()); };
    }
    template <class V, class Set>
    static detail::TweenSetter Setter(Set setter) {
        return [setter = std::move(setter)](const glm::vec4& v) mutable { setter(detail::TweenValue<V>::Unpack(v)); };
    }
};

/// Runs the application's tweens, after routines in each frame, and stops or completes them by target.
/// The application holds one, installed by `InstallTweens`; it keeps its tween records for reuse, so
/// running tweens allocate nothing once it is warm.
class Tweens : public Service {
public:
    Tweens();
    ~Tweens() override;

    /// Ends every tween whose target is `target`, and every sequence that holds one or that `target`
    /// owns. With `complete` they jump to their ends first and fire their callbacks, in timeline order.
    static void Kill(const Object& target, bool complete = false);
    static void Complete(const Object& target) { Kill(target, true); }

    /// Advances every tween by this frame's time.
    void Run();

    detail::TweenStore& store() { return *store_; }

private:
    std::unique_ptr<detail::TweenStore> store_;
};

}  // namespace tf
