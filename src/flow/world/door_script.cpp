/*
 * Blinks the locks of a closed door and, once Open is called, throws them off and swings the leaf.
 * OnStart gives each lock its own blink material, and OnLateFrame drives these by the time since
 * the door was created. Open plays sound and effects at once and leaves the rest to BurstAndSwing,
 * run by a timer. Blink materials, renderers and bodies are matched by index, so the three lists
 * must keep the same order.
 */
#include "flow/world/door_script.h"

#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "flow/services/audio_manager.h"
#include "flow/world/world_blink.h"
#include "framework/timers/singleton_timer.h"

#include <glm/glm.hpp>

namespace tf {

void DoorScript::Describe(Type<DoorScript>& type) {
    type.Field("openDistance", &DoorScript::openDistance);
    type.Field("opensInside", &DoorScript::opensInside);
    type.Field("openTime", &DoorScript::openTime);
    type.Field("openDelay", &DoorScript::openDelay);
    type.Field("lockImpulse", &DoorScript::lockImpulse);
    type.Field("doorTransform", &DoorScript::doorTransform).Required();
    type.Field("doorCol", &DoorScript::doorCol).Required();
    type.Field("lockPhysics", &DoorScript::lockPhysics);
    type.Field("lockRenderers", &DoorScript::lockRenderers);
    type.Field("openEffect", &DoorScript::openEffect);
    type.Field("idleEffect", &DoorScript::idleEffect);
    type.Field("blingTime", &DoorScript::blingTime);
    type.Action("Open", &DoorScript::Open);
}

void DoorScript::OnCreate() {
    levelTime_ = Time::time();
}

void DoorScript::OnStart() {
    blinkMats.clear();
    for (const Ref<MeshRenderer>& ref : lockRenderers) {
        MeshRenderer* lock = ref.get();
        Material* own = lock ? WithOwnSecondMaterial(*lock, nullptr) : nullptr;
        // An entry is added even for a missing lock, so that index i still means the same lock in
        // lockRenderers.
        blinkMats.emplace_back(own);
    }
}

void DoorScript::OnLateFrame() {
    const float t = BlinkSteps(Time::time() - levelTime_, kSweepStep);
    const bool sweeping = IsSweepStep(t, kSweepEvery);
    const float count = static_cast<float>(blinkMats.size());
    for (std::size_t i = 0; i < blinkMats.size(); ++i) {
        Material* mat = blinkMats[i].get();
        MeshRenderer* lock = i < lockRenderers.size() ? lockRenderers[i].get() : nullptr;
        if (!mat || !lock) continue;
        mat->SetFloat("_Shift", 0);
        mat->SetVector("_Position", glm::vec4(lock->transform().position(), 0));
        // Taking off the index staggers the sweep from lock to lock: with 3 locks and a fraction
        // of 0.5 the shifts are 1.5, 0.5 and -0.5. Outside a sweep step the 0 set above stands.
        if (sweeping) mat->SetFloat("_Shift", BlinkFraction(t) * count - static_cast<float>(i));
    }
}

void DoorScript::Open() {
    if (opened_) return;
    AudioManager::PlayAtPosition(AudioPack::AudioPlace::Unlock_Door, transform().position(), false);
    if (ParticleSystem* effect = openEffect.get()) effect->Play();
    if (ParticleSystem* effect = idleEffect.get()) effect->Stop();
    // Set before the timer runs out, so a second call during the delay cannot start another burst.
    opened_ = true;
    SingletonTimer::AddTimer(kBurstDelay, Callback(this, &DoorScript::BurstAndSwing));
}

void DoorScript::BurstAndSwing() {
    glm::vec3 centre(0);
    int count = 0;
    for (const Ref<Rigidbody>& ref : lockPhysics)
        if (Rigidbody* body = ref.get()) {
            centre += body->transform().position();
            ++count;
        }
    // Only bodies that still exist count towards the centre, and with none the division is
    // skipped.
    if (count > 0) centre /= static_cast<float>(count);
    for (std::size_t i = 0; i < lockPhysics.size(); ++i) {
        Rigidbody* body = lockPhysics[i].get();
        if (!body) continue;
        body->SetIsKinematic(false);
        const glm::vec3 away = body->transform().position() - centre;
        const float length = glm::length(away);
        // Dividing by the length gives each lock the same added speed, whatever its distance from
        // the centre. A single lock lies on the centre itself, so it gets no push and is merely
        // released.
        if (length > 1e-5f) body->SetVelocity(body->velocity() + away / length * lockImpulse);
        if (i < lockRenderers.size())
            if (MeshRenderer* lock = lockRenderers[i].get(); lock && lock->materialCount() > 1)
                lock->SetSharedMaterials({lock->sharedMaterials().front()});
    }
    Transform* leaf = doorTransform.get();
    if (!leaf) return;
    TweenOptions options;
    options.ease = Ease::OutBack;
    options.delay = openDelay;
    // OutBack carries the leaf a little past its end angle and back. The door's collider is
    // switched off by the tween's start callback, not here.
    Tween::LocalRotate(*leaf, glm::vec3(0, opensInside ? 90.0f : -90.0f, 0), openTime, options).OnStart(*this, [this] {
        if (Collider* collider = doorCol.get()) collider->SetEnabled(false);
    });
}

}  // namespace tf
