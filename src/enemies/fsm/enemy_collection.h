#pragma once

#include "engine/core/event.h"
#include "engine/physics/layers.h"
#include "framework/timers/singleton_mono.h"
#include "framework/variables/variable_reference.h"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace tf {

class EnemyFSM;
class ITargetable;
template <class T>
class Type;

/// The level's registry of enemies and of everything the player can hit: where the automatic
/// attack finds its next target, where area effects find what is around a point, and where the
/// pre-hit, damage and kill events are raised and heard. It counts the kills and keeps the list of
/// enemies at which a lethal shot is already flying.
class EnemyCollection : public SingletonMono<EnemyCollection> {
public:
    static void Describe(Type<EnemyCollection>& type);

    using EnemyListener = std::function<void(EnemyFSM& enemy)>;

    /// Every enemy machine found when the registry was created, dead ones included (empty without
    /// a registry). Pointers are for use within the call.
    static std::vector<EnemyFSM*> AllEnemies();
    /// Everything hittable found in the active scene when the registry was created.
    static std::vector<ITargetable*> AllTargetables();

    /// The nearest live enemy not on the almost-killed list, strictly nearer than 1000; with
    /// `byWalk` false it must also be in plain sight (a ray on the blocked mask from 0.25 above
    /// `fromPosition`). Remembered as `nearest`; nullptr when none qualifies.
    EnemyFSM* GetNearest(glm::vec3 fromPosition, bool byWalk);
    /// The enemies strictly within `radius` of `source`, in registry order.
    std::vector<EnemyFSM*> GetEnemies(glm::vec3 source, float radius, bool withObstacles, bool enabledOnly);
    /// The same over all targetables.
    std::vector<ITargetable*> GetTargetables(glm::vec3 source, float radius, bool withObstacles, bool enabledOnly);

    void SetBlockedMask(int newBlocked) { blockedMask = newBlocked; }

    void AddToAlmostKilled(EnemyFSM& enemy);
    void DeleteFromAlmostKilled(EnemyFSM& enemy);
    bool IsAlmostKilled(const EnemyFSM& enemy) const;

    /// Enemies found at creation minus the kills counted.
    int GetEnemiesAliveCnt() const;

    // Listeners live as long as their owner; nothing removes them otherwise.
    void AddPreHitListener(const Object& owner, EnemyListener onPreHitFunc) {
        onPreHit.Add(owner, std::move(onPreHitFunc));
    }
    void AddDamageListener(const Object& owner, EnemyListener onDamageFunc) {
        onDamage.Add(owner, std::move(onDamageFunc));
    }
    void AddKillListener(const Object& owner, EnemyListener onKillFunc) { onKill.Add(owner, std::move(onKillFunc)); }

    /// The agent is about to strike `targetEnemy`.
    void RaisePrehitEvent(EnemyFSM& targetEnemy) { onPreHit.Invoke(targetEnemy); }
    /// An enemy was hurt and lives.
    void RaiseDamageEvent(EnemyFSM& enemy) { onDamage.Invoke(enemy); }
    /// An enemy died, bosses included.
    void RaiseKillEvent(EnemyFSM& enemy) { onKill.Invoke(enemy); }

    /// Stages are not used; the level end calls the second when gameplay ends.
    void ProgressStage() {}
    void CompleteStage() {}

    EnemyFSM* Nearest() const;

    LayerMask blockedMask;    // what blocks line of sight for the queries
    IntegerReference killsN;  // the level's kill counter, normally a shared variable

private:
    void OnCreate() override;
    void OnStart() override;
    void OnKill(EnemyFSM& enemy);
    /// A ray from 0.25 above `source` toward `target` meets something on the blocked mask first.
    bool Blocked(glm::vec3 source, glm::vec3 target) const;
    /// The radius queries' test of one element.
    bool Within(const Component& element, glm::vec3 source, float radius, bool withObstacles, bool enabledOnly) const;
    /// The length of the walk from the enemy to `position`; 0 when there is no path.
    float WalkDistance(EnemyFSM& enemy, glm::vec3 position) const;

    Ref<EnemyFSM> nearest;
    Ref<EnemyFSM> nearestWalk;  // kept for content; nothing writes it
    std::vector<Ref<EnemyFSM>> allEnemies;
    std::vector<Ref<EnemyFSM>> almostKilled;
    std::vector<Ref<Component>> allTargetable;
    Event<EnemyFSM&> onPreHit, onDamage, onKill;
};

}  // namespace tf
