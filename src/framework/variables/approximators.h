#pragma once

#include "engine/core/curve.h"
#include "framework/variables/variable_reference.h"

namespace tf {

/// Shared variables whose value follows `t`: whenever `t` (or the variable behind it) changes, the
/// value becomes the blend from `a` to `b` by `ac` at `t`, clamped to [0, 1], written through
/// `SetValue` so that it saves and notifies like any write.
class ApproximatorColor : public ColorVariable {
public:
    static void Describe(Type<ApproximatorColor>& type);
    void UpdateApproximator();

    ColorReference a;
    ColorReference b;
    FloatReference t;
    AnimationCurve ac;  // t to the blend fraction

protected:
    void Enabling() override;
};

class ApproximatorFloat : public FloatVariable {
public:
    static void Describe(Type<ApproximatorFloat>& type);
    void UpdateApproximator();

    FloatReference a;
    FloatReference b;
    FloatReference t;
    AnimationCurve ac;

protected:
    void Enabling() override;
};

class ApproximatorVector3 : public Vector3Variable {
public:
    static void Describe(Type<ApproximatorVector3>& type);
    void UpdateApproximator();

    Vector3Reference a;
    Vector3Reference b;
    FloatReference t;
    AnimationCurve ac;

protected:
    void Enabling() override;
};

}  // namespace tf
