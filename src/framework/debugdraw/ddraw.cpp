/*
 * Keeps a queue of debug shapes that are redrawn on every late frame until their time runs out,
 * and records numbers into curves per component. The drawing overloads all funnel into
 * DrawSomething, which resolves the anchors and passes a record to Queue; OnLateFrame then runs
 * Pass, which lets Step age and draw each record. Records live in reusable slots: queued_ counts
 * the filled ones, and no slot below firstFree_ is empty. The entry points act on the current
 * instance and do nothing without one.
 */
#include "framework/debugdraw/ddraw.h"

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/render/debug_lines.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <array>
#include <utility>

namespace tf {
namespace {

Color ResolveColor(const std::optional<Color>& given, Color fallback) {
    return given ? *given : fallback;
}

// The default lifetime is a multiple of the current frame's length, so it is measured in frames
// rather than in fixed seconds.
float DefaultLifetime() {
    return Time::deltaTime() * DDraw::dtRedux;
}

// A unit vector, or zero for a vector too short to have a direction.
glm::vec3 SafeNormalize(glm::vec3 v) {
    // The length check avoids dividing by zero when both ends of a shape coincide.
    const float length = glm::length(v);
    return length > kEpsilon ? v / length : glm::vec3(0);
}

void Line(glm::vec3 a, glm::vec3 b, Color color) {
    // One frame only: the next pass draws whatever is still alive again.
    DebugLines::Draw(a, b, color, 0);
}

// The head of an arrow whose tip is `tip`, pointing along `shaft`.
void Head(glm::vec3 tip, glm::vec3 shaft, float length, float cavity, float height, Color color) {
    // LookRotation supplies two axes square to the shaft, along which the four corners of the head
    // are spread.
    const glm::quat orientation = LookRotation(shaft);
    const glm::vec3 up = Rotate(orientation, {0, 1, 0}) * height;
    const glm::vec3 right = Rotate(orientation, {1, 0, 0}) * height;
    const glm::vec3 n = SafeNormalize(shaft);
    // The notch sits on the shaft behind the tip. With a length of 1 and a cavity of 0.6 the
    // corners lie 1 back and the notch 0.6 back, so the lines from notch to corners form a hollow
    // rear.
    const glm::vec3 notch = tip - n * cavity;
    const glm::vec3 base = tip - n * length;
    const std::array<glm::vec3, 4> corners{base + up, base + right, base - up, base - right};
    for (const glm::vec3& corner : corners) Line(tip, corner, color);
    for (const glm::vec3& corner : corners) Line(notch, corner, color);
}

}  // namespace

// Lines.

void DDraw::DrawLine(glm::vec3 from, glm::vec3 to, const DrawOptions& options) {
    // A null anchor makes the vector beside it a world position. Overloads that take a transform
    // without an offset pass zero, which is that transform's own origin.
    DrawLine(nullptr, from, nullptr, to, options);
}
void DDraw::DrawLine(Transform* from, glm::vec3 to, const DrawOptions& options) {
    DrawLine(from, glm::vec3(0), nullptr, to, options);
}
void DDraw::DrawLine(glm::vec3 from, Transform* to, const DrawOptions& options) {
    DrawLine(nullptr, from, to, glm::vec3(0), options);
}
void DDraw::DrawLine(Transform* from, Transform* to, const DrawOptions& options) {
    DrawLine(from, glm::vec3(0), to, glm::vec3(0), options);
}
void DDraw::DrawLine(Transform* from, Transform* to, glm::vec3 toPos, const DrawOptions& options) {
    DrawLine(from, glm::vec3(0), to, toPos, options);
}
void DDraw::DrawLine(Transform* from, glm::vec3 fromPos, glm::vec3 to, const DrawOptions& options) {
    DrawLine(from, fromPos, nullptr, to, options);
}
void DDraw::DrawLine(Transform* from, glm::vec3 fromPos, Transform* to, glm::vec3 toPos, const DrawOptions& options) {
    // Colour and lifetime are settled at the time of the call, so changing the defaults later does
    // not affect shapes already queued.
    DrawSomething(DType::Line, from, fromPos, to, toPos, ResolveColor(options.color, defaultColorLine),
                  options.existTime ? *options.existTime : DefaultLifetime());
}

// Arrows.

void DDraw::DrawArrow(glm::vec3 from, glm::vec3 to, const DrawOptions& options) {
    DrawArrow(nullptr, from, nullptr, to, options);
}
void DDraw::DrawArrow(Transform* from, glm::vec3 to, const DrawOptions& options) {
    DrawArrow(from, glm::vec3(0), nullptr, to, options);
}
void DDraw::DrawArrow(glm::vec3 from, Transform* to, const DrawOptions& options) {
    DrawArrow(nullptr, from, to, glm::vec3(0), options);
}
void DDraw::DrawArrow(Transform* from, Transform* to, const DrawOptions& options) {
    DrawArrow(from, glm::vec3(0), to, glm::vec3(0), options);
}
void DDraw::DrawArrow(Transform* from, Transform* to, glm::vec3 toPos, const DrawOptions& options) {
    DrawArrow(from, glm::vec3(0), to, toPos, options);
}
void DDraw::DrawArrow(Transform* from, glm::vec3 fromPos, glm::vec3 to, const DrawOptions& options) {
    DrawArrow(from, fromPos, nullptr, to, options);
}
void DDraw::DrawArrow(Transform* from, glm::vec3 fromPos, Transform* to, glm::vec3 toPos, const DrawOptions& options) {
    // Anchors and offsets work as they do for lines; the record type alone makes Step add a head
    // at the far end.
    DrawSomething(DType::Arrow, from, fromPos, to, toPos, ResolveColor(options.color, defaultColorArrow),
                  options.existTime ? *options.existTime : DefaultLifetime());
}

// Points.

void DDraw::DrawPoint(glm::vec3 from, const DrawOptions& options) {
    DrawPoint(nullptr, from, options);
}
void DDraw::DrawPoint(Transform* from, const DrawOptions& options) {
    DrawPoint(from, glm::vec3(0), options);
}
void DDraw::DrawPoint(Transform* from, glm::vec3 fromPos, const DrawOptions& options) {
    // A point has no second end, so the second anchor and offset are left blank and Step does not
    // read them for this type.
    DrawSomething(DType::Point, from, fromPos, nullptr, glm::vec3(0), ResolveColor(options.color, defaultColorPoint),
                  options.existTime ? *options.existTime : DefaultLifetime());
}

// Directions.

void DDraw::DrawDirection(glm::vec3 direction, Transform* from, const DrawOptions& options) {
    // With an anchor given, the direction is taken in the anchor's own frame unless the caller
    // passes local as false.
    DrawDirection(direction, from, glm::vec3(0), true, options);
}
void DDraw::DrawDirection(glm::vec3 direction, Transform* from, glm::vec3 fromShift, const DrawOptions& options) {
    DrawDirection(direction, from, fromShift, true, options);
}
void DDraw::DrawDirection(glm::vec3 direction, glm::vec3 fromPos, const DrawOptions& options) {
    // Without an anchor the start is a world position and the direction a world direction.
    DrawDirection(direction, nullptr, fromPos, false, options);
}
void DDraw::DrawDirection(glm::vec3 direction, Transform* from, glm::vec3 fromShift, bool local,
                          const DrawOptions& options) {
    // Reuses the second end of the record: toPos holds the unit direction, and the second anchor
    // is the transform that turns it. With local false the start still follows from, while the
    // direction stays fixed in the world.
    DrawSomething(DType::Direction, from, fromShift, local ? from : nullptr, SafeNormalize(direction),
                  ResolveColor(options.color, defaultColorDirection),
                  options.existTime ? *options.existTime : DefaultLifetime());
}

// The queue.

void DDraw::DrawSomething(DType dtype, Transform* from, glm::vec3 fromPos, Transform* to, glm::vec3 toPos, Color color,
                          float existTime) {
    // Without a live instance there is no queue, and the request is dropped.
    DDraw* self = instance().get();
    if (!self) return;
    DebugObject record;
    record.type = dtype;
    record.color = color;
    record.timeLeft = existTime;
    // An anchor that is already gone counts as none: the offset is then a world position.
    if (from && from->IsAlive() && from->object().IsAlive()) {
        record.from = from;
        // Remembers that an anchor was there, so that Step can tell one that has since died from a
        // record that never had one.
        record.localFrom = true;
    }
    record.fromPos = fromPos;
    if (to && to->IsAlive() && to->object().IsAlive()) {
        record.to = to;
        record.localTo = true;
    }
    record.toPos = toPos;
    self->Queue(record);
}

void DDraw::Queue(const DebugObject& record) {
    // At the limit new shapes are dropped without notice, and those already queued keep their
    // places.
    if (queued_ >= kMaxQueued) return;
    // The first free slot; the array grows by ten only when every slot is taken.
    while (firstFree_ < objects_.size() && objects_[firstFree_]) ++firstFree_;
    if (firstFree_ == objects_.size()) objects_.resize(objects_.size() + 10);
    objects_[firstFree_] = record;
    // Everything up to and including the slot just filled is now taken, so the next search can
    // start after it instead of at zero.
    ++firstFree_;
    ++queued_;
}

void DDraw::OnLateFrame() {
    Pass(Time::deltaTime());
}

void DDraw::Pass(float deltaTime) {
    // From the last slot to the first, as the queue was always walked. An expired slot is emptied in
    // place rather than cut out, so a queue that has warmed up never allocates again.
    for (std::size_t i = objects_.size(); i-- > 0;) {
        std::optional<DebugObject>& slot = objects_[i];
        if (!slot) continue;
        // Step reports false when the record is finished; the slot, the count and the search start
        // must then change together.
        if (!Step(*slot, deltaTime)) {
            slot.reset();
            --queued_;
            // Without lowering the start, Queue would pass over this hole and might grow the array
            // although a slot is free.
            firstFree_ = std::min(firstFree_, i);
        }
    }
}

bool DDraw::Step(DebugObject& record, float deltaTime) {
    // Checked before the time is reduced, so a record with lifetime 0 is still drawn once. With
    // 0.1 s and passes of 0.04 s, the record is drawn at 0.1, 0.06 and 0.02 and removed on the
    // fourth pass.
    if (record.timeLeft < 0) return false;
    Transform* from = record.from.get();
    Transform* to = record.to.get();
    // A shape tied to an anchor ends with it; its offset alone would be misread as a world
    // position.
    if ((record.localFrom && !from) || (record.localTo && !to)) return false;
    record.timeLeft -= deltaTime;

    // The anchor is read again on each pass, so the shape follows its movement, rotation and
    // scale.
    const glm::vec3 p = record.localFrom ? from->TransformPoint(record.fromPos) : record.fromPos;
    switch (record.type) {
        case DType::Line: {
            const glm::vec3 q = record.localTo ? to->TransformPoint(record.toPos) : record.toPos;
            Line(p, q, record.color);
            break;
        }
        case DType::Point: {
            // Draws an octahedron around the point: three lines through the centre, then the
            // twelve edges joining neighbouring tips, each tip pointSize away from the centre.
            const float s = pointSize;
            const glm::vec3 r = p + glm::vec3(s, 0, 0), l = p - glm::vec3(s, 0, 0);
            const glm::vec3 u = p + glm::vec3(0, s, 0), d = p - glm::vec3(0, s, 0);
            const glm::vec3 f = p + glm::vec3(0, 0, s), b = p - glm::vec3(0, 0, s);
            const std::array<std::pair<glm::vec3, glm::vec3>, 15> edges{{{l, r},
                                                                         {d, u},
                                                                         {b, f},
                                                                         {u, l},
                                                                         {u, r},
                                                                         {u, f},
                                                                         {u, b},
                                                                         {d, l},
                                                                         {d, r},
                                                                         {d, f},
                                                                         {d, b},
                                                                         {l, f},
                                                                         {l, b},
                                                                         {r, f},
                                                                         {r, b}}};
            for (const auto& [a, c] : edges) Line(a, c, record.color);
            break;
        }
        case DType::Arrow: {
            const glm::vec3 q = record.localTo ? to->TransformPoint(record.toPos) : record.toPos;
            Line(p, q, record.color);
            // The head sits at the far end and is turned along the shaft, so it is worked out
            // again as either anchor moves.
            Head(q, q - p, arrowLength, arrowCavity, arrowHeight, record.color);
            break;
        }
        case DType::Direction: {
            // Turned by the anchor, never scaled: a drawn direction always has the same length.
            const glm::vec3 w = record.localTo ? Rotate(to->rotation(), record.toPos) : record.toPos;
            // The stored direction has unit length, so directionLength alone sets how long it is
            // drawn. A zero direction leaves the end at the start.
            const glm::vec3 e = p + w * directionLength;
            Line(p, e, record.color);
            Head(e, e - p, directionArrowLength, directionArrowCavity, directionArrowHeight, record.color);
            break;
        }
    }
    return true;
}

// The number recorder.

int DDraw::GetNumberCurveID(const Component* mono) const {
    for (std::size_t i = 0; i < curves_.size(); ++i) {
        // An entry whose component is gone yields null and is passed over, so it cannot match a
        // lookup, not even one for null.
        const Component* held = curves_[i].mono.get();
        if (held && held == mono) return static_cast<int>(i);
    }
    return -1;
}

// Appends one sample to the curve numbered index of the given component. The component's entry is
// created on first use, and the curve list is lengthened until the index exists: index 3 on a new
// component makes four curves.
void DDraw::ControlNumber(Component& mono, float number, int index, bool timeSinceStartup) {
    DDraw* self = instance().get();
    // A negative index is refused here, before it is converted to an unsigned position below.
    if (!self || index < 0) return;
    int id = self->GetNumberCurveID(&mono);
    if (id < 0) {
        self->curves_.push_back(NumberCurves{Ref<Component>(mono), {}});
        id = static_cast<int>(self->curves_.size()) - 1;
    }
    std::vector<AnimationCurve>& curves = self->curves_[static_cast<std::size_t>(id)].curves;
    while (static_cast<int>(curves.size()) <= index) curves.push_back(AnimationCurve::Constant(0, 0, 0));
    AnimationCurve& curve = curves[static_cast<std::size_t>(index)];
    // Samples are placed either at real time since startup or 0.01 after the curve's last key. The
    // second way spaces them evenly, however irregular the calls are.
    const float time = timeSinceStartup ? static_cast<float>(Time::realtimeSinceStartup())
                                        : (curve.keys().empty() ? 0.0f : curve.keys().back().time) + 0.01f;
    curve.AddKey(time, number);
}

}  // namespace tf
