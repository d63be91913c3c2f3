#pragma once

#include "engine/tween/tween.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace tf::detail {

/// A callback and the object that owns it; it is not called once the owner is gone.
struct TweenCallback {
    Ref<const Object> owner;
    std::function<void()> fn;
};

/// One entry of a sequence's timeline: a tween, or a callback when `serial` is 0.
struct TweenItem {
    double at = 0;
    std::uint32_t index = 0;
    std::uint64_t serial = 0;
    TweenCallback callback;
    bool fired = false;
};

inline constexpr std::uint32_t kNoSequence = ~std::uint32_t{0};

/// The state of one tween or sequence. Records are pooled: a released one keeps the capacity of
/// its lists for the next tween.
struct TweenRecord {
    std::uint64_t serial = 0;  // 0 while free
    bool isSequence = false;
    bool ran = false;      // the frame loop has advanced it at least once
    bool started = false;  // its delay is over and it read its start value
    bool ended = false;
    std::uint32_t sequence = kNoSequence;  // the sequence that holds it
    std::uint64_t bornFrame = 0;
    Ref<const Object> target;  // for a sequence: its owner
    double elapsed = 0;        // seconds on its clock, delay included
    float delay = 0;
    float duration = 0;
    TweenOptions options;
    TweenSpec spec;  // its points are copied into `points`
    glm::vec4 from{0};
    glm::vec4 to{0};
    TweenGetter get;
    TweenSetter set;
    std::vector<glm::vec3> points;  // a path's points, from the start; a shake's jolts
    std::vector<float> lengths;     // a path's length up to each of its samples
    TweenCallback onStart;
    TweenCallback onComplete;
    std::vector<TweenItem> items;  // a sequence's timeline, ordered by time
    double length = 0;             // a sequence's length
    double lastAt = 0;             // where the item placed last starts, for joining
};

/// The pool of tween records and the work on them; the `Tweens` service owns one.
class TweenStore {
public:
    TweenStore();

    /// The running application's store; nullptr when there is none.
    static TweenStore* Find();
    /// The same, or an error when tweens are not installed.
    static TweenStore& Get();

    TweenHandle Create(const Object& target, TweenGetter get, TweenSetter set, const TweenSpec& spec, float duration,
                       const TweenOptions& options);
    TweenSequence CreateSequence(const Object& owner, const SequenceOptions& options);

    /// The record a handle names, while it has not been released (it may have ended).
    TweenRecord* Lookup(const TweenHandle& handle);

    void SetCallback(TweenRecord& record, bool start, const Object* owner, std::function<void()> callback);
    enum class Placement { Append, Join, Insert };
    /// Places a tween, or a callback when `callback` is set, on a sequence's timeline.
    void Place(const TweenHandle& sequence, Placement placement, double at, const TweenHandle& tween,
               std::function<void()> callback);
    /// Adds a pause at the end of a sequence's timeline.
    void Lengthen(const TweenHandle& sequence, double seconds);

    void Kill(TweenRecord& record, bool complete);
    void KillTarget(const Object& target, bool complete);

    void Run();

private:
    std::uint32_t Allocate();
    void Release(std::uint32_t index);
    void Sweep();

    void AdvanceTween(TweenRecord& record, double local);
    void AdvanceSequence(TweenRecord& sequence);
    bool Begin(TweenRecord& record);
    bool Write(TweenRecord& record, float progress);
    void Finish(TweenRecord& record);
    void Stop(TweenRecord& record);
    void CompleteTween(TweenRecord& record);
    void CompleteSequence(TweenRecord& sequence);
    void Fire(const TweenRecord& record, TweenCallback& callback);
    bool Holds(const TweenRecord& sequence, const Object& target);

    template <class F>
    bool Guard(const TweenRecord& record, F&& fn);
    static std::string Where(const TweenRecord& record);

    std::deque<TweenRecord> records_;  // a deque, so that records stay put while callbacks add more
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> active_;  // tweens and sequences not held by a sequence
    std::uint64_t nextSerial_;
};

}  // namespace tf::detail
