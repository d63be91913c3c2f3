/*
 * Implements the glass, prop and wall kinds on one pattern: OnCreate collects the shards, and
 * BreakVirtual switches their holder on, hides the intact look, throws the pieces and schedules
 * their removal. Glass and props also break from their own collision handlers, which filter who
 * touched them. The wall has no such handler, so it breaks only when other code calls Break.
 * Cleanup empties the shard list, which fits the single break that the base allows.
 */
#include "flow/world/breakables.h"

#include "enemies/fsm/enemy_fsm.h"
#include "enemies/perception/noise_transmitter.h"
#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "player/character/character.h"

namespace tf {

namespace {

constexpr glm::vec3 kUp{0, 1, 0};
constexpr float kTowardHit = 0.5f;                    // weight of the pull toward the hit point
constexpr float kLiftMin = 0.3f, kLiftSpread = 0.5f;  // upward kick, plus a random share
constexpr float kGlassSettle = 3, kPropSettle = 2;    // seconds before shards fall through, plus a random share
constexpr float kGlassSettleSpread = 1, kPropSettleSpread = 0.5f;

// Points closer than 1e-5 give the zero vector, since dividing by such a length could yield
// invalid numbers that would reach the physics.
glm::vec3 Toward(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    return length > 1e-5f ? d / length : glm::vec3(0);
}

// Pushes every shard away from the blow, each with its own upward kick.
void ThrowShards(const std::vector<Ref<Rigidbody>>& shards, float power, glm::vec3 pos, glm::vec3 impulse) {
    Random& random = Application::Get().random();
    for (const Ref<Rigidbody>& shard : shards) {
        Rigidbody* body = shard.get();
        if (!body) continue;
        // Points from the shard to the hit, so at half weight it draws the pieces together a
        // little while `impulse` carries them off.
        const glm::vec3 d = Toward(body->transform().position(), pos);
        const float r = random.Value();
        // With power 2, impulse (0, 0, 1), a shard straight below the hit and r = 0.5, the push is
        // 2 * ((0, 0, 1) + (0, 0.5, 0) + (0, 0.55, 0)) = (0, 2.1, 2). It acts at the hit point
        // rather than the shard's centre, so pieces also spin, and as an impulse it moves heavy
        // ones less.
        body->AddForceAtPosition(power * (impulse + kTowardHit * d + (kLiftMin + kLiftSpread * r) * kUp), pos,
                                 ForceMode::Impulse);
    }
}

// Touches only the renderer on the holder itself, not those of its children, and leaves the object
// active.
void ShowRenderer(Transform* holder, bool shown) {
    if (!holder) return;
    if (MeshRenderer* renderer = holder->object().Get<MeshRenderer>()) renderer->SetEnabled(shown);
}

void PlaceAt(Transform* what, const Transform* where) {
    // With either end missing the pieces stay where the scene put them.
    if (!what || !where) return;
    what->SetPosition(where->position());
    what->SetRotation(where->rotation());
}

// Looked up by its registered name, so that the world's objects need no weapon header.
bool HasPlayerProjectile(const SceneObject& object) {
    return object.GetByTypeName("PlayerProjectile") != nullptr;
}

}  // namespace

void GlassScript::Describe(Type<GlassScript>& type) {
    // Adds the fields that Breakable describes, such as the break sound.
    type.Base<Breakable>();
    type.Field("power", &GlassScript::power);
    type.Field("brokenParent", &GlassScript::brokenParent);
    type.Field("clearGlass", &GlassScript::clearGlass);
    type.Field("passableWhenBroken", &GlassScript::passableWhenBroken);
}

void GlassScript::OnCreate() {
    // Done while the pieces still hang under the holder; the holder may be switched off at this
    // point.
    glassParts = GatherShards(brokenParent.get());
}

bool GlassScript::ShouldBreak(BreakSource source) {
    switch (source) {
        case BreakSource::FromShooting:
        case BreakSource::FromExplosion:
        case BreakSource::FromCorpseFalling:
        case BreakSource::FromCharacterCollision:
        case BreakSource::FromEnemyCollision:
        case BreakSource::FromSpeedyObjects:
            return true;
    }
    // The switch has no default, so a value outside the enumeration ends up here and throws.
    BadSource();
}

void GlassScript::BreakVirtual(glm::vec3 pos, glm::vec3 impulse) {
    // Switched on first, so that the shards are live when ThrowShards pushes them.
    if (Transform* holder = brokenParent.get()) holder->object().SetActive(true);
    // Switching the object off takes its children with it, so the shards of a passable pane show
    // only if their holder is not below this object.
    if (passableWhenBroken)
        object().SetActive(false);
    else
        ShowRenderer(clearGlass.get(), false);
    ThrowShards(glassParts, power, pos, impulse);
    ScheduleShardCleanup(glassParts, kGlassSettle + kGlassSettleSpread * Application::Get().random().Value());
}

void GlassScript::OnCollisionEnter(const Collision& collision) {
    Rigidbody* body = collision.rigidbody;
    // Static geometry has no body, and a kinematic one is moved by script; neither breaks the
    // pane.
    if (!body || body->isKinematic()) return;
    const SceneObject& toucher = collision.collider->object();
    // Looks at the touching object alone, not its parents, so a ragdoll bone below a switched-off
    // Character gets past this and is judged by IsCorpseBody.
    if (toucher.Get<Character>() || toucher.Get<EnemyFSM>()) return;
    if (!IsCorpseBody(*body) && !HasPlayerProjectile(body->object())) return;
    // ShouldBreak is not asked, as glass accepts every source.
    Break(ContactPoint(collision), ContactImpulse(collision));
}

void PropsScript::Describe(Type<PropsScript>& type) {
    type.Base<Breakable>();
    type.Field("power", &PropsScript::power);
    type.Field("brokenParent", &PropsScript::brokenParent);
    type.Field("clear", &PropsScript::clear);
    type.Field("movable", &PropsScript::movable);
    type.Field("breaksByAliveEnemy", &PropsScript::breaksByAliveEnemy);
}

void PropsScript::OnCreate() {
    brokenParts = GatherShards(brokenParent.get());
}

bool PropsScript::ShouldBreak(BreakSource source) {
    switch (source) {
        case BreakSource::FromShooting:
        case BreakSource::FromExplosion:
        case BreakSource::FromCorpseFalling:
        case BreakSource::FromCharacterCollision:
        case BreakSource::FromSpeedyObjects:
            return true;
        case BreakSource::FromEnemyCollision:
            // The one source that depends on the prop's settings.
            return breaksByAliveEnemy;
    }
    BadSource();
}

void PropsScript::BreakVirtual(glm::vec3 pos, glm::vec3 impulse) {
    if (Transform* holder = brokenParent.get()) holder->object().SetActive(true);
    if (Transform* intact = clear.get()) intact->object().SetActive(false);
    // The prop's collider sits beside the script, where breakers look for it; the pieces take its place.
    for (Collider* collider : object().GetAll<Collider>()) collider->SetEnabled(false);
    // With its colliders off the body would drop through the floor; kinematic holds it in place.
    if (Rigidbody* body = object().Get<Rigidbody>()) body->SetIsKinematic(true);
    // The prop may have been pushed since the level began, so the pieces move to where it stands
    // now. This comes before ThrowShards, which reads their positions.
    PlaceAt(brokenParent.get(), clear.get());
    ThrowShards(brokenParts, power, pos, impulse);
    ScheduleShardCleanup(brokenParts, kPropSettle + kPropSettleSpread * Application::Get().random().Value());
}

void PropsScript::BreakWithNoise(glm::vec3 pos, glm::vec3 impulse) {
    // Break returns nothing, so the test is repeated here to keep a second hit on a broken prop
    // from making noise again.
    if (broken) return;
    Break(pos, impulse);
    NoiseTransmitter::RaiseNoise(transform().position(), nullptr);
}

void PropsScript::OnCollisionEnter(const Collision& collision) {
    Rigidbody* body = collision.rigidbody;
    if (!body) return;
    const SceneObject& toucher = collision.collider->object();
    // Worked out up front because each of the branches below may need them.
    const glm::vec3 pos = ContactPoint(collision);
    const glm::vec3 impulse = ContactImpulse(collision);
    if (toucher.layer() == LayerMask::NameToLayer("Character")) {
        if (toucher.Get<Character>()) {
            // A movable prop leaves through the return unbroken and is merely pushed.
            if (!movable && ShouldBreak(BreakSource::FromCharacterCollision)) BreakWithNoise(pos, impulse);
            return;
        }
        if (toucher.Get<EnemyFSM>() && breaksByAliveEnemy) {
            // Calls Break directly, so a guard who smashes a prop raises no noise. With
            // `breaksByAliveEnemy` off, the guard falls through to the bones test and fails it,
            // being on the other layer.
            if (!movable && ShouldBreak(BreakSource::FromEnemyCollision)) Break(pos, impulse);
            return;
        }
    }
    // Neither `movable` nor ShouldBreak is consulted: a falling corpse smashes movable props too.
    if (toucher.layer() == LayerMask::NameToLayer("CharacterBones") && IsCorpseBody(*body))
        BreakWithNoise(pos, impulse);
}

void BreakableWall::Describe(Type<BreakableWall>& type) {
    type.Base<Breakable>();
    type.Field("power", &BreakableWall::power);
    type.Field("brokenParent", &BreakableWall::brokenParent);
    type.Field("clear", &BreakableWall::clear);
    type.Field("passableWhenBroken", &BreakableWall::passableWhenBroken);
}

void BreakableWall::OnCreate() {
    brokenParts = GatherShards(brokenParent.get());
}

bool BreakableWall::ShouldBreak(BreakSource source) {
    switch (source) {
        case BreakSource::FromExplosion:
            // The other sources are listed below, not left to a default, so that they answer no
            // while an unknown value still throws.
            return true;
        case BreakSource::FromShooting:
        case BreakSource::FromCorpseFalling:
        case BreakSource::FromCharacterCollision:
        case BreakSource::FromEnemyCollision:
        case BreakSource::FromSpeedyObjects:
            return false;
    }
    BadSource();
}

void BreakableWall::BreakVirtual(glm::vec3 pos, glm::vec3 impulse) {
    if (Transform* holder = brokenParent.get()) holder->object().SetActive(true);
    // A passable wall vanishes with its colliders; any other loses only the renderer of `clear`
    // and goes on blocking.
    if (passableWhenBroken)
        object().SetActive(false);
    else if (Transform* intact = clear.get())
        ShowRenderer(intact, false);
    // Lines the pieces up with the intact wall before they are thrown; hiding that wall does not
    // affect its transform.
    PlaceAt(brokenParent.get(), clear.get());
    ThrowShards(brokenParts, power, pos, impulse);
    // Walls share the props' timing: a random value of 0.5 gives 2 + 0.5 * 0.5 = 2.25 seconds
    // before the pieces sink.
    ScheduleShardCleanup(brokenParts, kPropSettle + kPropSettleSpread * Application::Get().random().Value());
}

}  // namespace tf
