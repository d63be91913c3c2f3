/*
 * Keeps colour, float and vector variables equal to a blend steered by `t`. Enabling hooks the
 * update on `t`, and the update passes `t` through the curve, clamps the result and writes the
 * blend of `a` and `b`. The ends `a` and `b` are not hooked, so a change to them alone shows up at
 * the next update.
 */
#include "framework/variables/approximators.h"

#include <glm/common.hpp>

#include <algorithm>

namespace tf {
namespace {

// Hooks `update` on t's own list and on its variable's, once on each.
void HookOnce(Object& owner, FloatReference& t, const std::function<void()>& update) {
    // Removing the owner's earlier hooks first keeps repeated enabling from stacking updates,
    // which would run the blend several times per change.
    t.onChange.RemoveAll(owner);
    t.onChange.Add(owner, update);
    // The second hook goes on the variable that `t` holds at the time of this call; without a
    // variable, the hook on `t` itself is the only one.
    if (FloatVariable* variable = t.variable.get()) {
        variable->onChange.RemoveAll(owner);
        variable->onChange.Add(owner, update);
    }
}

float Fraction(const AnimationCurve& curve, const FloatReference& t) {
    // With ends 10 and 20, a curve value of 0.25 blends to 12.5, while 1.2 is cut to 1 and gives
    // 20, so a curve cannot overshoot the ends.
    return std::clamp(curve.Evaluate(t.Value()), 0.0f, 1.0f);
}

template <class A>
void DescribeApproximator(Type<A>& type) {
    type.Field("a", &A::a);
    type.Field("b", &A::b);
    type.Field("t", &A::t);
    type.Field("ac", &A::ac);
}

}  // namespace

void ApproximatorColor::Describe(Type<ApproximatorColor>& type) {
    type.Base<ColorVariable>();
    DescribeApproximator(type);
}

void ApproximatorColor::Enabling() {
    HookOnce(*this, t, [this] { UpdateApproximator(); });
}

void ApproximatorColor::UpdateApproximator() {
    SetValue(Lerp(a.Value(), b.Value(), Fraction(ac, t)));
}

void ApproximatorFloat::Describe(Type<ApproximatorFloat>& type) {
    type.Base<FloatVariable>();
    DescribeApproximator(type);
}

void ApproximatorFloat::Enabling() {
    HookOnce(*this, t, [this] { UpdateApproximator(); });
}

void ApproximatorFloat::UpdateApproximator() {
    SetValue(glm::mix(a.Value(), b.Value(), Fraction(ac, t)));
}

void ApproximatorVector3::Describe(Type<ApproximatorVector3>& type) {
    type.Base<Vector3Variable>();
    DescribeApproximator(type);
}

void ApproximatorVector3::Enabling() {
    HookOnce(*this, t, [this] { UpdateApproximator(); });
}

void ApproximatorVector3::UpdateApproximator() {
    SetValue(glm::mix(a.Value(), b.Value(), Fraction(ac, t)));
}

}  // namespace tf
