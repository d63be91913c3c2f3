/*
 * Spins and blinks a key until something with a KeyOnCharacter enters its trigger. OnFrame turns
 * it, OnLateFrame drives its own blink material, and OnTriggerEnter hands the whole object to the
 * carrier instead of destroying it.
 */
#include "flow/world/key_pickup.h"

#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "flow/services/audio_manager.h"
#include "flow/world/key_on_character.h"
#include "flow/world/world_blink.h"

#include <glm/glm.hpp>

namespace tf {

void KeyPickup::Describe(Type<KeyPickup>& type) {
    type.Field("rotationSpeed", &KeyPickup::rotationSpeed);
    type.Field("pickupAnim", &KeyPickup::pickupAnim);
    type.Field("keyGlow", &KeyPickup::keyGlow);
    type.Field("mr", &KeyPickup::mr);
    type.Field("blinkMat", &KeyPickup::blinkMat);
}

void KeyPickup::OnCreate() {
    levelTime_ = Time::time();
}

void KeyPickup::OnStart() {
    // Starting from the placed heading keeps the key from jumping on its first frame.
    ang = transform().eulerAngles().y;
    if (ParticleSystem* glow = keyGlow.get()) glow->Play();
    // Without a renderer or a blink material ownBlink_ stays empty, and OnLateFrame does nothing.
    if (MeshRenderer* renderer = mr.get(); renderer && blinkMat)
        ownBlink_ = Ref<Material>(WithOwnSecondMaterial(*renderer, blinkMat.get()));
}

void KeyPickup::OnFrame() {
    // The heading is kept in ang rather than read back, since Euler angles taken from a rotation
    // may come back in another form.
    ang += Time::deltaTime() * rotationSpeed;
    glm::vec3 euler = transform().eulerAngles();
    euler.y = ang;
    transform().SetEulerAngles(euler);
}

void KeyPickup::OnLateFrame() {
    Material* blink = ownBlink_.get();
    if (!blink) return;
    blink->SetVector("_Position", glm::vec4(transform().position(), 0));
    blink->SetFloat("_Shift", 0);
    const float t = BlinkSteps(Time::time() - levelTime_, kSweepStep);
    // Eight steps of 0.33 s make one sweep about every 2.64 s.
    if (IsSweepStep(t, kSweepEvery)) blink->SetFloat("_Shift", BlinkFraction(t));
}

void KeyPickup::OnTriggerEnter(Collider& other) {
    KeyOnCharacter* carrier = other.object().Get<KeyOnCharacter>();
    if (!carrier) return;
    AudioManager::PlayAtPosition(AudioPack::AudioPlace::Key_Pickup, transform().position(), false);
    if (ParticleSystem* burst = pickupAnim.get()) {
        burst->Play();
        // The world scale is read before detaching; without a parent, the local scale has to carry
        // all of it.
        const glm::vec3 scale = burst->transform().lossyScale();
        burst->transform().SetParent(nullptr, true);
        burst->transform().SetLocalScale(scale);
    }
    // The glow would otherwise travel along with the carried key.
    if (ParticleSystem* glow = keyGlow.get()) glow->object().SetActive(false);
    carrier->TakeKey(object());
}

}  // namespace tf
