#pragma once

#include "engine/core/object.h"
#include "engine/physics/layers.h"

#include <glm/glm.hpp>

namespace tf {

class Damageable2;
class ParticleSystem;

/// What one explosion of a weapon modification is made of.
struct ModificationBlast {
    Ref<ParticleSystem> effect;         // shown at the blast, when set
    float radius = 0;                   // enemies and breakables within it are hit
    LayerMask breakMask;                // layers searched for breakables
    float hitImpulse = 0;               // push given to each enemy hit
    const Damageable2* skip = nullptr;  // an enemy that is not hurt again
};

/// The blast: its effect and sound at `pos`, breakables within reach broken, and one point of damage
/// to every live enemy within the radius (but `skip`).
void ExplodeAt(glm::vec3 pos, const ModificationBlast& blast);

}  // namespace tf
