/*
 * Keeps each transform's local position, rotation and scale as the source of truth and derives the
 * world matrix and rotation from them on demand. Setters change local values and call MarkDirty,
 * which passes the dirty flag down the tree; world getters go through Recompute, which asks the
 * parent first and caches the result. World setters convert their argument into the parent's space
 * and end in the local ones. Sibling order lives in the list that SceneObject::SiblingList picks,
 * so reordering works alike for roots and children.
 */
#include "engine/scene/transform.h"

#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>

namespace tf {

// Only local values are listed, so a field copy, as in SceneObject::Instantiate, carries neither
// links nor cached world values over.
void Transform::Describe(Type<Transform>& type) {
    type.Field("position", &Transform::localPosition_);
    type.Field("rotation", &Transform::localRotation_);
    type.Field("scale", &Transform::localScale_);
}

void Transform::MarkDirty() {
    // Children are marked too, so reading any of them recomputes from a fresh parent.
    if (dirty_) {
        // Recomputing a child cleans its ancestors first, so below a dirty node the flag is
        // already set and need not be passed down again.
        ++version_;
        return;
    }
    dirty_ = true;
    ++version_;
    for (Transform* child : children_) child->MarkDirty();
}

std::uint64_t Transform::version() const {
    // A parent that moved marks us dirty, so the own counter covers the whole chain.
    return version_;
}

void Transform::Recompute() const {
    if (!dirty_) return;
    // Applied right to left: scale, rotate, translate. With scale 2, a quarter turn about z and
    // position (5, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (5, 2, 0).
    const glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1), localScale_);
    if (parent_) {
        world_ = parent_->localToWorld() * local;
        // Kept apart from the matrix, whose axes also carry scale; normalizing stops rounding
        // errors from growing down a deep chain.
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(glm::vec3 position) {
    localPosition_ = position;
    MarkDirty();
}
void Transform::SetLocalRotation(glm::quat rotation) {
    localRotation_ = glm::normalize(rotation);
    MarkDirty();
}
void Transform::SetLocalScale(glm::vec3 scale) {
    localScale_ = scale;
    MarkDirty();
}
glm::vec3 Transform::localEulerAngles() const {
    return EulerAngles(localRotation_);
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(Euler(degrees));
}

const glm::mat4& Transform::localToWorld() const {
    Recompute();
    return world_;
}
glm::mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorld()[3]);
}
void Transform::SetPosition(glm::vec3 position) {
    // With a parent at x = 10 and scale 2, a world x of 16 is stored as local 3.
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}
glm::quat Transform::rotation() const {
    Recompute();
    return worldRotation_;
}
void Transform::SetRotation(glm::quat rotation) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}
glm::vec3 Transform::eulerAngles() const {
    return EulerAngles(rotation());
}
void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(Euler(degrees));
}
void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}
// Measures the lengths of the matrix axes. A length has no sign, so a scale of -2 reads as 2.
glm::vec3 Transform::lossyScale() const {
    const glm::mat4& m = localToWorld();
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}
void Transform::SetForward(glm::vec3 direction) {
    SetRotation(LookRotation(direction));
}

glm::vec3 Transform::TransformPoint(glm::vec3 point) const {
    return glm::vec3(localToWorld() * glm::vec4(point, 1));
}
glm::vec3 Transform::InverseTransformPoint(glm::vec3 point) const {
    return glm::vec3(worldToLocal() * glm::vec4(point, 1));
}
glm::vec3 Transform::TransformDirection(glm::vec3 direction) const {
    return rotation() * direction;
}
glm::vec3 Transform::InverseTransformDirection(glm::vec3 direction) const {
    return glm::inverse(rotation()) * direction;
}
glm::vec3 Transform::TransformVector(glm::vec3 vector) const {
    // The zero in w drops the translation but keeps scale, unlike TransformDirection, which only
    // rotates.
    return glm::vec3(localToWorld() * glm::vec4(vector, 0));
}

void Transform::Translate(glm::vec3 offset, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space space) {
    const glm::quat turn = Euler(eulerDegrees);
    // A turn multiplied on the right acts about the transform's own axes, one on the left about
    // the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::RotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
    const glm::quat turn = AngleAxis(degrees, axis);
    // The offset from the pivot is turned, then added back: half a turn about y around x = 1 takes
    // x = 3 to x = -1.
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    const glm::vec3 direction = target - position();
    if (glm::dot(direction, direction) > 1e-12f) SetRotation(LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a loop
    // Taken before Reparent, because these getters follow parent_.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    object().Reparent(parent ? &parent->object() : nullptr);
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1);
        // A world scale of 2 under a parent of scale 4 becomes 0.5; the lower bound prevents
        // division by zero.
        SetLocalScale(worldScale / glm::max(parentScale, glm::vec3(1e-6f)));
    }
    // When local values are kept no setter has run, and the cached world values still stem from
    // the old parent.
    MarkDirty();
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>& siblings = object().SiblingList();
    auto found = std::find(siblings.begin(), siblings.end(), this);
    return found == siblings.end() ? 0 : static_cast<int>(found - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>& siblings = object().SiblingList();
    auto found = std::find(siblings.begin(), siblings.end(), this);
    if (found == siblings.end()) return;
    siblings.erase(found);
    // Clamped after the removal, so the index is the final position: moving A in [A, B, C] to 5
    // gives 2 and [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(object().SiblingList().size()));
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : at->children_)
            if (child->object().name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

// Leaves out this transform itself and ignores whether a match is active, which the caller has to
// check.
Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* child : children_) {
        if (child->object().name() == name) return child;
        if (Transform* found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

Transform& Transform::root() {
    Transform* at = this;
    while (at->parent_) at = at->parent_;
    return *at;
}

// A transform counts as a child of itself here.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* at = this; at; at = at->parent_)
        if (at == &other) return true;
    return false;
}

}  // namespace tf
