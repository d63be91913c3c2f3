#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"

#include <glm/glm.hpp>

namespace tf {

class BossBaseFSM;
template <class T>
class Type;

/// A hit filter on an enemy: the damage receiver asks each one before a hit does any harm.
class ICheckDamageImmunity {
public:
    virtual ~ICheckDamageImmunity() = default;
    /// `hitDirection` points from the enemy back toward the source of the hit.
    virtual bool CanBeHit(glm::vec3 hitDirection) = 0;
};

/// Keeps a boss unhurt while it runs one of its phases (the dodge or the run after a hit).
class NoHitBetweenPhases : public Component, public ICheckDamageImmunity {
public:
    static void Describe(Type<NoHitBetweenPhases>& type);

    bool CanBeHit(glm::vec3 hitDirection) override;

private:
    void OnStart() override;

    Ref<BossBaseFSM> bossFSM;
};

/// A shield held in front: hits that come from within the span around the enemy's forward are
/// blocked; the rest land.
class NoHitToShield : public Component, public ICheckDamageImmunity {
public:
    static void Describe(Type<NoHitToShield>& type);

    bool CanBeHit(glm::vec3 hitDirection) override;

    float immunityAngleSpan = 180;  // degrees, centred on the forward direction
};

}  // namespace tf
