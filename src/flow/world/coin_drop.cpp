/*
 * Takes a dropped coin from waiting or free flight to its collection. A waiting coin only measures
 * the distance to the player; once that is under collectRange it turns to flying, where OnFrame
 * counts dropTimer and later steers the coin in. The range test in OnFrame and the contact test in
 * OnTriggerEnter both end in Collect, which pays gold or opens the current door and then destroys
 * the coin.
 */
#include "flow/world/coin_drop.h"

#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particles.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "flow/services/audio_manager.h"
#include "flow/world/door_script.h"
#include "flow/world/world_access.h"

#include <glm/glm.hpp>

namespace tf {

void CoinDrop::Describe(Type<CoinDrop>& type) {
    type.Field("collectType", &CoinDrop::collectType);
    type.Field("dropType", &CoinDrop::dropType);
    type.Field("moneyAmount", &CoinDrop::moneyAmount);
    type.Field("rotationSpeed", &CoinDrop::rotationSpeed);
    type.Field("dropTime", &CoinDrop::dropTime);
    type.Field("acc", &CoinDrop::acc);
    type.Field("airFriction", &CoinDrop::airFriction);
    type.Field("fakeSpeed", &CoinDrop::fakeSpeed);
    type.Field("pickRange", &CoinDrop::pickRange);
    type.Field("collectRange", &CoinDrop::collectRange);
    type.Field("coinCollect", &CoinDrop::coinCollect);
    type.Action("Collect", &CoinDrop::Collect);
}

void CoinDrop::OnStart() {
    body_ = Ref<Rigidbody>(object().Get<Rigidbody>());
    collider_ = Ref<Collider>(object().Get<Collider>());
}

void CoinDrop::OnFrame() {
    transform().Rotate(glm::vec3(0, rotationSpeed * Time::deltaTime(), 0), Space::World);
    const std::optional<glm::vec3> player = world_access::PlayerPosition();
    if (!player) return;
    // A waiting coin does not advance dropTimer, so its free flight is counted from the moment the
    // player comes near.
    if (collectType == CollectType::collectable) {
        if (glm::length(*player - transform().position()) < collectRange) {
            collectType = CollectType::flying;
            if (Collider* collider = collider_.get()) collider->SetEnabled(true);
            if (Rigidbody* body = body_.get()) body->SetIsKinematic(false);
        }
        return;
    }
    dropTimer += Time::deltaTime();
    if (dropTimer <= dropTime) return;
    Rigidbody* body = body_.get();
    // With the default dropTime of 0.5 s, contact collects after 0.25 s, homing starts after 0.5
    // s, and collider and gravity go off after 0.6 s.
    if (dropTimer > kStopColliding * dropTime) {
        if (Collider* collider = collider_.get()) collider->SetEnabled(false);
        if (body) body->SetUseGravity(false);
    }
    const glm::vec3 v = transform().position() - (*player + glm::vec3(0, kAimHeight, 0));
    const float distance = glm::length(v);
    if (body) {
        glm::vec3 velocity = body->velocity();
        // v points from the aim point to the coin, hence the minus sign; the length test avoids
        // dividing by zero. With the defaults, a steady direction settles at (5.4 + 0.6) * 0.9 =
        // 5.4 units a second.
        if (distance > 1e-6f) velocity += -acc * (v / distance);
        body->SetVelocity(velocity * airFriction);
    }
    // This pull works even without a rigidbody. At a 0.02 s frame and fakeSpeed 2 it closes 4% of
    // the offset.
    transform().SetPosition(transform().position() - v * Time::deltaTime() * fakeSpeed);
    if (distance < pickRange) Collect();
}

void CoinDrop::OnTriggerEnter(Collider&) {
    if (dropTimer > kContactCollect * dropTime) Collect();
}

void CoinDrop::Collect() {
    // Range and contact can both reach for the coin in one frame, and the coin only goes at the
    // frame's end: it pays the first time only.
    if (collected_) return;
    collected_ = true;
    AudioManager::PlayAtPosition(AudioPack::AudioPlace::Money_Pickup, transform().position(), false);
    if (dropType == DropType::money) {
        world_access::AddGold(moneyAmount, kIncomePlace);
    } else if (DoorScript* door = DoorScript::instance().get()) {
        door->Open();
    }
    SceneObject::Destroy(object());
    // The burst is cut loose while the coin still exists, so that it can outlive it.
    if (ParticleSystem* burst = coinCollect.get()) {
        burst->Play();
        burst->transform().SetParent(nullptr, true);
        SceneObject::Destroy(burst->object(), kBurstLifetime);
    }
}

}  // namespace tf
