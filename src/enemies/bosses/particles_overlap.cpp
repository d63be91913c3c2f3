/*
 * Reads the live particles of a stream on each step, tests a small sphere around each one and
 * raises OnHit when the collider found belongs to the player. It does no limiting of its own: one
 * step can raise the event many times, so a subscriber that deals damage has to keep its own
 * timer.
 */
#include "enemies/bosses/particles_overlap.h"

#include "engine/core/codec.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"

namespace tf {

void ParticlesOverlap::Describe(Type<ParticlesOverlap>& type) {
    type.Field("particlesPoolSize", &ParticlesOverlap::particlesPoolSize);
    type.Field("radius", &ParticlesOverlap::radius);
    type.Field("layerMask", &ParticlesOverlap::layerMask);
    type.Field("particleSystem", &ParticlesOverlap::particleSystem).Required();
}

void ParticlesOverlap::OnCreate() {
    // Clamped first, because a negative size cast to an unsigned type would ask for an enormous
    // buffer.
    particles.resize(static_cast<std::size_t>(std::max(particlesPoolSize, 0)));
}

void ParticlesOverlap::OnStep() {
    ParticleSystem* stream = particleSystem.get();
    Character* player = GameConnector::Player();
    if (!stream || !player) return;
    const int count = stream->GetParticles(particles);
    if (count <= 0) return;
    const bool local = stream->simulationSpace == SimulationSpace::Local;
    const SceneObject* agent = &player->object();
    for (int i = 0; i < count; ++i) {
        glm::vec3 at = particles[static_cast<std::size_t>(i)].position;
        // The overlap test works in world space, so positions simulated in the stream's local
        // space are converted first.
        if (local) at = stream->transform().TransformPoint(at);
        // With no overlap the slot holds nothing from this particle, so it must not be read.
        if (Physics::OverlapSphereNonAlloc(at, radius, colliders) < 1) continue;
        if (&colliders[0]->object() == agent) OnHit.Invoke();
    }
}

}  // namespace tf
