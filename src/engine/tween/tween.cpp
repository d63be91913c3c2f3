/*
 * Turns the public tween calls into work on the TweenStore, which keeps the records and plays
 * them. A creating call describes the motion in a TweenSpec, wraps the transform's reads and
 * writes in closures that speak vec4, and hands both to MakeTween for a handle. Handles hold no
 * state of the tween: queries, Kill and the callback setters look the record up again and quietly
 * do nothing, or answer false or 0, when there is none. Sequences place such handles on a
 * timeline, and must be filled before they first run. Tweens owns the store, and its Run moves
 * everything forward.
 */
#include "engine/tween/tween.h"

#include "engine/core/math.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_store.h"

#include <algorithm>

namespace tf {

using detail::TweenRecord;
using detail::TweenStore;

bool TweenHandle::IsActive() const {
    TweenStore* store = TweenStore::Find();
    const TweenRecord* record = store ? store->Lookup(*this) : nullptr;
    // A record can still be found after its tween has ended, so finding one is not enough.
    return record && !record->ended;
}

float TweenHandle::Elapsed() const {
    TweenStore* store = TweenStore::Find();
    const TweenRecord* record = store ? store->Lookup(*this) : nullptr;
    if (!record) return 0;
    const double length = record->isSequence ? record->length : record->duration;
    // The record's clock also counts the delay, so it is taken off here. With a delay of 0.5 and a
    // duration of 1, a clock of 0.2 gives 0 rather than -0.3, and a clock of 2 gives 1 rather than
    // 1.5.
    return static_cast<float>(std::clamp(record->elapsed - record->delay, 0.0, length));
}

float TweenHandle::Duration() const {
    TweenStore* store = TweenStore::Find();
    const TweenRecord* record = store ? store->Lookup(*this) : nullptr;
    if (!record) return 0;
    // A sequence has no fixed duration; its length follows from what was placed in it, so read it
    // once the sequence is filled.
    return record->isSequence ? static_cast<float>(record->length) : record->duration;
}

void TweenHandle::Kill(bool complete) const {
    TweenStore* store = TweenStore::Find();
    if (TweenRecord* record = store ? store->Lookup(*this) : nullptr) store->Kill(*record, complete);
}

namespace {
// Shared by the four callback setters of TweenHandle: `start` picks the start callback over the
// completion one, and a null `owner` leaves the callback with the tween's target. If the handle
// names no record, the callback is discarded.
void SetCallback(const TweenHandle& handle, bool start, const Object* owner, std::function<void()> callback) {
    TweenStore* store = TweenStore::Find();
    if (TweenRecord* record = store ? store->Lookup(handle) : nullptr)
        store->SetCallback(*record, start, owner, std::move(callback));
}
}  // namespace

TweenHandle TweenHandle::OnStart(std::function<void()> callback) const {
    SetCallback(*this, true, nullptr, std::move(callback));
    return *this;
}
TweenHandle TweenHandle::OnStart(const Object& owner, std::function<void()> callback) const {
    SetCallback(*this, true, &owner, std::move(callback));
    return *this;
}
TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    SetCallback(*this, false, nullptr, std::move(callback));
    return *this;
}
TweenHandle TweenHandle::OnComplete(const Object& owner, std::function<void()> callback) const {
    SetCallback(*this, false, &owner, std::move(callback));
    return *this;
}

TweenSequence TweenSequence::Append(TweenHandle tween) const {
    // Place serves both kinds of entry: a tween comes with a null callback, a callback with an
    // empty handle.
    TweenStore::Get().Place(*this, TweenStore::Placement::Append, 0, tween, nullptr);
    return *this;
}
TweenSequence TweenSequence::Join(TweenHandle tween) const {
    TweenStore::Get().Place(*this, TweenStore::Placement::Join, 0, tween, nullptr);
    return *this;
}
TweenSequence TweenSequence::Insert(float at, TweenHandle tween) const {
    TweenStore::Get().Place(*this, TweenStore::Placement::Insert, at, tween, nullptr);
    return *this;
}
TweenSequence TweenSequence::AppendInterval(float seconds) const {
    // Only the end of the timeline moves. After a 1 second tween, an interval of 0.5 makes the
    // next Append start at 1.5.
    TweenStore::Get().Lengthen(*this, seconds);
    return *this;
}
TweenSequence TweenSequence::AppendCallback(std::function<void()> callback) const {
    // An empty function is skipped, as it would make an entry with neither tween nor callback.
    if (callback) TweenStore::Get().Place(*this, TweenStore::Placement::Append, 0, {}, std::move(callback));
    return *this;
}
TweenSequence TweenSequence::InsertCallback(float at, std::function<void()> callback) const {
    if (callback) TweenStore::Get().Place(*this, TweenStore::Placement::Insert, at, {}, std::move(callback));
    return *this;
}
TweenSequence TweenSequence::OnStart(std::function<void()> callback) const {
    // The base call does the work; returning this sequence instead of its plain handle lets a
    // chain go on with Append or Join.
    TweenHandle::OnStart(std::move(callback));
    return *this;
}
TweenSequence TweenSequence::OnStart(const Object& owner, std::function<void()> callback) const {
    TweenHandle::OnStart(owner, std::move(callback));
    return *this;
}
TweenSequence TweenSequence::OnComplete(std::function<void()> callback) const {
    TweenHandle::OnComplete(std::move(callback));
    return *this;
}
TweenSequence TweenSequence::OnComplete(const Object& owner, std::function<void()> callback) const {
    TweenHandle::OnComplete(owner, std::move(callback));
    return *this;
}

namespace detail {
TweenHandle MakeTween(const Object& target, TweenGetter get, TweenSetter set, const TweenSpec& spec, float duration,
                      const TweenOptions& options) {
    // The templates in the header come through here because they see TweenStore only as a forward
    // declaration.
    return TweenStore::Get().Create(target, std::move(get), std::move(set), spec, duration, options);
}
}  // namespace detail

namespace {

using detail::TweenShape;
using detail::TweenSpec;

// The getters and setters below hold the transform by pointer: the store calls them only while the
// transform, their target, is alive.

TweenHandle Position(Transform& transform, const TweenSpec& spec, float duration, const TweenOptions& options) {
    Transform* t = &transform;
    // The fourth component is padding, 0 on reading and dropped on writing. The setter writes the
    // whole position even for a single-axis move, so the limit to one axis rests on spec.axis
    // alone.
    return detail::MakeTween(
        transform, [t] { return glm::vec4(t->position(), 0); },
        [t](const glm::vec4& v) { t->SetPosition(glm::vec3(v)); }, spec, duration, options);
}

TweenHandle LocalPosition(Transform& transform, const TweenSpec& spec, float duration, const TweenOptions& options) {
    Transform* t = &transform;
    return detail::MakeTween(
        transform, [t] { return glm::vec4(t->localPosition(), 0); },
        [t](const glm::vec4& v) { t->SetLocalPosition(glm::vec3(v)); }, spec, duration, options);
}

TweenSpec Moved(glm::vec3 position) {
    TweenSpec spec;
    // Shape and axis keep their defaults, so all components move in a straight line.
    spec.end = glm::vec4(position, 0);
    return spec;
}

TweenSpec MovedOn(int axis, float value) {
    TweenSpec spec;
    spec.axis = axis;
    // MoveY to 5 gives an end of (0, 5, 0, 0) with axis 1; the zeros are not destinations, since
    // the axis excludes them.
    spec.end[axis] = value;
    return spec;
}

// Absolute turns take the short way to the rotation; relative ones turn by the angles, however far.
TweenSpec Turned(glm::vec3 euler, bool inWorld, const TweenOptions& options) {
    TweenSpec spec;
    if (options.relative) {
        spec.shape = TweenShape::Turn;
        // The angles stay as angles because a quaternion cannot count full turns: 360 degrees
        // about y would become no turn at all.
        spec.end = glm::vec4(euler, 0);
        spec.turnInWorld = inWorld;
    } else {
        spec.shape = TweenShape::Slerp;
        // From 0, an absolute 270 about y therefore goes 90 degrees the other way.
        spec.end = detail::TweenValue<glm::quat>::Pack(Euler(euler));
    }
    return spec;
}

}  // namespace

TweenHandle Tween::Move(Transform& transform, glm::vec3 position, float duration, const TweenOptions& options) {
    return Position(transform, Moved(position), duration, options);
}
TweenHandle Tween::MoveX(Transform& transform, float x, float duration, const TweenOptions& options) {
    return Position(transform, MovedOn(0, x), duration, options);
}
TweenHandle Tween::MoveY(Transform& transform, float y, float duration, const TweenOptions& options) {
    return Position(transform, MovedOn(1, y), duration, options);
}
TweenHandle Tween::MoveZ(Transform& transform, float z, float duration, const TweenOptions& options) {
    return Position(transform, MovedOn(2, z), duration, options);
}
TweenHandle Tween::LocalMove(Transform& transform, glm::vec3 position, float duration, const TweenOptions& options) {
    return LocalPosition(transform, Moved(position), duration, options);
}
TweenHandle Tween::LocalMoveX(Transform& transform, float x, float duration, const TweenOptions& options) {
    return LocalPosition(transform, MovedOn(0, x), duration, options);
}
TweenHandle Tween::LocalMoveY(Transform& transform, float y, float duration, const TweenOptions& options) {
    return LocalPosition(transform, MovedOn(1, y), duration, options);
}
TweenHandle Tween::LocalMoveZ(Transform& transform, float z, float duration, const TweenOptions& options) {
    return LocalPosition(transform, MovedOn(2, z), duration, options);
}

TweenHandle Tween::Rotate(Transform& transform, glm::vec3 euler, float duration, const TweenOptions& options) {
    Transform* t = &transform;
    // The start is read as a quaternion even for a relative turn, whose end holds Euler angles, so
    // the two can only be combined by way of spec.shape.
    return detail::MakeTween(
        transform, [t] { return detail::TweenValue<glm::quat>::Pack(t->rotation()); },
        [t](const glm::vec4& v) { t->SetRotation(detail::TweenValue<glm::quat>::Unpack(v)); },
        Turned(euler, true, options), duration, options);
}

TweenHandle Tween::LocalRotate(Transform& transform, glm::vec3 euler, float duration, const TweenOptions& options) {
    Transform* t = &transform;
    return detail::MakeTween(
        transform, [t] { return detail::TweenValue<glm::quat>::Pack(t->localRotation()); },
        [t](const glm::vec4& v) { t->SetLocalRotation(detail::TweenValue<glm::quat>::Unpack(v)); },
        Turned(euler, false, options), duration, options);
}

TweenHandle Tween::Scale(Transform& transform, glm::vec3 scale, float duration, const TweenOptions& options) {
    Transform* t = &transform;
    // A relative scale is added, not multiplied: 0.5 on a scale of 2 ends at 2.5.
    return detail::MakeTween(
        transform, [t] { return glm::vec4(t->localScale(), 0); },
        [t](const glm::vec4& v) { t->SetLocalScale(glm::vec3(v)); }, Moved(scale), duration, options);
}

TweenHandle Tween::Scale(Transform& transform, float scale, float duration, const TweenOptions& options) {
    // The explicit vec3 selects the other overload; passing the float on would call this one again
    // without end.
    return Scale(transform, glm::vec3(scale), duration, options);
}

TweenHandle Tween::PunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity,
                                 const TweenOptions& options) {
    TweenSpec spec;
    spec.shape = TweenShape::Punch;
    // The punch is an offset from the start, not a destination. Vibrato counts per second, so 10
    // over half a second makes 5 swings.
    spec.end = glm::vec4(punch, 0);
    spec.vibrato = vibrato;
    spec.elasticity = elasticity;
    return LocalPosition(transform, spec, duration, options);
}

TweenHandle Tween::ShakePosition(Transform& transform, glm::vec3 strength, float duration, int vibrato,
                                 float randomness, bool fadeOut, const TweenOptions& options) {
    TweenSpec spec;
    spec.shape = TweenShape::Shake;
    // Each component limits the jolts on its own axis, so a 0 keeps that axis still.
    spec.end = glm::vec4(strength, 0);
    spec.vibrato = vibrato;
    spec.randomness = randomness;
    spec.fadeOut = fadeOut;
    return LocalPosition(transform, spec, duration, options);
}

TweenHandle Tween::MovePath(Transform& transform, std::span<const glm::vec3> points, float duration,
                            const TweenOptions& options) {
    TweenSpec spec;
    spec.shape = TweenShape::Path;
    // This is a view of the caller's array, not a copy. The end stays unset, as the curve takes
    // its course from the points and the position at the start.
    spec.points = points;
    return Position(transform, spec, duration, options);
}

TweenSequence Tween::Sequence(const Object& owner, const SequenceOptions& options) {
    return TweenStore::Get().CreateSequence(owner, options);
}

Tweens::Tweens() : store_(std::make_unique<detail::TweenStore>()) {}
// Defined here, where TweenStore is a complete type, because unique_ptr needs that to delete it.
Tweens::~Tweens() = default;

void Tweens::Kill(const Object& target, bool complete) {
    // Being static, this has no store_ to use and must find the store; without one there is
    // nothing to end.
    if (TweenStore* store = TweenStore::Find()) store->KillTarget(target, complete);
}

void Tweens::Run() {
    store_->Run();
}

}  // namespace tf
