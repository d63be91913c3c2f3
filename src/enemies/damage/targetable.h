#pragma once

#include <glm/glm.hpp>

namespace tf {

class Component;

/// Anything a player's weapon can hit: an enemy's damage receiver, an explosive barrel. Every
/// implementer is a component, so callers take the target's place from its transform.
class ITargetable {
public:
    virtual ~ITargetable() = default;

    /// `hitDirection` points from the target back toward where the hit came from; `impulse` is the
    /// push the hit gives the body (direction times strength, world space).
    virtual void Hit(float damage, glm::vec3 hitDirection, glm::vec3 impulse) = 0;

    /// The component that implements this, for its transform and its `Ref`.
    Component* AsComponent();
    const Component* AsComponent() const;
};

}  // namespace tf
