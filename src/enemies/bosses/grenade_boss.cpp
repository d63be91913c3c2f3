/*
 * Flies a thrown grenade along an arc, then runs its fuse and its blast. `Launch` sets the path,
 * `OnFrame` follows it until it finishes, and `Land` drops the path, starts the fuse timer and
 * reveals the danger disc. `Explode` is reached from the timer or from the agent's touch in
 * flight, and it ends by destroying the grenade.
 */
#include "enemies/bosses/grenade_boss.h"

#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "flow/services/audio_manager.h"
#include "flow/world/breakable.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"
#include "player/character/player_stats_handler.h"
#include "ui/hud/ui_timer.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace tf {
namespace {

constexpr float kDiscGrowTime = 0.3f;  // seconds

// Coinciding points give a zero vector instead of the NaNs a division by zero length would bring.
glm::vec3 DirectionFromTo(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    return length > 0 ? d / length : glm::vec3(0);
}

}  // namespace

void GrenadeBoss::Describe(Type<GrenadeBoss>& type) {
    type.Base<Projectile>();
    type.Field("explosionVfx", &GrenadeBoss::explosionVfx);
    type.Field("explosionMask", &GrenadeBoss::explosionMask);
    type.Field("explosionRadius", &GrenadeBoss::explosionRadius);
    type.Field("pathHeightMod", &GrenadeBoss::pathHeightMod);
    type.Field("speed", &GrenadeBoss::speed);
    type.Field("timeToExplode", &GrenadeBoss::timeToExplode);
    type.Field("circleMaterial", &GrenadeBoss::circleMaterial);
    type.Field("uiTimerOffset", &GrenadeBoss::uiTimerOffset);
    type.Field("flyRotation", &GrenadeBoss::flyRotation);
    type.Field("fxUpOffset", &GrenadeBoss::fxUpOffset);
    type.Field("timerColor", &GrenadeBoss::timerColor);
}

// Places `n` points evenly on a circle and joins them as a fan from point 0, with no centre
// vertex. For `n` = 4 and radius 5 the points are (0,0,5), (5,0,0), (0,0,-5) and (-5,0,0), joined
// as triangles 0-1-2 and 0-2-3.
Mesh& GrenadeBoss::PolyMesh(float radius, int n, Object* owner) {
    Mesh& mesh = Mesh::Create("Circle", owner);
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<std::uint32_t> triangles;
    for (int i = 0; i < n; ++i) {
        const float a = static_cast<float>(i) * 2 * glm::pi<float>() / static_cast<float>(n);
        vertices.emplace_back(std::sin(a) * radius, 0, std::cos(a) * radius);
        normals.emplace_back(0, 0, -1);
    }
    // A fan has `n` - 2 triangles, so the 24-segment disc gets 22. Fewer than three points give
    // none.
    for (int i = 0; i + 2 < n; ++i) {
        triangles.push_back(0);
        triangles.push_back(static_cast<std::uint32_t>(i + 1));
        triangles.push_back(static_cast<std::uint32_t>(i + 2));
    }
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.SetTriangles(std::move(triangles));
    return mesh;
}

SceneObject* GrenadeBoss::Circle() const {
    return circleGO.get();
}

// The disc is built hidden and waits for the landing. Its mesh takes `explosionRadius` as it is
// now, so a later change to the radius would alter the blast but not the disc.
void GrenadeBoss::OnStart() {
    SceneObject& circle = SceneObject::Create("Circle", transform());
    circle.transform().SetLocalPosition(glm::vec3(0));
    circle.Add<MeshFilter>().SetSharedMesh(&PolyMesh(explosionRadius, kDiscSegments, &circle));
    MeshRenderer& renderer = circle.Add<MeshRenderer>();
    renderer.castShadows = false;
    renderer.receiveShadows = false;
    renderer.SetSharedMaterial(circleMaterial.get());
    circle.SetActive(false);
    circleGO = &circle;
}

void GrenadeBoss::Launch(ProjectileInfo info) {
    path.emplace(info.launchPoint, info.targetPosition, pathHeightMod);
}

void GrenadeBoss::OnFrame() {
    // The path exists only between launch and landing, so a grenade not yet thrown or already down
    // stays where it is.
    if (!path) return;
    transform().SetPosition(path->Tick(speed));
    // The spin is scaled by frame time: 360 degrees per second over a 0.02 s frame turns it by 7.2
    // degrees.
    transform().SetEulerAngles(transform().eulerAngles() + flyRotation * Time::deltaTime());
    if (path->Finished()) Land();
}

void GrenadeBoss::Land() {
    landed = true;
    // Without a path `OnFrame` returns early, which keeps the landing from repeating every frame
    // and starting more timers.
    path.reset();
    // The fuse has to exist before the countdown, which is handed this same timer to show.
    explodeTimer = SingletonTimer::AddTimer(timeToExplode, Callback(this, &GrenadeBoss::Explode));
    if (UITimer* countdown =
            UITimerManager::AddTimer(transform().position() + glm::vec3(0, uiTimerOffset, 0), explodeTimer))
        countdown->SetupVisual(false, true, false, timerColor);
    if (SceneObject* circle = circleGO.get()) {
        circle->SetActive(true);
        Transform& disc = circle->transform();
        // Grows from nothing to scale 1, not to the radius, because the mesh already has the
        // blast's size built in.
        disc.SetLocalScale(glm::vec3(0));
        TweenOptions grow;
        grow.ease = Ease::OutQuart;
        Tween::Scale(disc, 1.0f, kDiscGrowTime, grow);
        // The disc is a child of the grenade and has turned with its spin, so its world rotation
        // is reset to lie flat.
        disc.SetRotation(glm::quat(1, 0, 0, 0));
    }
}

void GrenadeBoss::OnTriggerEnter(Collider& other) {
    // Once landed, touching the grenade does nothing and the fuse alone decides.
    if (landed) return;
    Character* player = GameConnector::Player();
    if (player && &other.object() == &player->object()) Explode();
}

void GrenadeBoss::Explode() {
    // The touch and the timer both lead here, so the flag keeps one grenade from dealing its
    // damage twice.
    if (exploded) return;
    exploded = true;
    // There is no timer yet when the grenade goes off in flight; otherwise it is switched off
    // here.
    if (explodeTimer) explodeTimer->enabled = false;
    const glm::vec3 at = transform().position();
    if (const ParticleSystem* vfx = explosionVfx.get()) {
        const glm::vec3 fxAt = landed ? at + glm::vec3(0, fxUpOffset, 0) : at;
        SceneObject& made = SceneObject::Instantiate(vfx->object(), fxAt, glm::quat(1, 0, 0, 0));
        if (ParticleSystem* effect = made.Get<ParticleSystem>()) effect->Play();
    }
    AudioManager::PlayAtPosition(AudioPack::AudioPlace::ExplosionGrenadeBoss, at, false);
    // The mask limits only what can break; the agent is handled separately below.
    for (Collider* collider : Physics::OverlapSphere(at, explosionRadius, explosionMask)) {
        Breakable* breakable = collider->object().Get<Breakable>();
        if (breakable && breakable->ShouldBreak(BreakSource::FromExplosion))
            breakable->Break(at, DirectionFromTo(at, breakable->transform().position()));
    }
    // The blast reaches the agent through walls and whatever its layer.
    if (Character* player = GameConnector::Player()) {
        const glm::vec3 agentAt = player->transform().position();
        // Damage does not fall off with distance: with a radius of 5, an agent at 4.9 takes all of
        // it and one at exactly 5 takes none.
        if (glm::distance(at, agentAt) < explosionRadius)
            if (PlayerStatsHandler* stats = GameConnector::PlayerStats())
                stats->GetHit(damage, DirectionFromTo(at, agentAt));
    }
    SceneObject::Destroy(object());
}

}  // namespace tf
