#pragma once

#include "engine/core/event.h"
#include "engine/physics/layers.h"
#include "engine/render/particles.h"
#include "engine/scene/component.h"

#include <array>
#include <vector>

namespace tf {

class Collider;
template <class T>
class Type;

/// Tells when a stream of particles touches the agent: every physics step it looks around each live
/// particle for the agent's collider.
class ParticlesOverlap : public Component {
public:
    static void Describe(Type<ParticlesOverlap>& type);

    /// Raised once for every live particle that touches the agent.
    Event<> OnHit;

    int particlesPoolSize = 30;  // at most this many particles are read per step
    float radius = 0.3f;         // units around each particle
    LayerMask layerMask;         // kept for the content; the test looks on every layer
    Ref<ParticleSystem> particleSystem;

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    std::vector<Particle> particles;
    std::array<Collider*, 1> colliders{};
};

}  // namespace tf
