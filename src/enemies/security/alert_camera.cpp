/*
 * Sweeps a circle of sight over the floor and raises the alarm when the agent stays in it too
 * long. Each frame first tests the circle, then either counts up towards the alarm or moves the
 * spot and blinks the camera, and last turns the camera to the spot. The circle's own transform is
 * the shared state: MoveSpot writes it, isPlayerInside measures from it and Aim follows it.
 * Switching the power off stops all of this at once.
 */
#include "enemies/security/alert_camera.h"

#include "enemies/fsm/enemy_collection.h"
#include "enemies/fsm/enemy_fsm.h"
#include "enemies/fsm/johnny_fsm.h"
#include "enemies/perception/alert_enabler.h"
#include "enemies/perception/senses_links.h"
#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "flow/services/audio_manager.h"
#include "flow/services/audio_pack.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace tf {
namespace {

constexpr float kDegrees = 57.29578f;

glm::vec2 Flat(glm::vec3 v) {
    return {v.x, v.z};
}

}  // namespace

void AlertCamera::Describe(Type<AlertCamera>& type) {
    type.Field("movePattern", &AlertCamera::movePattern);
    type.Field("moveSpeed", &AlertCamera::moveSpeed);
    type.Field("arcAngle", &AlertCamera::arcAngle);
    type.Field("arcPeriod", &AlertCamera::arcPeriod);
    type.Field("R", &AlertCamera::R);
    type.Field("alertRadius", &AlertCamera::alertRadius);
    type.Field("alertDelay", &AlertCamera::alertDelay);
    type.Field("agroColor", &AlertCamera::agroColor);
    type.Field("oneTimer", &AlertCamera::oneTimer);
    type.Field("cameraObject", &AlertCamera::cameraObject);
    type.Field("pointsParent", &AlertCamera::pointsParent);
    type.Field("visionCircle", &AlertCamera::visionCircle).Required();
    type.Field("cameraMesh", &AlertCamera::cameraMesh);
    type.Field("emptyMat", &AlertCamera::emptyMat);
    type.Field("glow", &AlertCamera::glow);
    type.Field("R_reference", &AlertCamera::R_reference);
    type.Field("camPingTime", &AlertCamera::camPingTime);
}

void AlertCamera::OnStart() {
    // Kept before any blinking, since SwitchPing later replaces the body's material and needs this
    // one to light it again.
    if (MeshRenderer* body = cameraMesh.get()) camMat = body->sharedMaterial();
    if (SpriteRenderer* circle = visionCircle.get()) {
        // Where the circle stands in the scene sets the sweep: its flat distance, its height and
        // the middle of the arc. An offset of 3 in x and 4 in z gives a distance of 5 and an angle
        // of about 53 degrees.
        const glm::vec3 d = circle->transform().position() - transform().position();
        dist0 = glm::length(Flat(d));
        circleY0 = circle->transform().position().y;
        arc0 = std::atan2(d.z, d.x) * kDegrees;
    }
    ApplyLook();
}

// Scales the circle so that its picture matches the radius that isPlayerInside tests: R of 3 with
// an R_reference of 2 gives a scale of 1.5. A reference of zero leaves the scale alone.
void AlertCamera::ApplyLook() {
    if (SpriteRenderer* circle = visionCircle.get())
        if (R_reference > 0) circle->transform().SetLocalScale(glm::vec3(R / R_reference));
    Aim();
}

// Height is ignored, so an agent on a ledge above the circle counts as inside. A hidden or
// disguised agent never does.
bool AlertCamera::isPlayerInside() const {
    SceneObject* agent = senses_links::Agent();
    SpriteRenderer* circle = visionCircle.get();
    if (!agent || !circle || !senses_links::AgentVisible() || senses_links::AgentDisguised()) return false;
    return glm::length(Flat(agent->transform().position() - circle->transform().position())) < R;
}

void AlertCamera::OnFrame() {
    if (!active) return;
    const float dt = Time::deltaTime();
    const bool inside = isPlayerInside();
    // Colour, sound and the lit look change only on the frame the agent enters or leaves. Clearing
    // `alerted` on entry allows one alarm for each stay.
    if (inside != aggroed) {
        SpriteRenderer* circle = visionCircle.get();
        if (inside) {
            SwitchPing(true);
            if (circle) circle->color = agroColor;
            alerted = false;
            if (SceneObject* agent = senses_links::Agent())
                AudioManager::PlayAtPosition(AudioPack::AudioPlace::Projector_On, agent->transform().position(), false);
        } else if (circle) {
            circle->color = Color::kWhite;
        }
    }
    aggroed = inside;
    if (inside) {
        alertTimer += dt;
        if (!alerted && alertTimer > alertDelay) AlertEnemies();
    } else {
        // The count drains twice as fast as it fills and is not cleared at once: after 1 second
        // inside, 0.2 seconds outside leave 0.6, so an agent who soon steps back in sets off the
        // alarm sooner.
        alertTimer = std::max(alertTimer - 2 * dt, 0.0f);
        // The spot moves only while the agent is outside, so the circle stands still once it has
        // caught someone.
        MoveSpot(dt);
        PingUpdate(dt);
    }
    Aim();
}

// Enemies within alertRadius of the camera itself, not of the circle, are told the agent's place
// directly if they are JohnnyFSM guards. The level's alarm then gets the same list to leave out,
// so that nobody near is alerted twice.
void AlertCamera::AlertEnemies() {
    SceneObject* agent = senses_links::Agent();
    const glm::vec3 at = agent ? agent->transform().position() : glm::vec3(0);
    std::vector<EnemyFSM*> near;
    if (EnemyCollection* registry = EnemyCollection::instance().get())
        near = registry->GetEnemies(transform().position(), alertRadius, false, true);
    alertedEnemies.assign(near.begin(), near.end());
    for (EnemyFSM* enemy : near)
        if (auto* guard = dynamic_cast<JohnnyFSM*>(enemy)) guard->HearGuranteed(at);
    if (AlertEnabler* alarm = AlertEnabler::instance().get()) alarm->AlertEveryoneExcept(near);
    alerted = true;
}

void AlertCamera::MoveSpot(float dt) {
    SpriteRenderer* circle = visionCircle.get();
    if (!circle) return;
    Transform& spot = circle->transform();
    if (movePattern == MovePattern::Arc) {
        t += dt;
        // One swing from end to end takes arcPeriod, and there and back takes twice that. With an
        // arcAngle of 90 and an arcPeriod of 4, the spot is 45 degrees to one side at 2 seconds,
        // in the middle at 4, 45 to the other side at 6 and in the middle again at 8.
        const float angle = (arc0 + std::sin(t * glm::two_pi<float>() / arcPeriod * 0.5f) * arcAngle * 0.5f) / kDegrees;
        glm::vec3 at = transform().position() + glm::vec3(std::cos(angle), 0, std::sin(angle)) * dist0;
        at.y = circleY0;
        spot.SetPosition(at);
        return;
    }
    Transform* points = pointsParent.get();
    // A patrol needs two points; with fewer, the turn at the end would pick a child that does not
    // exist.
    if (!points || points->childCount() < 2) return;
    const int count = static_cast<int>(points->childCount());
    targetN = std::clamp(targetN, 0, count - 1);
    glm::vec3 d = points->GetChild(static_cast<std::size_t>(targetN)).position() - spot.position();
    d.y = 0;
    const float length = glm::length(d);
    // Within two steps of the point counts as reached, so that the spot does not jump past it and
    // back. At a speed of 2 and a frame of 0.02 seconds that is 0.08 units. Such a frame only
    // picks the next point; the spot moves again on the following one.
    if (length < moveSpeed * dt * 2) {
        const bool cycled = movePattern == MovePattern::PointsCycled;
        // Three points give 0, 1, 2, 1, 0, 1 when the spot goes back and forth, and 0, 1, 2, 0
        // when it cycles. The end point is not aimed at twice in a row.
        if (reversed) {
            if (--targetN < 0) {
                if (cycled) {
                    targetN = count - 1;
                } else {
                    targetN = 1;
                    reversed = false;
                }
            }
        } else if (++targetN >= count) {
            if (cycled) {
                targetN = 0;
            } else {
                targetN = count - 2;
                reversed = true;
            }
        }
        return;
    }
    glm::vec3 at = spot.position() + d / length * moveSpeed * dt;
    // Points may lie at other heights; the circle keeps the one it started with.
    at.y = circleY0;
    spot.SetPosition(at);
}

void AlertCamera::PingUpdate(float dt) {
    camPingTimer += dt;
    // An odd count means lit. The lit phase lasts camPingTime and the dark one kPingOffShare times
    // that, and the timer restarts only when the look changes.
    const bool lit = nPing % 2 == 1;
    if (lit && camPingTimer > camPingTime) {
        SwitchPing(false);
    } else if (!lit && camPingTimer > kPingOffShare * camPingTime) {
        SwitchPing(true);
    } else {
        return;
    }
    camPingTimer = 0;
    ++nPing;
}

void AlertCamera::SwitchPing(bool on) {
    MeshRenderer* body = cameraMesh.get();
    if (!body) return;
    Material* material = on ? camMat.get() : emptyMat.get();
    if (!material) return;
    // Only the first slot is swapped and the whole list is set again, so the body's other
    // materials stay.
    std::vector<Material*> materials = body->sharedMaterials();
    if (materials.empty())
        materials.push_back(material);
    else
        materials[0] = material;
    body->SetSharedMaterials(materials);
}

void AlertCamera::Aim() {
    SpriteRenderer* circle = visionCircle.get();
    if (!circle) return;
    Transform& spot = circle->transform();
    Transform* model = cameraObject.get();
    // Measured from the model when there is one, since it may sit apart from this object; the
    // sight line then starts at the model.
    const glm::vec3 d = spot.position() - (model ? model->position() : transform().position());
    glm::vec3 euler = spot.eulerAngles();
    euler.y = -90 - std::atan2(d.z, d.x) * kDegrees;
    spot.SetEulerAngles(euler);
    // A spot almost on top of the model gives no direction, and normalizing a zero vector would
    // yield invalid numbers.
    if (model && glm::length(d) > 1e-5f) model->SetRotation(LookRotation(glm::normalize(d)));
}

// The sweep's place and the alarm count are left as they are, so PowerOn carries on from there.
void AlertCamera::PowerOff() {
    if (!active) return;
    active = false;
    if (SpriteRenderer* circle = visionCircle.get()) circle->object().SetActive(false);
    if (SceneObject* light = glow.get()) light->SetActive(false);
}

void AlertCamera::PowerOn() {
    if (active) return;
    active = true;
    if (SpriteRenderer* circle = visionCircle.get()) circle->object().SetActive(true);
    if (SceneObject* light = glow.get()) light->SetActive(true);
}

}  // namespace tf
