/*
 * Keeps lists of handles to the enabled animation components and runs them in two passes, one for
 * animators and clips and one for solvers and constraints. Components add themselves when enabled
 * and remove themselves when disabled. Each pass works on a copy of a list and guards every call,
 * so one failing component does not stop the rest.
 */
#include "engine/animation/animation_system.h"

#include "engine/animation/aim_ik.h"
#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/animation/rotation_constraint.h"
#include "engine/core/fault.h"
#include "engine/scene/scene_object.h"

#include <fmt/format.h>

#include <algorithm>

namespace tf {

AnimationSystem* AnimationSystem::Find() {
    return Application::Exists() ? Application::Get().FindService<AnimationSystem>() : nullptr;
}

template <class T>
void AnimationSystem::Erase(std::vector<Ref<T>>& list, T& item) {
    // Dead handles go too, so the lists never grow with the departed.
    std::erase_if(list, [&](const Ref<T>& entry) { return !entry || entry.get() == &item; });
}

void AnimationSystem::Add(Animator& animator) {
    animators_.emplace_back(animator);
}
void AnimationSystem::Remove(Animator& animator) {
    Erase(animators_, animator);
}
void AnimationSystem::Add(Animation& animation) {
    animations_.emplace_back(animation);
}
void AnimationSystem::Remove(Animation& animation) {
    Erase(animations_, animation);
}
void AnimationSystem::Add(AimIK& solver) {
    solvers_.emplace_back(solver);
}
void AnimationSystem::Remove(AimIK& solver) {
    Erase(solvers_, solver);
}
void AnimationSystem::Add(RotationConstraint& constraint) {
    constraints_.emplace_back(constraint);
}
void AnimationSystem::Remove(RotationConstraint& constraint) {
    Erase(constraints_, constraint);
}

namespace {

/// Runs `fn` on each live, enabled entry of a snapshot of `list`, one fault per entry at most.
template <class T, class F>
void ForEachLive(const std::vector<Ref<T>>& list, const char* what, F&& fn) {
    // A call may enable or disable components, which changes the list and would invalidate
    // iteration over it. One added meanwhile waits for the next pass.
    const std::vector<Ref<T>> snapshot = list;
    for (const Ref<T>& entry : snapshot) {
        T* item = entry.get();
        // Tested at its turn, not when the copy is made, since an earlier entry may have destroyed
        // or disabled this one.
        if (!item || !item->isActiveAndEnabled()) continue;
        Guarded(fmt::format("{} of {}", what, item->object().name()), [&] { fn(*item); });
    }
}

}  // namespace

void AnimationSystem::RunAnimation(float deltaTime) {
    ForEachLive(animators_, "Animator", [&](Animator& animator) { animator.Update(deltaTime); });
    // Runs after the animators, so where both write the same property the clip's value stands.
    ForEachLive(animations_, "Animation", [&](Animation& animation) { animation.Update(deltaTime); });
}

void AnimationSystem::RunAimSolvers() {
    ForEachLive(solvers_, "AimIK", [](AimIK& solver) { solver.Solve(); });
    // Runs after the solvers, so a constraint sees the chain already bent.
    ForEachLive(constraints_, "RotationConstraint", [](RotationConstraint& constraint) { constraint.Apply(); });
}

}  // namespace tf
