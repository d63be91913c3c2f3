#pragma once

#include "enemies/damage/targetable.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace tf {

class EnemyFSM;
class EnemyRagdoll;
class ICheckDamageImmunity;
template <class T>
class Type;

/// An enemy's health and the one door through which weapons hurt it. Each hit goes through the
/// enemy's hit filters, lowers health and raises either `EventDamage` (the enemy lives) or
/// `EventDeath` (the lethal hit); everything else that reacts to harm subscribes to those.
class Damageable2 : public Component, public ITargetable {
public:
    static void Describe(Type<Damageable2>& type);

    /// (damage of the hit, push it gives the body in world space).
    using DamageFunc = std::function<void(float damage, glm::vec3 impulse)>;
    using DamageEvent = Event<float, glm::vec3>;

    /// Applies a hit; `hitDirection` points from the enemy back toward the source. Nothing once the
    /// enemy has died; nothing but leaving the almost-killed list when a filter refuses the hit.
    void DoDamage(float damage, glm::vec3 hitDirection, glm::vec3 impulse);
    void Hit(float damage, glm::vec3 hitDirection, glm::vec3 impulse) override {
        DoDamage(damage, hitDirection, impulse);
    }

    /// Whether every hit filter lets a hit along `direction` through (true without filters).
    bool CanBeHit(glm::vec3 direction);

    float Health() const { return health; }
    float HealthMax() const { return healthMax; }
    bool Died() const { return died; }
    EnemyFSM* GetEnemyFSM() const;
    EnemyRagdoll* GetRagdoll() const;

    /// A hit that leaves health above 0.
    DamageEvent EventDamage;
    /// The hit that brings health to 0 or below; `Died` already reads true for its subscribers.
    DamageEvent EventDeath;

    Ref<EnemyFSM> owner;             // found at start
    Ref<EnemyRagdoll> ownerRagdoll;  // found at start; may be none
    float health = 1;                // the starting health in content; no lower clamp

private:
    void OnStart() override;
    void StartFirstFightGuide();

    float healthMax = 1;
    bool died = false;
    std::vector<Ref<Component>> immunityCheck;  // the filters on this object, found at start
};

}  // namespace tf
