#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace tf {

class ITargetable;

/// The target searches of the agent's guns: the best target near a direction, for spread bullets
/// and shards, and a chain of nearest targets, for bouncing projectiles. Enemies at which a lethal
/// shot is already flying are never chosen.
class AutoTargeting {
public:
    static constexpr float maxAutotarDistance = 20;

    /// Of the targets within `maxDistance` of `myPosition` and in plain sight past `wallsMask`, the
    /// one at the smallest angle to `dir` below `maxError` degrees; bosses and `antiTarget` are
    /// passed over. None when nothing qualifies.
    static ITargetable* TryFindTarget(glm::vec3 dir, float maxError, glm::vec3 myPosition, int wallsMask,
                                      ITargetable* antiTarget, float maxDistance);
    /// Up to `bouncesAmount` targets, each the nearest in plain sight within `bounceDistance` of the
    /// one before, starting from `target` (which is not in the chain).
    static std::vector<ITargetable*> TryFindBounces(ITargetable& target, int bouncesAmount, float bounceDistance);
};

}  // namespace tf
