/*
 * Supplies the parts of the references that need no template: settling the mode after a map is
 * loaded, reporting a missing variable, and vector arithmetic. Component writes and `Normalize`
 * pass through the reference's `SetValue`, so the mode decides whether the constant or the shared
 * variable changes, and which of the two raises `onChange`.
 */
#include "framework/variables/variable_reference.h"

#include "framework/dlog.h"

#include <glm/geometric.hpp>

namespace tf {
namespace {

constexpr float kShortestDirection = 1e-5f;  // shorter vectors have no direction

// Guards the division, which would give NaN for a zero vector. (3, 4) has length 5 and becomes
// (0.6, 0.8).
template <class V>
V SafeNormalized(V v) {
    const float length = glm::length(v);
    return length > kShortestDirection ? v / length : V(0);
}

}  // namespace

void VariableReference::Describe(Type<VariableReference>& type) {
    type.Field("useMode", &VariableReference::useMode);
}

namespace detail {

void ReportNoVariable(bool saving) {
    if (saving)
        DLog::Error({DLog::Level::Normal, nullptr, ""}, "There is no variable here, and it's trying to save!");
    else
        DLog::Error({DLog::Level::Normal, nullptr, ""}, "There is no variable here, and it's trying to load!");
}

void SettleReferenceMode(VariableReference& reference, const Node& node, bool hadVariable) {
    const Node* variable = node.Find("variable");
    const bool namesVariable = variable && !variable->IsNull();
    // A `useMode` written in the map stands; only without one does naming a variable switch the
    // mode.
    if (!node.Find("useMode") && namesVariable) reference.useMode = VariableReference::UseMode::useVariable;
    // An absent `variable` key leaves an earlier variable in force, while an explicit null counts
    // as having none.
    const bool holdsVariable = namesVariable || (hadVariable && !variable);
    if (reference.UsesRef() && !holdsVariable)
        node.Fail("a reference in variable mode needs its variable, such as {variable: variables/name}");
}

}  // namespace detail

void BooleanReference::Describe(Type<BooleanReference>& type) {
    type.Base<TemplateReference>();
}
void IntegerReference::Describe(Type<IntegerReference>& type) {
    type.Base<TemplateReference>();
}
void FloatReference::Describe(Type<FloatReference>& type) {
    type.Base<TemplateReference>();
}
void StringReference::Describe(Type<StringReference>& type) {
    type.Base<TemplateReference>();
}
void ColorReference::Describe(Type<ColorReference>& type) {
    type.Base<TemplateReference>();
}
void QuaternionReference::Describe(Type<QuaternionReference>& type) {
    type.Base<TemplateReference>();
}

namespace {

/// Writes one component of a vector reference's value back through the reference.
template <class Reference>
void SetComponent(Reference& reference, int index, float value) {
    // `SetY(5)` on (1, 2) writes (1, 5) back as one value, so `onChange` is raised once.
    auto v = reference.Value();
    v[index] = value;
    reference.SetValue(v);
}

}  // namespace

void Vector2Reference::Describe(Type<Vector2Reference>& type) {
    type.Base<TemplateReference>();
}

void Vector2Reference::SetX(float x) {
    SetComponent(*this, 0, x);
}

void Vector2Reference::SetY(float y) {
    SetComponent(*this, 1, y);
}

float Vector2Reference::magnitude() const {
    return glm::length(Value());
}

glm::vec2 Vector2Reference::normalized() const {
    return SafeNormalized(Value());
}

void Vector2Reference::Normalize() {
    SetValue(normalized());
}

void Vector2Reference::SetRef(IGeneratable* newRef) {
    TemplateReference::SetRef(newRef);
    // Must follow the base call, which sets `variable`; `held` is null when `newRef` is null or of
    // another class. The variable is written even in constant mode, which raises its `onChange`
    // and saves under `autoSave`.
    if (Vector2Variable* held = variable.get()) held->SetValue(constantValue);
}

void Vector3Reference::Describe(Type<Vector3Reference>& type) {
    type.Base<TemplateReference>();
}

void Vector3Reference::SetX(float x) {
    SetComponent(*this, 0, x);
}

void Vector3Reference::SetY(float y) {
    SetComponent(*this, 1, y);
}

void Vector3Reference::SetZ(float z) {
    SetComponent(*this, 2, z);
}

float Vector3Reference::magnitude() const {
    return glm::length(Value());
}

glm::vec2 Vector3Reference::normalized() const {
    // Scaled before z is dropped, so (0, 3, 4) gives (0, 0.6).
    return glm::vec2(SafeNormalized(Value()));
}

void Vector3Reference::Normalize() {
    // Works on the 3D value because `normalized()` has lost z: (0, 3, 4) becomes (0, 0.6, 0.8).
    SetValue(SafeNormalized(Value()));
}

}  // namespace tf
