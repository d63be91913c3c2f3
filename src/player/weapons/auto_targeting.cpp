#include "player/weapons/auto_targeting.h"

#include "enemies/bosses/boss_base_fsm.h"
#include "enemies/damage/damageable2.h"
#include "enemies/fsm/enemy_collection.h"
#include "enemies/fsm/enemy_fsm.h"
#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

namespace tf {
namespace {

constexpr float kSightHeight = 0.25f;  // line-of-sight rays start this far above the searcher
constexpr float kNoBounceYet = 10000;

/// An enemy damage receiver whose enemy already has a lethal shot on its way.
bool Reserved(ITargetable& target, const EnemyCollection& enemies) {
    auto* receiver = dynamic_cast<Damageable2*>(target.AsComponent());
    EnemyFSM* owner = receiver ? receiver->owner.get() : nullptr;
    return owner && enemies.IsAlmostKilled(*owner);
}

float AngleBetween(glm::vec3 a, glm::vec3 b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la <= kEpsilon || lb <= kEpsilon) return 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

}  // namespace

ITargetable* AutoTargeting::TryFindTarget(glm::vec3 dir, float maxError, glm::vec3 myPosition, int wallsMask,
                                          ITargetable* antiTarget, float maxDistance) {
    EnemyCollection* enemies = EnemyCollection::instance().get();
    if (!enemies) return nullptr;
    ITargetable* best = nullptr;
    float bestAngle = maxError;
    for (ITargetable* candidate : EnemyCollection::AllTargetables()) {
        if (auto* receiver = dynamic_cast<Damageable2*>(candidate->AsComponent())) {
            EnemyFSM* owner = receiver->owner.get();
            if (owner && (enemies->IsAlmostKilled(*owner) || dynamic_cast<BossBaseFSM*>(owner))) continue;
        }
        if (candidate == antiTarget) continue;
        const glm::vec3 v = candidate->AsComponent()->transform().position() - myPosition;
        const float angle = AngleBetween(dir, v);
        const float distance = glm::length(v);
        if (angle < bestAngle && distance < maxDistance &&
            !Physics::Raycast(myPosition + glm::vec3(0, kSightHeight, 0), v, distance, wallsMask)) {
            best = candidate;
            bestAngle = angle;
        }
    }
    return best;
}

std::vector<ITargetable*> AutoTargeting::TryFindBounces(ITargetable& target, int bouncesAmount, float bounceDistance) {
    std::vector<ITargetable*> chain;
    EnemyCollection* enemies = EnemyCollection::instance().get();
    if (!enemies) return chain;
    glm::vec3 source = target.AsComponent()->transform().position();
    for (int bounce = 0; bounce < bouncesAmount; ++bounce) {
        ITargetable* best = nullptr;
        float bestDistance = kNoBounceYet;
        for (ITargetable* candidate : enemies->GetTargetables(source, bounceDistance, true, true)) {
            if (std::find(chain.begin(), chain.end(), candidate) != chain.end()) continue;
            const float distance = glm::distance(candidate->AsComponent()->transform().position(), source);
            if (distance < bestDistance && !Reserved(*candidate, *enemies)) {
                best = candidate;
                bestDistance = distance;
            }
        }
        if (!best) break;
        chain.push_back(best);
        source = best->AsComponent()->transform().position();
    }
    return chain;
}

}  // namespace tf
