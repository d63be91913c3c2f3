/*
 * Keeps tweens and sequences in a pool of records and advances them once per Run. A record goes
 * from Allocate through Begin, which reads its start value, and repeated Write calls to Finish or
 * Stop; these only mark it ended, and Sweep returns it to the pool after the loop. Only tweens
 * outside a sequence and sequences themselves are in `active_`; a sequence drives its members.
 * Getters, setters and callbacks run user code that may create or kill tweens midway, so the code
 * checks `ended` again after calling them.
 */
#include "engine/tween/tween_store.h"

#include "engine/application.h"
#include "engine/core/fault.h"
#include "engine/core/math.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/tween/tween_motion.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tf::detail {
namespace {

// Float time steps add up to a hair under round figures; this much short of an end counts as there.
constexpr double kTimeSlack = 1e-6;

glm::quat AsQuat(const glm::vec4& v) {
    return TweenValue<glm::quat>::Unpack(v);
}
glm::vec4 AsVec4(const glm::quat& q) {
    return TweenValue<glm::quat>::Pack(q);
}

// The short way round, and on for eases that overshoot (progress outside [0, 1]).
glm::quat Slerp(const glm::quat& from, glm::quat to, float progress) {
    // q and -q are the same rotation, and a negative dot product means that the pair as given
    // would go the long way round.
    if (glm::dot(from, to) < 0) to = -to;
    // Rounding can lift the dot product just above 1, where acos gives NaN.
    const float cosine = std::min(glm::dot(from, to), 1.0f);
    // Nearly equal rotations have a sine close to zero, so they are blended in a straight line
    // instead of divided by it.
    if (cosine > 1 - 1e-5f) return glm::normalize(from + (to - from) * progress);
    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    return glm::normalize(from * (std::sin((1 - progress) * angle) / sine) + to * (std::sin(progress * angle) / sine));
}

}  // namespace

// Run number 3 makes the first serial 3 * 2^40 + 1, so a handle from a run with another number
// does not match a record here by chance. The increment before use keeps 0 for free records.
TweenStore::TweenStore() : nextSerial_(CurrentRun() << 40) {}

TweenStore* TweenStore::Find() {
    if (!Application::Exists()) return nullptr;
    Tweens* service = Application::Get().FindService<Tweens>();
    return service ? &service->store() : nullptr;
}

TweenStore& TweenStore::Get() {
    TweenStore* store = Find();
    if (!store) throw std::logic_error("tweens are not installed in this application");
    return *store;
}

// The fresh serial is what tells a reused slot from its previous tenant, whose handles carry the
// same index.
std::uint32_t TweenStore::Allocate() {
    std::uint32_t index;
    if (free_.empty()) {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    } else {
        index = free_.back();
        free_.pop_back();
    }
    TweenRecord& record = records_[index];
    record.serial = ++nextSerial_;
    record.bornFrame = Time::frameCount();
    return index;
}

// Members are released along with their sequence, because they are not in `active_` and Sweep
// would not reach them. The recursion is one level deep, as Place refuses a sequence inside a
// sequence.
void TweenStore::Release(std::uint32_t index) {
    TweenRecord& record = records_[index];
    for (const TweenItem& item : record.items)
        if (item.serial != 0 && records_[item.index].serial == item.serial) Release(item.index);
    // Keep the lists' capacity for the next tween.
    std::vector<glm::vec3> points = std::move(record.points);
    std::vector<float> lengths = std::move(record.lengths);
    std::vector<TweenItem> items = std::move(record.items);
    points.clear();
    lengths.clear();
    items.clear();
    // Resets the serial to 0, which makes old handles fail in Lookup, and drops the getter, setter
    // and callbacks with whatever they captured.
    record = TweenRecord{};
    record.points = std::move(points);
    record.lengths = std::move(lengths);
    record.items = std::move(items);
    free_.push_back(index);
}

// Index and serial must both match. A record that has ended is still found until Sweep releases
// it, so callers check `ended` themselves.
TweenRecord* TweenStore::Lookup(const TweenHandle& handle) {
    if (handle.serial_ == 0 || handle.index_ >= records_.size()) return nullptr;
    TweenRecord& record = records_[handle.index_];
    return record.serial == handle.serial_ ? &record : nullptr;
}

// Neither the getter nor the setter is called here: the start value is read in Begin, once the
// delay is over. Negative delays and durations become 0. The tween runs on its own unless Place
// moves it into a sequence.
TweenHandle TweenStore::Create(const Object& target, TweenGetter get, TweenSetter set, const TweenSpec& spec,
                               float duration, const TweenOptions& options) {
    const std::uint32_t index = Allocate();
    TweenRecord& record = records_[index];
    record.target = Ref<const Object>(&target);
    record.delay = std::max(0.0f, options.delay);
    record.duration = std::max(0.0f, duration);
    record.options = options;
    record.spec = spec;
    // Begin and Write read the record's own list, filled below, and not the spec's.
    record.spec.points = {};
    record.points.reserve(spec.points.size() + 1);  // a path adds its start point in front
    record.points.assign(spec.points.begin(), spec.points.end());
    record.get = std::move(get);
    record.set = std::move(set);
    active_.push_back(index);
    return TweenHandle(index, record.serial);
}

// The record's `duration` stays 0; Place and Lengthen grow `length` instead.
TweenSequence TweenStore::CreateSequence(const Object& owner, const SequenceOptions& options) {
    const std::uint32_t index = Allocate();
    TweenRecord& record = records_[index];
    record.isSequence = true;
    record.target = Ref<const Object>(&owner);
    record.delay = std::max(0.0f, options.delay);
    record.options.unscaled = options.unscaled;
    active_.push_back(index);
    return TweenSequence(index, record.serial);
}

// Replaces the callback set before, if there is one. Without an owner, the callback lives as long
// as the tween's target.
void TweenStore::SetCallback(TweenRecord& record, bool start, const Object* owner, std::function<void()> callback) {
    if (record.ended) return;
    TweenCallback& slot = start ? record.onStart : record.onComplete;
    slot.owner = owner ? Ref<const Object>(owner) : record.target;
    slot.fn = std::move(callback);
}

void TweenStore::Place(const TweenHandle& sequenceHandle, Placement placement, double at, const TweenHandle& tween,
                       std::function<void()> callback) {
    TweenRecord* found = Lookup(sequenceHandle);
    if (!found || found->ended) {
        // A tween meant for a sequence that has already gone must not run on its own instead.
        TweenRecord* member = Lookup(tween);
        // Only a fresh tween that stands alone is stopped; one that already runs, or belongs to
        // another sequence, is left as it is.
        if (member && !member->isSequence && member->sequence == kNoSequence && !member->ran) Stop(*member);
        return;
    }
    TweenRecord& sequence = *found;
    if (sequence.ran) throw std::logic_error("a sequence cannot change once it has started running");
    // After a 2 second tween at 0 and a 1 second tween appended at 2, Append gives 3 and Join
    // gives 2. Insert keeps the time passed in.
    if (placement == Placement::Append) at = sequence.length;
    if (placement == Placement::Join) at = sequence.lastAt;
    TweenItem item;
    item.at = std::max(0.0, at);
    // A callback takes precedence over the tween handle and takes up no time, but one inserted
    // past the end still stretches the sequence to its moment.
    if (callback) {
        item.callback.owner = sequence.target;
        item.callback.fn = std::move(callback);
        sequence.length = std::max(sequence.length, item.at);
    } else {
        TweenRecord* member = Lookup(tween);
        if (!member) throw std::logic_error("only a live tween can be placed in a sequence");
        if (member->isSequence) throw std::logic_error("a sequence cannot hold another sequence");
        if (member->sequence != kNoSequence || member->ran)
            throw std::logic_error("only a fresh tween can be placed in a sequence, and only once");
        item.index = tween.index_;
        item.serial = tween.serial_;
        // The member's own delay counts: placed at 2 with delay 0.5 and duration 1, it makes the
        // sequence at least 3.5 long.
        sequence.length = std::max(sequence.length, item.at + member->delay + member->duration);
        // The sequence drives it from now on.
        member->sequence = sequenceHandle.index_;
        // Searched from the back, where new tweens are added. Run marks the live records it passes
        // as `ran`, so a live fresh tween lies beyond the loop's position, and erasing it makes
        // the loop skip nothing.
        const auto place = std::find(active_.rbegin(), active_.rend(), tween.index_);
        // The base of a reverse iterator points one element further on, so it is advanced once to
        // erase the element that was found.
        if (place != active_.rend()) active_.erase(std::next(place).base());
    }
    sequence.lastAt = item.at;
    // Later items at the same time run after earlier ones.
    const auto after = std::upper_bound(sequence.items.begin(), sequence.items.end(), item.at,
                                        [](double time, const TweenItem& other) { return time < other.at; });
    sequence.items.insert(after, std::move(item));
}

void TweenStore::Lengthen(const TweenHandle& sequenceHandle, double seconds) {
    TweenRecord* sequence = Lookup(sequenceHandle);
    if (!sequence || sequence->ended) return;
    if (sequence->ran) throw std::logic_error("a sequence cannot change once it has started running");
    // A Join after the pause starts where the pause starts, an Append where it ends: with length 2
    // and a pause of 1, that is 2 and 3.
    sequence->lastAt = sequence->length;
    sequence->length += std::max(0.0, seconds);
}

void TweenStore::Kill(TweenRecord& record, bool complete) {
    if (record.ended) return;
    // A member cannot be killed alone: the call goes to its sequence, which ends with all its
    // members. The index stays valid because members are released together with their sequence.
    if (record.sequence != kNoSequence) return Kill(records_[record.sequence], complete);
    if (!complete) return Stop(record);
    if (record.isSequence)
        CompleteSequence(record);
    else
        CompleteTween(record);
}

// The serial check skips slots that no longer belong to the member placed here.
bool TweenStore::Holds(const TweenRecord& sequence, const Object& target) {
    // A tween of the target that has already played counts too: the sequence is still about it.
    for (const TweenItem& item : sequence.items) {
        if (item.serial == 0) continue;
        const TweenRecord& member = records_[item.index];
        if (member.serial == item.serial && member.target.get() == &target) return true;
    }
    return false;
}

// One matching member is enough to kill a whole sequence, including its tweens of other objects.
void TweenStore::KillTarget(const Object& target, bool complete) {
    // Gather first: completing runs callbacks, which may start new tweens on the same target; those stay.
    std::vector<TweenHandle> found;
    for (const std::uint32_t index : active_) {
        const TweenRecord& record = records_[index];
        if (record.ended) continue;
        if (record.target.get() == &target || (record.isSequence && Holds(record, target)))
            found.push_back(TweenHandle(index, record.serial));
    }
    // Looked up again for each handle, and Kill ignores ended records, because an earlier callback
    // may have ended a later one.
    for (const TweenHandle& handle : found)
        if (TweenRecord* record = Lookup(handle)) Kill(*record, complete);
}

// Records are released only in the Sweep after the loop, so references and indices stay good while
// callbacks kill tweens.
void TweenStore::Run() {
    const std::uint64_t frame = Time::frameCount();
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    // By index: callbacks may add tweens, which then take their first step with no time passed.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        // `active_` may reallocate while this record advances, but the reference points into the
        // deque, whose elements do not move when others are appended.
        TweenRecord& record = records_[active_[i]];
        if (record.ended) continue;
        // A tween's clock starts when it is made: in its first frame no time has passed for it yet.
        const double step = record.bornFrame == frame ? 0 : (record.options.unscaled ? unscaled : scaled);
        record.ran = true;
        record.elapsed += step;
        if (record.isSequence)
            AdvanceSequence(record);
        else
            AdvanceTween(record, record.elapsed);
    }
    Sweep();
}

void TweenStore::Sweep() {
    std::erase_if(active_, [this](std::uint32_t index) {
        if (!records_[index].ended) return false;
        Release(index);
        return true;
    });
}

void TweenStore::AdvanceTween(TweenRecord& record, double local) {
    // Run sets both fields for the records in `active_`; members are reached only through here,
    // with the time their sequence gives them.
    record.ran = true;
    record.elapsed = local;
    // A gone target ends the tween quietly: its completion callback is not called.
    if (!record.target) return Stop(record);
    if (local < record.delay - kTimeSlack) return;
    if (!record.started && !Begin(record)) return;
    const double played = local - record.delay;
    // With delay 0.5 and duration 2, a clock of 1.5 gives progress 0.5. A duration of 0 counts as
    // done on the first step past the delay, which avoids dividing by it.
    const bool done = played >= record.duration - kTimeSlack;
    const float progress = done ? 1.0f : static_cast<float>(played / record.duration);
    if (!Write(record, progress)) return;
    if (done) Finish(record);
}

void TweenStore::AdvanceSequence(TweenRecord& sequence) {
    if (!sequence.target) return Stop(sequence);
    // With a sequence delay of 1 and an item at 2, an elapsed time of 3.5 gives 2.5 here and 0.5
    // on the member's clock.
    const double local = sequence.elapsed - sequence.delay;
    if (local < -kTimeSlack) return;
    if (!sequence.started) {
        sequence.started = true;
        Fire(sequence, sequence.onStart);
    }
    // The timeline cannot change once the sequence runs, so its items stay put during callbacks.
    for (std::size_t i = 0; i < sequence.items.size() && !sequence.ended; ++i) {
        TweenItem& item = sequence.items[i];
        // Items are sorted by time, so those after this one are not due either.
        if (local < item.at - kTimeSlack) break;
        if (item.serial == 0) {
            if (!item.fired) {
                item.fired = true;
                Fire(sequence, item.callback);
            }
            continue;
        }
        TweenRecord& member = records_[item.index];
        // Members that have played to their end are skipped here, so they do not keep writing over
        // later tweens of the same value.
        if (member.serial != item.serial || member.ended) continue;
        AdvanceTween(member, std::max(0.0, local - item.at));
    }
    if (!sequence.ended && local >= sequence.length - kTimeSlack) Finish(sequence);
}

// Returns false when the tween must not go on: the getter threw, or the start callback ended it.
bool TweenStore::Begin(TweenRecord& record) {
    record.started = true;
    glm::vec4 from{0};
    if (!Guard(record, [&] { from = record.get(); })) {
        Stop(record);
        return false;
    }
    record.from = from;
    const TweenSpec& spec = record.spec;
    const bool relative = record.options.relative;
    switch (spec.shape) {
        case TweenShape::Lerp:
            if (spec.axis >= 0) {
                // Only one component gets a new end. Write takes the others from the getter at
                // each step, not from here.
                record.to = from;
                record.to[spec.axis] = relative ? from[spec.axis] + spec.end[spec.axis] : spec.end[spec.axis];
            } else {
                record.to = relative ? from + spec.end : spec.end;
            }
            break;
        case TweenShape::Slerp:
            // Multiplying on the right applies the end as a turn in the start's own frame.
            record.to = relative ? AsVec4(AsQuat(from) * AsQuat(spec.end)) : spec.end;
            break;
        // Write works these out from the start value and `spec.end`, so `to` is not needed.
        case TweenShape::Turn:
        case TweenShape::Punch:
            break;
        case TweenShape::Shake: {
            // Vibrato counts jolts per second: 10 over 0.5 seconds gives 5. BuildShake raises
            // results below 2.
            const int jolts = static_cast<int>(std::lround(spec.vibrato * record.duration));
            BuildShake(record.points, glm::vec3(spec.end), jolts, spec.randomness, spec.fadeOut,
                       Application::Get().random());
            break;
        }
        case TweenShape::Path:
            // The path starts from the value the getter returned just now; measuring has to follow
            // the insertion, since PathPoint relies on matching lists.
            record.points.insert(record.points.begin(), glm::vec3(from));
            MeasurePath(record.points, record.lengths);
            break;
    }
    Fire(record, record.onStart);
    return !record.ended;
}

bool TweenStore::Write(TweenRecord& record, float progress) {
    const TweenSpec& spec = record.spec;
    const TweenOptions& options = record.options;
    // The last step bypasses the ease, so the tween lands on its end exactly whatever the curve
    // returns there.
    const float eased = progress >= 1 ? 1.0f : Eased(options.ease, progress, options.amplitude, options.period);
    // Punches, shakes and paths have nothing beyond their ends, so they use the clamped value.
    // Lerp, Slerp and Turn keep the overshoot.
    const float clamped = std::clamp(eased, 0.0f, 1.0f);
    const glm::vec3 from(record.from);
    glm::vec4 value{0};
    bool ok = Guard(record, [&] {
        switch (spec.shape) {
            case TweenShape::Lerp:
                if (spec.axis >= 0) {
                    // Reading the current value at each step lets other tweens move the other axes
                    // at the same time.
                    value = record.get();
                    const float a = record.from[spec.axis];
                    const float b = record.to[spec.axis];
                    value[spec.axis] = progress >= 1 ? b : a + (b - a) * eased;
                } else {
                    value = progress >= 1 ? record.to : record.from + (record.to - record.from) * eased;
                }
                break;
            case TweenShape::Slerp:
                value = progress >= 1 ? record.to : AsVec4(Slerp(AsQuat(record.from), AsQuat(record.to), eased));
                break;
            case TweenShape::Turn: {
                const glm::quat turn = Euler(glm::vec3(spec.end) * eased);
                const glm::quat start = AsQuat(record.from);
                // On the left the turn is about the world's axes, on the right about the object's
                // own.
                value = AsVec4(glm::normalize(spec.turnInWorld ? turn * start : start * turn));
                break;
            }
            case TweenShape::Punch: {
                // At least half a swing, so that a short punch still goes out and back once.
                const float swings = std::max(0.5f, static_cast<float>(spec.vibrato) * record.duration);
                value = glm::vec4(from + PunchOffset(glm::vec3(spec.end), clamped, swings, spec.elasticity), 0);
                break;
            }
            case TweenShape::Shake:
                value = glm::vec4(from + ShakeOffset(record.points, clamped), 0);
                break;
            case TweenShape::Path:
                value = glm::vec4(PathPoint(record.points, record.lengths, clamped), 0);
                break;
        }
        record.set(value);
    });
    if (!ok) Stop(record);
    // The setter itself may have killed the tween, and then it must not finish.
    return ok && !record.ended;
}

void TweenStore::Finish(TweenRecord& record) {
    if (record.ended) return;
    // Set before the callback, so that killing the tween from inside it does nothing and
    // completion cannot fire twice.
    record.ended = true;
    Fire(record, record.onComplete);
}

// Ends without the completion callback. For a sequence the members are marked too; stopping a
// member, on the other hand, leaves its sequence running.
void TweenStore::Stop(TweenRecord& record) {
    record.ended = true;
    for (const TweenItem& item : record.items)
        if (item.serial != 0 && records_[item.index].serial == item.serial) records_[item.index].ended = true;
}

void TweenStore::CompleteTween(TweenRecord& record) {
    if (record.ended) return;
    if (!record.target) return Stop(record);
    // A tween still in its delay reads its start value and fires its start callback first, since
    // Write needs `from` and the lists that Begin prepares.
    if (!record.started && !Begin(record)) return;
    if (Write(record, 1)) Finish(record);
}

void TweenStore::CompleteSequence(TweenRecord& sequence) {
    if (sequence.ended) return;
    if (!sequence.target) return Stop(sequence);
    if (!sequence.started) {
        sequence.started = true;
        Fire(sequence, sequence.onStart);
    }
    // Completing may run callbacks that would otherwise change the timeline: treat it as running.
    sequence.ran = true;
    // Goes through the whole timeline in order, whatever the time. Each unstarted member reads its
    // start after earlier ones have written their ends, so two relative moves of 1 on one value
    // add up to 2.
    for (std::size_t i = 0; i < sequence.items.size() && !sequence.ended; ++i) {
        TweenItem& item = sequence.items[i];
        if (item.serial == 0) {
            if (!item.fired) {
                item.fired = true;
                Fire(sequence, item.callback);
            }
            continue;
        }
        TweenRecord& member = records_[item.index];
        if (member.serial == item.serial && !member.ended) CompleteTween(member);
    }
    // Does nothing if a callback ended the sequence during the loop.
    Finish(sequence);
}

void TweenStore::Fire(const TweenRecord& record, TweenCallback& callback) {
    if (!callback.fn) return;
    // Each callback fires once; moving it out also lets it replace itself safely.
    std::function<void()> fn = std::move(callback.fn);
    callback.fn = nullptr;
    // With its owner gone the callback is dropped for good, as it has already been moved out.
    if (!callback.owner) return;
    // The result is ignored: a callback that throws is reported and the tween goes on, while a
    // failing getter or setter stops it.
    Guard(record, fn);
}

template <class F>
bool TweenStore::Guard(const TweenRecord& record, F&& fn) {
    try {
        fn();
        return true;
    } catch (...) {
        faults::ReportCurrentException(Where(record));
        return false;
    }
}

// The target may be gone by the time a fault is reported, so the name is read only if it still
// exists.
std::string TweenStore::Where(const TweenRecord& record) {
    const Object* target = record.target.get();
    const std::string kind = record.isSequence ? "tween sequence of " : "tween of ";
    return kind + (target ? std::string(target->TypeName()) : std::string("a gone object"));
}

}  // namespace tf::detail
