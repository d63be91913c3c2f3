#pragma once

#include "engine/application.h"
#include "engine/core/object.h"

#include <vector>

namespace tf {

class Animator;
class Animation;
class AimIK;
class RotationConstraint;

/// Runs the enabled animators and clip players (Animation) in the animation step, then the aim solvers and
/// rotation constraints in the aim step, each in the order they were enabled.
class AnimationSystem : public Service {
public:
    /// nullptr when animation is not installed.
    static AnimationSystem* Find();

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(Animation& animation);
    void Remove(Animation& animation);
    void Add(AimIK& solver);
    void Remove(AimIK& solver);
    void Add(RotationConstraint& constraint);
    void Remove(RotationConstraint& constraint);

    void RunAnimation(float deltaTime);
    void RunAimSolvers();

private:
    template <class T>
    static void Erase(std::vector<Ref<T>>& list, T& item);

    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animation>> animations_;
    std::vector<Ref<AimIK>> solvers_;
    std::vector<Ref<RotationConstraint>> constraints_;
};

}  // namespace tf
