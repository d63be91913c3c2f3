/*
 * Runs a trap whose laser beams stop at whatever they meet and hurt the agent who crosses them.
 * The trap collects its child beams on start; once play has begun it advances its timers every
 * frame and its beams every second frame. A beam casts a ray, fits its model to the result and
 * hands back the collider, which the trap checks for an enabled character. The power and jam calls
 * only set flags and let UpdateActivation restart the ramp in activatedPercentage; while that ramp
 * runs, the beams grow or shrink and hurt nobody.
 */
#include "flow/devices/lasers_trap.h"

#include "enemies/perception/alert_enabler.h"
#include "enemies/perception/kills_manager.h"
#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "flow/levels/level_manager.h"
#include "flow/levels/level_start.h"
#include "framework/debugdraw/ddraw.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"
#include "player/character/player_stats_handler.h"

#include <algorithm>

namespace tf {

namespace {

Character* Agent() {
    return GameConnector::instance() ? GameConnector::Player() : nullptr;
}

bool PlayStarted() {
    LevelStart* start = LevelStart::instance().get();
    return start && start->gameStarted;
}

}  // namespace

void LaserElement::Describe(Type<LaserElement>& type) {
    type.Field("laserMaxLen", &LaserElement::laserMaxLen);
    type.Field("referenceLaserLength", &LaserElement::referenceLaserLength);
    // Required, since the length methods dereference it untested; the glow may be left empty.
    type.Field("laserTransform", &LaserElement::laserTransform).Required();
    type.Field("glow", &LaserElement::glow);
    type.Field("collisionMask", &LaserElement::collisionMask);
    type.Field("noCharacterCollision", &LaserElement::noCharacterCollision);
}

void LaserElement::Init() {
    SetLaserLength(kOffLength);
}

// World length is referenceLaserLength times the local and the parents' z-scale, so the local
// scale is solved from that. With a length of 7, a reference of 3.5 and parents scaled by 2, local
// z becomes 7 / 3.5 / 2 = 1.
void LaserElement::SetLaserLength(float len) {
    Transform& model = *laserTransform;
    glm::vec3 scale = model.localScale();
    // A zero scale would divide by zero here or below, so 1 stands in for it.
    const float localZ = scale.z != 0 ? scale.z : 1;
    const float worldZ = model.lossyScale().z;
    const float parentZ = worldZ != 0 ? worldZ / localZ : 1;
    scale.z = len / referenceLaserLength / parentZ;
    model.SetLocalScale(scale);
    if (SpriteRenderer* sprite = glow.get()) {
        if (Camera* camera = Camera::main()) {
            glm::vec3 euler = sprite->transform().localEulerAngles();
            euler.x = camera->transform().eulerAngles().x;
            sprite->transform().SetLocalEulerAngles(euler);
        }
    }
}

Collider* LaserElement::GetCollisionAndUpdateLength() {
    const Character* agent = Agent();
    // A disabled agent switches the ray to the other mask; with no agent at all the normal mask
    // applies.
    const int mask = agent && !agent->enabled() ? noCharacterCollision : collisionMask;
    RaycastHit hit;
    const glm::vec3 origin = transform().position();
    if (DDraw::Raycast(origin, transform().forward(), hit, laserMaxLen, mask)) {
        SetLaserLength(glm::distance(origin, hit.point));
        return hit.collider;
    }
    // Nothing in reach: the beam runs its whole length rather than collapsing to its origin.
    SetLaserLength(laserMaxLen);
    return nullptr;
}

// Multiplies the scale already on the model, so it must follow GetCollisionAndUpdateLength in the
// same pass: that call sets the full length anew, which keeps the factors from piling up. At 0.25,
// a 4-unit beam shows 1 unit while growing and 3 while shrinking.
void LaserElement::ApplyStateChanges(bool active, float activatedPercentage) {
    Transform& model = *laserTransform;
    glm::vec3 scale = model.localScale();
    scale.z *= active ? activatedPercentage : 1 - activatedPercentage;
    model.SetLocalScale(scale);
}

void LasersTrap::Describe(Type<LasersTrap>& type) {
    type.Field("damagePeriod", &LasersTrap::damagePeriod);
    type.Field("damageAmount", &LasersTrap::damageAmount);
    type.Field("hitImpulse", &LasersTrap::hitImpulse);
    type.Field("deactivatedWires", &LasersTrap::deactivatedWires);
    type.Field("activatedMat", &LasersTrap::activatedMat);
    type.Field("deactivatedMat", &LasersTrap::deactivatedMat);
    type.Field("activateTime", &LasersTrap::activateTime);
    type.Field("powered", &LasersTrap::powered);
    type.Field("jammed", &LasersTrap::jammed);
    type.Field("alerts", &LasersTrap::alerts);
    type.Field("damages", &LasersTrap::damages);
    type.Action("PowerOn", &LasersTrap::PowerOn);
    type.Action("PowerOff", &LasersTrap::PowerOff);
}

void LasersTrap::OnStart() {
    lasers.clear();
    for (LaserElement* laser : object().GetAllInChildren<LaserElement>()) {
        lasers.emplace_back(laser);
        laser->SetLaserLength(LaserElement::kOffLength);
    }
}

void LasersTrap::OnFrame() {
    if (!PlayStarted()) return;
    TimersUpdate(Time::deltaTime());
    if (Time::frameCount() % 2 == 0) UpdateLasers();
}

// The cool-downs run on below zero, and a negative value means ready; starting at 0, both are
// ready after the first frame of play that takes time. The ramp stops at 1.
void LasersTrap::TimersUpdate(float delta) {
    damagedTimer -= delta;
    alertedTimer -= delta;
    activatedPercentage = std::min(1.0f, activatedPercentage + delta / activateTime);
}

bool LasersTrap::ShouldCheck() const {
    return damagedTimer < 0 || alertedTimer < 0;
}

void LasersTrap::UpdateLasers() {
    bool active = true;
    if (!Working()) {
        // The shrinking is over, so the beams are set to their off length and no rays are cast. A
        // stopped trap leaves here before its ramp can reach 1, which keeps it out of the hit test
        // below.
        if (activatedPercentage > 0.999f) {
            for (const Ref<LaserElement>& laser : lasers)
                if (LaserElement* beam = laser.get()) beam->SetLaserLength(LaserElement::kOffLength);
            return;
        }
        active = false;
    }
    for (const Ref<LaserElement>& laser : lasers) {
        LaserElement* beam = laser.get();
        if (!beam) continue;
        Collider* hit = beam->GetCollisionAndUpdateLength();
        if (activatedPercentage < 1) {
            beam->ApplyStateChanges(active, activatedPercentage);
        } else if (ShouldCheck() && hit) {
            // Asked again for each beam, so once a hit has restarted both cool-downs, further
            // beams crossed in this pass do nothing.
            const Character* character = hit->object().Get<Character>();
            if (character && character->enabled()) CharacterCollision(beam->transform().forward() * hitImpulse);
        }
    }
}

// Damage and alarm have separate cool-downs, so one call may do either or both. Without a level
// manager the damage factor is 1.
void LasersTrap::CharacterCollision(glm::vec3 impulse) {
    Character* agent = Agent();
    if (damagedTimer < 0) {
        PlayerStatsHandler* stats = GameConnector::PlayerStats();
        LevelManager* levels = LevelManager::instance().get();
        if (stats) stats->GetHit(damageAmount * (levels ? levels->GetEnemyDamage() : 1), impulse);
        damagedTimer = damagePeriod;
    }
    if (alertedTimer < 0) {
        if (AlertEnabler* alarm = AlertEnabler::instance().get(); alarm && agent)
            alarm->Alert(agent->transform().position());
        KillsManager* kills = KillsManager::instance().get();
        // With no kills manager the timer is 0, which the next frame's update takes below zero, so
        // the alarm is ready again at once.
        alertedTimer = kills ? kills->alertTime : 0;
    }
}

void LasersTrap::UpdateActivation() {
    const bool working = Working();
    // The ramp restarts only when the combined state changes: jamming a trap that is already
    // powered off leaves Working() false and the beams as they are.
    if (working != prevActive) {
        activatedPercentage = 0;
        prevActive = working;
    }
    for (const Ref<MeshRenderer>& wire : deactivatedWires)
        if (MeshRenderer* renderer = wire.get())
            renderer->SetMaterial(working ? activatedMat.get() : deactivatedMat.get());
}

void LasersTrap::PowerOn() {
    powered = true;
    UpdateActivation();
}

void LasersTrap::PowerOff() {
    powered = false;
    UpdateActivation();
}

void LasersTrap::JamOn() {
    jammed = false;
    UpdateActivation();
}

void LasersTrap::JamOff() {
    jammed = true;
    UpdateActivation();
}

}  // namespace tf
