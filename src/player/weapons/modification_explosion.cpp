/*
 * Plays out one explosion in a fixed order: effect, sound, breakables, then enemies. Breakables
 * come from a physics search and enemies from the EnemyCollection; without a collection the blast
 * ends after the breakables.
 */
#include "player/weapons/modification_explosion.h"

#include "enemies/damage/damageable2.h"
#include "enemies/fsm/enemy_collection.h"
#include "enemies/fsm/enemy_fsm.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/particles.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "flow/services/audio_manager.h"
#include "flow/world/breakable.h"

#include <vector>

namespace tf {
namespace {

constexpr float kEffectHeight = 1;    // the effect shows at shot height
constexpr float kEffectLifetime = 2;  // seconds
constexpr float kBreakPush = 10;      // push given to what the blast breaks

// Gives zero for a vector too short to have a direction, so something right at the centre is still
// broken or hurt, but without a push.
glm::vec3 Unit(glm::vec3 v) {
    const float length = glm::length(v);
    return length > kEpsilon ? v / length : glm::vec3(0);
}

}  // namespace

void ExplodeAt(glm::vec3 pos, const ModificationBlast& blast) {
    if (ParticleSystem* effect = blast.effect.get()) {
        SceneObject& shown = SceneObject::Instantiate(effect->object());
        shown.transform().SetPosition(glm::vec3(pos.x, kEffectHeight, pos.z));
        if (ParticleSystem* particles = shown.Get<ParticleSystem>()) particles->Play();
        // The copy is removed after a delay, which leaves the particles 2 seconds to be seen.
        SceneObject::Destroy(shown, kEffectLifetime);
    }
    AudioManager::PlayAtPosition(AudioPack::AudioPlace::Explosion, pos, false);

    // Held by handle: breaking one thing may end another's object.
    std::vector<Ref<Breakable>> breakables;
    // An object with several colliders may be listed more than once, so ShouldBreak is asked just
    // before each break and not while collecting.
    for (Collider* collider : Physics::OverlapSphere(pos, blast.radius, blast.breakMask.value))
        if (Breakable* breakable = collider->object().Get<Breakable>()) breakables.emplace_back(breakable);
    for (const Ref<Breakable>& held : breakables)
        if (Breakable* breakable = held.get(); breakable && breakable->ShouldBreak(BreakSource::FromExplosion))
            breakable->Break(pos, kBreakPush * Unit(breakable->transform().position() - pos));

    EnemyCollection* enemies = EnemyCollection::instance().get();
    if (!enemies) return;
    // Enemies are held by handle too, since damage to one may end another before its turn.
    std::vector<Ref<EnemyFSM>> near;
    for (EnemyFSM* enemy : enemies->GetEnemies(pos, blast.radius, false, true)) near.emplace_back(enemy);
    for (const Ref<EnemyFSM>& held : near) {
        EnemyFSM* enemy = held.get();
        Damageable2* receiver = enemy ? enemy->GetDamageable().get() : nullptr;
        if (!receiver || receiver == blast.skip) continue;
        const glm::vec3 d = Unit(enemy->transform().position() - pos);
        // `d` points away from the blast: the push follows it, and the hit direction is its
        // opposite.
        receiver->DoDamage(1, -d, blast.hitImpulse * d);
    }
}

}  // namespace tf
