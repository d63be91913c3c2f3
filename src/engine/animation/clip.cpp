/*
 * Turns clip data as written into checked curves, and samples those curves for poses and root
 * motion. Compile validates the tracks, converts angles to quaternions and fills parallel lists of
 * keys and curves, plus the sorted events and the optional root curves. The sampling methods call
 * Compiled() before they touch those results. Play time is unbounded seconds: LocalTime folds it
 * into the clip for Sample, while RootMotion takes the unfolded times so that it can add up motion
 * across loop seams. Evaluate does the interpolation for channels and root alike, asking Tangent
 * for slopes when a curve is not linear.
 */
#include "engine/animation/clip.h"

#include "engine/content/node.h"
#include "engine/core/codec.h"
#include "engine/core/math.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tf {

void TrackData::Describe(Type<TrackData>& type) {
    type.Field("bone", &TrackData::bone);
    type.Field("interpolation", &TrackData::interpolation);
    type.Field("rotation", &TrackData::rotation);
    type.Field("position", &TrackData::position);
    type.Field("scale", &TrackData::scale);
    type.Field("component", &TrackData::component);
    type.Field("field", &TrackData::field);
    type.Field("values", &TrackData::values);
}

void ClipEventData::Describe(Type<ClipEventData>& type) {
    type.Field("time", &ClipEventData::time).Required();
    type.Field("function", &ClipEventData::function).Required();
    type.Field("int", &ClipEventData::intValue);
    type.Field("float", &ClipEventData::floatValue);
    type.Field("string", &ClipEventData::stringValue);
}

void RootMotionData::Describe(Type<RootMotionData>& type) {
    type.Field("interpolation", &RootMotionData::interpolation);
    type.Field("position", &RootMotionData::position);
    type.Field("rotation", &RootMotionData::rotation);
}

void AnimationClip::Describe(Type<AnimationClip>& type) {
    type.Base<ClipData>();
}

void ClipData::Describe(Type<ClipData>& type) {
    type.Field("extends", &ClipData::extends);
    type.Field("length", &ClipData::length);
    type.Field("loop", &ClipData::loop);
    type.Field("tracks", &ClipData::tracks);
    type.Field("root", &ClipData::root);
    type.Field("events", &ClipData::events);
}

std::string ChannelKey::ToString() const {
    const std::string_view object = bone.empty() ? std::string_view("(the object)") : std::string_view(bone);
    switch (kind) {
        case ChannelKind::Position:
            return fmt::format("{} position", object);
        case ChannelKind::Rotation:
            return fmt::format("{} rotation", object);
        case ChannelKind::Scale:
            return fmt::format("{} scale", object);
        case ChannelKind::Field:
            return fmt::format("{} {}.{}", object, component, field);
    }
    return {};
}

namespace {

// Adjacent rotation keys this far apart (or more) have no single shortest way between them.
constexpr float kMaxKeyTurn = 179.9f;

// OnLoad turns this exception into a ContentError that carries the file; from Make it reaches the
// caller as it is.
[[noreturn]] void Fail(const std::string& clip, const std::string& message) {
    throw std::invalid_argument(fmt::format("clip \"{}\": {}", clip, message));
}

// Returns the weight of the start value; h01 weighs the end value, h10 and h11 the two slopes. At
// s = 0.5 the values weigh 0.5 each and the slopes 0.125 and -0.125; at s = 0 only the start value
// counts.
float Hermite(float s, float& h10, float& h01, float& h11) {
    const float s2 = s * s, s3 = s2 * s;
    h10 = s3 - 2 * s2 + s;
    h01 = -2 * s3 + 3 * s2;
    h11 = s3 - s2;
    return 2 * s3 - 3 * s2 + 1;
}

// Picks whichever sign of a quaternion lies nearer to the reference. Both signs are the same
// rotation, but interpolating between opposite signs would take the long way round.
glm::vec4 Align(const glm::vec4& value, const glm::vec4& reference) {
    return glm::dot(value, reference) < 0 ? -value : value;
}

// The step from a to b as seen from a, so it can be applied to an object facing any way. If a is
// turned 180 degrees about Y, going from x = 1 to x = 3 gives -2 on x.
RootDelta Between(const RootPose& a, const RootPose& b) {
    const glm::quat inverse = glm::inverse(a.rotation);
    return RootDelta{inverse * (b.position - a.position), glm::normalize(inverse * b.rotation)};
}

// Chains two steps. The second is relative to where the first ends, so its position is turned by
// the first rotation, and swapping the arguments gives another result.
RootDelta Then(const RootDelta& first, const RootDelta& second) {
    return RootDelta{first.position + first.rotation * second.position,
                     glm::normalize(first.rotation * second.rotation)};
}

}  // namespace

std::unique_ptr<AnimationClip> AnimationClip::Make(std::string name, ClipData data) {
    auto clip = std::make_unique<AnimationClip>();
    clip->SetName(std::move(name));
    static_cast<ClipData&>(*clip) = std::move(data);
    // Must come after the name and the data are in place: it reads the data, and its error
    // messages quote the name.
    clip->Compile();
    return clip;
}

void AnimationClip::OnLoad() {
    try {
        Compile();
    } catch (const std::invalid_argument& error) {
        throw ContentError({std::make_shared<const std::string>(path() + ".yaml")}, error.what());
    }
}

void AnimationClip::Compile() const {
    const std::string& name = this->name();
    // The flag is still set here when a chain of extends leads back to a clip that is being
    // compiled.
    if (compiling_) Fail(name, "extends itself");
    compiling_ = true;
    // Clears the flag on every way out, exceptions included; otherwise a clip that failed once
    // would claim to extend itself on the next try.
    struct Done {
        const AnimationClip& clip;
        ~Done() { clip.compiling_ = false; }
    } done{*this};
    const ClipData& data = *this;
    const AnimationClip* base = data.extends.get();
    const AnimationClip* clip = this;
    // Results are rebuilt from nothing, so compiling again can't leave channels or events twice.
    clip->keys_.clear();
    clip->curves_.clear();
    clip->root_.reset();
    clip->events_.clear();

    // WasSet tells a link that leads nowhere, which is an error, from no link at all.
    if (data.extends.WasSet()) {
        if (!base) Fail(name, "extends a clip that is gone");
        if (!data.tracks.empty() || !data.root.position.empty() || !data.root.rotation.empty())
            Fail(name, "a clip that extends another takes all its motion from it and may add only events");
        // The base has to be compiled before its results are copied. Length and loop come from it
        // too, whatever this clip's own data says, but its events are not taken over.
        base->Compiled();
        clip->length_ = base->length_;
        clip->loop_ = base->loop_;
        clip->keys_ = base->keys_;
        clip->curves_ = base->curves_;
        clip->root_ = base->root_;
    } else {
        if (data.length < 0) Fail(name, "length must not be negative");
        clip->loop_ = data.loop;
        // The latest key time over all curves, root included; it becomes the length when none is
        // given.
        float lastKey = 0;

        // Builds one curve from rows of time in x and three values in y, z and w. Rotation rows
        // hold angles in degrees and are stored as quaternions.
        auto makeCurve = [&](const std::string& what, const std::vector<glm::vec4>& rows, Interpolation interpolation,
                             bool rotation) {
            Curve curve;
            curve.interpolation = interpolation;
            curve.rotation = rotation;
            curve.width = rotation ? 4 : 3;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const float time = rows[i].x;
                // Written as a negated test so that a time that is not a number fails as well.
                if (!(time >= 0)) Fail(name, fmt::format("{}: key {} has a negative time", what, i));
                // Times must rise strictly because Evaluate searches them as a sorted list and
                // divides by the gap between neighbours.
                if (i > 0 && time <= curve.times.back())
                    Fail(name, fmt::format("{}: key times must rise, but key {} is at {} after {}", what, i, time,
                                           curve.times.back()));
                glm::vec4 value(rows[i].y, rows[i].z, rows[i].w, 0);
                if (rotation) {
                    value = FromQuat(Euler(rows[i].y, rows[i].z, rows[i].w));
                    if (i > 0) {
                        // Each key takes the sign nearest to the key before it, so the whole curve
                        // interpolates without flips.
                        value = Align(value, curve.values.back());
                        // Keys are written as angles but played the short way round, so a step of half
                        // a turn or more about any axis would play some other way than written.
                        const glm::vec3 step = glm::abs(glm::vec3(rows[i].y, rows[i].z, rows[i].w) -
                                                        glm::vec3(rows[i - 1].y, rows[i - 1].z, rows[i - 1].w));
                        // Both tests are needed. A step from 0 to 360 on one axis gives nearly
                        // equal quaternions, so only the written angles show it, while smaller
                        // steps on several axes can add up to half a turn that only the
                        // quaternions show.
                        const float widest = std::max({step.x, step.y, step.z});
                        if (widest >= kMaxKeyTurn ||
                            QuatAngle(ToQuat(curve.values.back()), ToQuat(value)) >= kMaxKeyTurn)
                            Fail(name, fmt::format("{}: keys at {} and {} are half a turn or more apart; add a key "
                                                   "between them",
                                                   what, curve.times.back(), time));
                    }
                }
                curve.times.push_back(time);
                curve.values.push_back(value);
                lastKey = std::max(lastKey, time);
            }
            return curve;
        };

        // Keys and curves are appended together, so one index names a channel in both lists, and
        // Sample relies on that. Two tracks may share a bone as long as they animate different
        // things on it.
        auto add = [&](ChannelKey key, Curve curve) {
            for (const ChannelKey& existing : clip->keys_)
                if (existing == key) Fail(name, fmt::format("{} is animated twice", key.ToString()));
            clip->keys_.push_back(std::move(key));
            clip->curves_.push_back(std::move(curve));
        };

        for (std::size_t t = 0; t < data.tracks.size(); ++t) {
            const TrackData& track = data.tracks[t];
            const std::string label = track.bone.empty() ? fmt::format("track {}", t) : track.bone;
            // Any one of the three marks a field track, so a half-written one is reported below
            // instead of being passed over.
            const bool hasField = !track.component.empty() || !track.field.empty() || !track.values.empty();
            if (track.rotation.empty() && track.position.empty() && track.scale.empty() && !hasField)
                Fail(name, fmt::format("{} animates nothing", label));
            if (!track.rotation.empty())
                add({track.bone, ChannelKind::Rotation, {}, {}},
                    makeCurve(label + " rotation", track.rotation, track.interpolation, true));
            if (!track.position.empty())
                add({track.bone, ChannelKind::Position, {}, {}},
                    makeCurve(label + " position", track.position, track.interpolation, false));
            if (!track.scale.empty())
                add({track.bone, ChannelKind::Scale, {}, {}},
                    makeCurve(label + " scale", track.scale, track.interpolation, false));
            if (hasField) {
                if (track.component.empty() || track.field.empty() || track.values.empty())
                    Fail(name, fmt::format("{}: a field track needs component, field and values", label));
                // The first key sets the number of columns, and every later key must match it.
                const std::size_t columns = track.values.front().size();
                if (columns < 2 || columns > 5)
                    Fail(name, fmt::format("{}: each value key is [time, 1 to 4 values]", label));
                std::vector<glm::vec4> rows;
                for (const std::vector<float>& row : track.values) {
                    if (row.size() != columns)
                        Fail(name, fmt::format("{}: every value key needs {} numbers", label, columns));
                    glm::vec4 packed(0);
                    packed.x = row[0];
                    for (std::size_t c = 1; c < columns; ++c) (&packed.x)[c] = row[c];
                    rows.push_back(packed);
                }
                Curve curve = makeCurve(label + " " + track.field, rows, track.interpolation, false);
                // makeCurve dropped the fourth value of a four-value field: take it again.
                for (std::size_t i = 0; i < rows.size(); ++i)
                    curve.values[i] =
                        glm::vec4(rows[i].y, rows[i].z, rows[i].w, columns == 5 ? track.values[i][4] : 0.0f);
                // The time column doesn't count: keys of [time, x, y, z] have 4 columns and width
                // 3. BindChannel compares this width with that of the field.
                curve.width = static_cast<int>(columns - 1);
                add({track.bone, ChannelKind::Field, track.component, track.field}, std::move(curve));
            }
        }

        // Root curves stay out of the channel lists, so they are never sampled as a bone's pose.
        // Either of the two may be empty.
        if (!data.root.position.empty() || !data.root.rotation.empty()) {
            RootCurves root;
            root.position = makeCurve("root position", data.root.position, data.root.interpolation, false);
            root.rotation = makeCurve("root rotation", data.root.rotation, data.root.interpolation, true);
            clip->root_ = std::move(root);
        }

        // With length 0 and a last key at 1.2 the clip lasts 1.2 seconds. With length 2 the last
        // key's value is held for the remaining 0.8.
        clip->length_ = data.length > 0 ? data.length : lastKey;
        // LocalTime and RootMotion divide by the length, so it must be above 0.
        if (clip->length_ <= 0) Fail(name, "has no length: give one, or keys after time 0");
        // The small allowance lets a key written at the very end pass despite rounding.
        if (lastKey > clip->length_ + 1e-5f)
            Fail(name, fmt::format("a key at {} lies past the clip's length {}", lastKey, clip->length_));
    }

    // Has to follow the length, given or inherited, since event times are checked against it.
    for (const ClipEventData& event : data.events) {
        if (event.function.empty()) Fail(name, "an event names no function");
        if (event.time < 0 || event.time > clip->length_ + 1e-5f)
            Fail(name, fmt::format("event {} at {} lies outside the clip (0 to {})", event.function, event.time,
                                   clip->length_));
        AnimationEvent compiled{event.time, event.function, event.intValue, event.floatValue, event.stringValue};
        // In a loop the very end is the start of the next pass.
        if (clip->loop_ && compiled.time >= clip->length_) compiled.time = 0;
        clip->events_.push_back(std::move(compiled));
    }
    // A stable sort keeps events of equal time in the order they were written, including those
    // just moved from the end to 0.
    std::stable_sort(clip->events_.begin(), clip->events_.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // Set last, so a compile that throws doesn't mark the clip as done.
    compiled_ = true;
}

// The slope of a curve at a key, in value per second. Inside the curve it is taken across both
// neighbours: values 0, 2 and 6 at times 0, 1 and 3 give the middle key 6 / 3 = 2.
glm::vec4 AnimationClip::Tangent(const Curve& curve, std::size_t index) const {
    const std::size_t n = curve.times.size();
    const glm::vec4& here = curve.values[index];
    // Neighbours are aligned again because the signs were matched only from key to key; across a
    // loop's seam the two sides can still be opposite.
    auto neighbour = [&](std::size_t i) { return curve.rotation ? Align(curve.values[i], here) : curve.values[i]; };
    if (index > 0 && index + 1 < n)
        return (neighbour(index + 1) - neighbour(index - 1)) / (curve.times[index + 1] - curve.times[index - 1]);
    // A loop whose keys span the whole clip runs on smoothly through its seam.
    const bool closed = loop_ && n >= 3 && curve.times.front() <= 0 && curve.times.back() >= length_ - 1e-5f;
    // Without a closed loop the first and last keys are flat, so the motion eases in and out.
    if (!closed) return glm::vec4(0);
    // The first and last keys stand for the same moment, so the slope there runs from the last key
    // but one to the second. For keys at 0, 0.5, 1.5 and 2 in a 2 second clip the span is 0.5 +
    // 0.5 = 1, and both end keys get the same slope.
    const float span = (length_ - curve.times[n - 2]) + curve.times[1];
    return (neighbour(1) - neighbour(n - 2)) / span;
}

// Before the first key and after the last the nearest key's value holds. A curve without keys
// gives no turn for a rotation and zeros otherwise.
glm::vec4 AnimationClip::Evaluate(const Curve& curve, float time) const {
    const std::size_t n = curve.times.size();
    if (n == 0) return curve.rotation ? glm::vec4(0, 0, 0, 1) : glm::vec4(0);
    if (n == 1 || time <= curve.times.front()) return curve.values.front();
    if (time >= curve.times.back()) return curve.values.back();
    // The last key at or before time: with keys at 0, 1 and 2, time 1.5 finds key 2 as the first
    // one later, so i is 1. The early returns above make sure that key i + 1 exists.
    const std::size_t i =
        static_cast<std::size_t>(std::upper_bound(curve.times.begin(), curve.times.end(), time) - curve.times.begin()) -
        1;
    const float t0 = curve.times[i], t1 = curve.times[i + 1];
    const float h = t1 - t0;
    const float s = (time - t0) / h;
    const glm::vec4& a = curve.values[i];
    const glm::vec4& b = curve.values[i + 1];
    if (curve.interpolation == Interpolation::Linear) {
        if (curve.rotation) return FromQuat(glm::slerp(ToQuat(a), ToQuat(b), s));
        return a + (b - a) * s;
    }
    float h10, h01, h11;
    const float h00 = Hermite(s, h10, h01, h11);
    // Slopes are per second while s runs from 0 to 1 over the gap, so each is scaled by h. Without
    // that, unevenly spaced keys would overshoot or flatten.
    const glm::vec4 value = h00 * a + h10 * h * Tangent(curve, i) + h01 * b + h11 * h * Tangent(curve, i + 1);
    // Mixing the four numbers separately doesn't keep unit length.
    if (curve.rotation) return FromQuat(glm::normalize(ToQuat(value)));
    return value;
}

// The time is clamped, not wrapped, so looping callers go through LocalTime first. The channel
// index is not checked and must be within the compiled lists.
glm::vec4 AnimationClip::Sample(std::size_t channel, float time) const {
    Compiled();
    // An undefined time samples the first key rather than reading past the curve's end.
    return Evaluate(curves_[channel], std::isfinite(time) ? std::clamp(time, 0.0f, length_) : 0.0f);
}

// In a 2 second clip, play time 5.5 gives 1.5 when looping and 2 when not. A loop at an exact
// multiple such as 4 gives 0, the start of the next pass.
float AnimationClip::LocalTime(double playTime) const {
    Compiled();
    if (playTime <= 0) return 0;
    if (!loop_) return static_cast<float>(std::min(playTime, static_cast<double>(length_)));
    // Wrapped in double, since a long-running play time would lose precision as a float.
    const double wrapped = std::fmod(playTime, static_cast<double>(length_));
    return static_cast<float>(wrapped < 0 ? wrapped + length_ : wrapped);
}

RootPose AnimationClip::SampleRoot(float time) const {
    Compiled();
    if (!root_) return {};
    // Clamping keeps a time equal to the length at the end pose, which RootMotion needs at a seam.
    time = std::clamp(time, 0.0f, length_);
    RootPose pose;
    if (!root_->position.times.empty()) pose.position = glm::vec3(Evaluate(root_->position, time));
    if (!root_->rotation.times.empty()) pose.rotation = ToQuat(Evaluate(root_->rotation, time));
    return pose;
}

// Takes play times in seconds, not wrapped. An empty or backward range gives no motion.
RootDelta AnimationClip::RootMotion(double t0, double t1) const {
    Compiled();
    if (!root_ || t1 <= t0) return {};
    const double length = length_;
    if (!loop_) {
        // Past its end a clip that doesn't loop adds nothing: both ends clamp to the same pose.
        const float a = static_cast<float>(std::clamp(t0, 0.0, length));
        const float b = static_cast<float>(std::clamp(t1, 0.0, length));
        return Between(SampleRoot(a), SampleRoot(b));
    }
    RootDelta total;
    double at = std::max(t0, 0.0);
    // Each piece runs to the end of its pass at most; a frame rarely spans more than one seam.
    for (int guard = 0; at < t1 && guard < 1000; ++guard) {
        // With length 1, going from 0.75 to 1.25 takes the piece 0.75 to 1 and then 0 to 0.25 of
        // the next pass. Sampling the two wrapped times directly would count the jump back to the
        // start as motion.
        const double passStart = std::floor(at / length) * length;
        const double end = std::min(t1, passStart + length);
        total = Then(total, Between(SampleRoot(static_cast<float>(at - passStart)),
                                    SampleRoot(static_cast<float>(end - passStart))));
        at = end;
    }
    // Holds at most 1000 pieces; whatever part of the range lies beyond them is left out.
    return total;
}

}  // namespace tf
