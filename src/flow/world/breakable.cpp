/*
 * Holds what the kinds of breakable share. Break guards against repeats, plays the sound and calls
 * the kind's BreakVirtual, which throws the shards collected earlier by GatherShards and passes
 * the same list to ScheduleShardCleanup. The contact helpers turn a collision into the point and
 * direction that Break takes.
 */
#include "flow/world/breakable.h"

#include "enemies/fsm/enemy_fsm.h"
#include "engine/core/codec.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "flow/services/audio_manager.h"
#include "framework/timers/singleton_timer.h"
#include "player/character/character.h"

#include <stdexcept>

namespace tf {

void Breakable::Describe(Type<Breakable>& type) {
    type.Field("audioPlace", &Breakable::audioPlace);
    type.Field("broken", &Breakable::broken);
}

void Breakable::Break(glm::vec3 pos, glm::vec3 impulse) {
    if (broken) return;
    // Set before BreakVirtual, so that a break triggered again from inside the shattering returns
    // at the test above.
    broken = true;
    if (audioPlace != AudioPack::AudioPlace::None)
        AudioManager::PlayAtPosition(audioPlace, transform().position(), false);
    BreakVirtual(pos, impulse);
}

namespace {

// Active within the holder: the object and each parent up to (not including) the holder.
bool ActiveUnder(const SceneObject& object, const SceneObject& holder) {
    // Stops short of the holder, whose own state is left out: with the holder off, a shard that is
    // on still counts, while one below a switched-off parent does not.
    for (const SceneObject* at = &object; at && at != &holder; at = at->parentObject())
        if (!at->activeSelf()) return false;
    return true;
}

}  // namespace

std::vector<Ref<Rigidbody>> Breakable::GatherShards(const Transform* holder) {
    std::vector<Ref<Rigidbody>> shards;
    if (!holder) return shards;
    // The search includes inactive objects because the holder is usually still off; ActiveUnder
    // then drops the pieces switched off on their own.
    for (Rigidbody* body : holder->object().GetAllInChildren<Rigidbody>(true))
        if (ActiveUnder(body->object(), holder->object())) shards.emplace_back(body);
    return shards;
}

void Breakable::ScheduleShardCleanup(std::vector<Ref<Rigidbody>>& shards, float settleDelay) {
    // Both timers keep this pointer, so the list must live as long as the object. The kinds pass a
    // member vector; a local one would dangle.
    std::vector<Ref<Rigidbody>>* list = &shards;
    SingletonTimer::AddTimer(kShardsLayerDelay, Callback(*this, [list] {
                                 const int layer = LayerMask::NameToLayer(kShardsLayer);
                                 // Without such a layer the shards stay on the one they have.
                                 if (layer < 0) return;
                                 for (const Ref<Rigidbody>& shard : *list)
                                     if (Rigidbody* body = shard.get()) body->object().SetLayer(layer);
                             }));
    SingletonTimer::AddTimer(settleDelay, Callback(*this, [list] {
                                 for (const Ref<Rigidbody>& shard : *list) {
                                     Rigidbody* body = shard.get();
                                     // A shard destroyed in the meantime leaves an empty reference
                                     // and is skipped.
                                     if (!body) continue;
                                     // Triggers no longer rest on anything, so the pieces sink
                                     // through the floor. With a `settleDelay` of 3.4 they change
                                     // layer at 1 s, start to sink at 3.4 s and are gone at 6.4 s.
                                     for (Collider* collider : body->object().GetAll<Collider>())
                                         collider->SetIsTrigger(true);
                                     SceneObject::Destroy(body->object(), kShardsFadeTime);
                                 }
                                 list->clear();
                             }));
}

bool Breakable::IsCorpseBody(const Rigidbody& body) {
    // A Character above the body decides alone; the enemy is looked for only when there is none.
    if (const Character* character = body.object().GetInParent<Character>()) return !character->enabled();
    if (const EnemyFSM* enemy = body.object().GetInParent<EnemyFSM>()) return !enemy->enabled();
    return false;
}

glm::vec3 Breakable::ContactPoint(const Collision& collision) {
    // A collision without contacts falls back to the position of its transform.
    return collision.contactCount() > 0 ? collision.GetContact(0).point : collision.transform().position();
}

glm::vec3 Breakable::ContactImpulse(const Collision& collision) {
    // Only the direction survives: an impulse of (0, 0, -4) gives (0, 0, 1), so a harder hit
    // throws no farther. A length near zero gives the zero vector instead of a division by zero.
    const float length = glm::length(collision.impulse);
    return length > 1e-5f ? -collision.impulse / length : glm::vec3(0);
}

void Breakable::BadSource() {
    throw std::out_of_range("source");
}

}  // namespace tf
