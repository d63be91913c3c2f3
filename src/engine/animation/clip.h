#pragma once

#include "engine/content/asset.h"
#include "engine/core/object.h"
#include "engine/core/type.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tf {

class AnimationClip;

enum class Interpolation { Linear, Smooth };

/// One animated value of a clip as content writes it. Each key list holds rows of [time, values...];
/// rotations are Euler angles in degrees. A track names the object it moves by `bone`: empty for the
/// animated object itself, a name for the first descendant of that name, or a path ("Panel/Icon").
struct TrackData {
    static void Describe(Type<TrackData>& type);

    std::string bone;
    Interpolation interpolation = Interpolation::Smooth;
    std::vector<glm::vec4> rotation;  // local rotation: [time, x, y, z]
    std::vector<glm::vec4> position;  // local position: [time, x, y, z]
    std::vector<glm::vec4> scale;     // local scale: [time, x, y, z]
    // A described field of a component on that object (a float, a 2-4 vector or a colour).
    std::string component;
    std::string field;
    std::vector<std::vector<float>> values;  // [time, v1, ...] with as many values as the field has
};

/// Calls the action `function` on the components of the animated object when play passes `time`.
struct ClipEventData {
    static void Describe(Type<ClipEventData>& type);

    float time = 0;  // seconds into the clip
    std::string function;
    // Handed to an action that takes an argument of that kind.
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

/// How the animated object itself travels and turns over the clip. It moves the object only while
/// its animator applies root motion; otherwise the clip plays on the spot.
struct RootMotionData {
    static void Describe(Type<RootMotionData>& type);

    Interpolation interpolation = Interpolation::Smooth;
    std::vector<glm::vec4> position;  // [time, x, y, z] in the object's own axes at the clip's start
    std::vector<glm::vec4> rotation;  // [time, x, y, z] Euler degrees
};

/// A clip as content writes it. One that `extends` another takes all of its motion and adds only its
/// own events (the same throw, bound to a different moment of release).
struct ClipData {
    static void Describe(Type<ClipData>& type);

    Ref<AnimationClip> extends;
    float length = 0;  // seconds; 0 means the time of the last key
    bool loop = false;
    std::vector<TrackData> tracks;
    RootMotionData root;
    std::vector<ClipEventData> events;
};

/// What one value of a clip drives.
enum class ChannelKind : std::uint8_t { Position, Rotation, Scale, Field };

struct ChannelKey {
    std::string bone;
    ChannelKind kind = ChannelKind::Rotation;
    std::string component;  // for fields
    std::string field;

    bool operator==(const ChannelKey&) const = default;
    std::string ToString() const;
};

struct AnimationEvent {
    float time = 0;
    std::string function;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

/// A place and turn of the animated object within a clip.
struct RootPose {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
};

/// How far the object moved between two moments of a clip: `position` in the object's own axes at
/// the first moment, `rotation` to be applied after its own.
struct RootDelta {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
};

/// Keyed motion over time: an asset (clips/run.yaml holds `type: AnimationClip` and the fields of
/// ClipData), checked and compiled when it loads and shared by every player. Values are handed out
/// as vec4: positions and scales in xyz, rotations as quaternions (x, y, z, w), fields in as many
/// components as they have.
class AnimationClip final : public Asset, public ClipData {
public:
    static void Describe(Type<AnimationClip>& type);

    /// A clip made in code (tests, tools), compiled at once; throws std::invalid_argument naming the
    /// clip and the fault.
    static std::unique_ptr<AnimationClip> Make(std::string name, ClipData data);

    /// Compiles the fields; throws std::invalid_argument naming the clip and the fault. Loading does
    /// this; a clip that was never compiled is compiled on first use.
    void Compile() const;

    float length() const { return Compiled().length_; }
    bool loop() const { return Compiled().loop_; }
    const std::vector<ChannelKey>& channels() const { return Compiled().keys_; }
    /// Values per key of a field channel (1 to 4); 3 or 4 for the transform channels.
    int width(std::size_t channel) const { return Compiled().curves_[channel].width; }

    /// The value of one channel at `time` seconds into the clip (clamped to the clip).
    glm::vec4 Sample(std::size_t channel, float time) const;
    /// Seconds into the clip for a play time that may run past its end: wrapped for a loop, held at
    /// the end otherwise.
    float LocalTime(double playTime) const;

    bool hasRootMotion() const { return Compiled().root_.has_value(); }
    RootPose SampleRoot(float time) const;
    /// The motion of the object from play time t0 to t1 (t1 >= t0), across loop ends.
    RootDelta RootMotion(double t0, double t1) const;

    const std::vector<AnimationEvent>& events() const { return Compiled().events_; }
    /// Calls fn(event) for every event that play passes going from t0 to t1 (t1 >= t0), once per
    /// pass of a loop; in a loop, an event at the very end belongs to the start of the next pass. An
    /// event at t0 itself counts only when `includeStart` is set (a fresh start).
    template <class F>
    void ForEachEvent(double t0, double t1, bool includeStart, F&& fn) const {
        ForEachEvent(t0, t1, includeStart, loop(), fn);
    }
    /// The same, with play wrapping round (or not) whatever the clip says.
    template <class F>
    void ForEachEvent(double t0, double t1, bool includeStart, bool loop, F&& fn) const;

    /// Reads a quaternion out of the vec4 form used by samples, and back.
    static glm::quat ToQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
    static glm::vec4 FromQuat(const glm::quat& q) { return glm::vec4(q.x, q.y, q.z, q.w); }

protected:
    /// Content loaded the fields: compile now, so that the content check reports a bad clip.
    void OnLoad() override;

private:
    struct Curve {
        std::vector<float> times;
        std::vector<glm::vec4> values;
        Interpolation interpolation = Interpolation::Smooth;
        bool rotation = false;
        int width = 3;
    };
    struct RootCurves {
        Curve position;
        Curve rotation;
    };

    const AnimationClip& Compiled() const {
        if (!compiled_) Compile();
        return *this;
    }
    glm::vec4 Evaluate(const Curve& curve, float time) const;
    glm::vec4 Tangent(const Curve& curve, std::size_t index) const;

    // The compiled form, made from the fields.
    mutable bool compiled_ = false;
    mutable bool compiling_ = false;  // to catch a clip that extends itself
    mutable float length_ = 0;
    mutable bool loop_ = false;
    mutable std::vector<ChannelKey> keys_;
    mutable std::vector<Curve> curves_;
    mutable std::optional<RootCurves> root_;
    mutable std::vector<AnimationEvent> events_;  // in time order
};

template <class F>
void AnimationClip::ForEachEvent(double t0, double t1, bool includeStart, bool loop, F&& fn) const {
    const std::vector<AnimationEvent>& events = this->events();
    if (events.empty() || t1 < t0) return;
    const double length = length_;
    if (!loop) {
        const double end = std::min(t1, length);
        for (const AnimationEvent& event : events) {
            const double at = event.time;
            if ((at > t0 || (includeStart && at >= t0)) && at <= end) fn(event);
        }
        return;
    }
    // Walk the passes of the loop that the interval touches.
    double pass = std::floor(t0 / length);
    for (;; pass += 1) {
        const double start = pass * length;
        if (start > t1) break;
        for (const AnimationEvent& event : events) {
            const double at = start + event.time;
            if (at > t1) break;
            if (at > t0 || (includeStart && at >= t0)) fn(event);
        }
    }
}

}  // namespace tf
