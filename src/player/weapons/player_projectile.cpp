/*
 * Moves a projectile each frame and settles what its contacts do. The `target` reference picks the
 * mode: while it is live, OnFrame homes on it and strikes by distance; without it the projectile
 * follows `tarDir` and OnTriggerEnter handles enemies and walls. Both kinds of strike pass through
 * DestroyTarget, which applies the hit, tells the listeners and lets OnTargetHit choose between
 * moving along the chain, sticking, piercing and stopping. Launching clears the chain, so
 * SetTargets has to follow the launch.
 */
#include "player/weapons/player_projectile.h"

#include "enemies/damage/damageable2.h"
#include "enemies/damage/enemy_ragdoll.h"
#include "enemies/perception/noise_transmitter.h"
#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "flow/world/breakable.h"
#include "framework/dlog.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"

#include <stdexcept>
#include <string>

namespace tf {
namespace {

constexpr float kTurnShare = 0.7f;       // share of the way to the flight direction the model turns each frame
constexpr float kBoomLifetime = 1.5f;    // seconds an impact effect lasts
constexpr float kStuckLifetime = 5;      // seconds a projectile stuck in an enemy stays
constexpr float kHiddenLifetime = 0.1f;  // seconds before a projectile with nothing to hide goes
constexpr float kStickRay = 2;           // length of the ray that looks for a bone to stick into
constexpr float kWallRayBack = 2;        // how far behind itself the wall ray starts
constexpr float kWallRay = 2.5f;         // length of the wall ray
constexpr float kWallGap = 0.1f;         // how far before the wall a projectile stops
constexpr float kShotBreakPush = 3;      // push of a breakable broken in passing, times the direction

// The stored component is cast across to its targetable side. An empty reference gives a null
// pointer, which dynamic_cast passes on as null.
ITargetable* AsTargetable(const Ref<Component>& held) {
    return dynamic_cast<ITargetable*>(held.get());
}

// A vector too short to normalise becomes zero, so no division by a near-zero length can put NaN
// into positions or impulses.
glm::vec3 Unit(glm::vec3 v) {
    const float length = glm::length(v);
    return length > kEpsilon ? v / length : glm::vec3(0);
}

// The offset is applied in the model's own space before the look rotation. Without a usable
// direction the caller's fallback is returned, which lets a projectile keep its present rotation.
glm::quat Facing(glm::vec3 direction, glm::quat offset, glm::quat otherwise) {
    if (glm::length(direction) <= kEpsilon) return otherwise;
    return LookRotation(glm::normalize(direction)) * offset;
}

}  // namespace

// Each missing link, be it the receiver, its ragdoll or the hit bone, falls through to the point
// above the transform. The result follows a moving bone, so callers ask again each frame.
glm::vec3 AimPoint(ITargetable& target) {
    Component& component = *target.AsComponent();
    if (auto* receiver = dynamic_cast<Damageable2*>(&component))
        if (EnemyRagdoll* ragdoll = receiver->ownerRagdoll.get())
            if (Transform* bone = ragdoll->HitBone()) return bone->position();
    return component.transform().position() + glm::vec3(0, 1, 0);
}

void PlayerProjectile::Describe(Type<PlayerProjectile>& type) {
    type.Field("flightSpeed", &PlayerProjectile::flightSpeed);
    type.Field("depthInside", &PlayerProjectile::depthInside);
    type.Field("stayInWalls", &PlayerProjectile::stayInWalls);
    type.Field("launchLocAng", &PlayerProjectile::launchLocAng);
    type.Field("launchScaleIncrease", &PlayerProjectile::launchScaleIncrease);
    type.Field("visualMR", &PlayerProjectile::visualMR);
    type.Field("visualMRs", &PlayerProjectile::visualMRs);
    type.Field("enableOnLaunch", &PlayerProjectile::enableOnLaunch);
    type.Field("disableOnLaunch", &PlayerProjectile::disableOnLaunch);
    type.Field("outline", &PlayerProjectile::outline);
    type.Field("enemyBonesMask", &PlayerProjectile::enemyBonesMask);
    type.Field("wallBounceN", &PlayerProjectile::wallBounceN);
    type.Field("bouncesN", &PlayerProjectile::bouncesN);
    type.Field("bounceDistance", &PlayerProjectile::bounceDistance);
    type.Field("bulletLifetime", &PlayerProjectile::bulletLifetime);
    type.Field("boomEffect", &PlayerProjectile::boomEffect);
    type.Field("wallsMask", &PlayerProjectile::wallsMask);
    type.Field("piercingShot", &PlayerProjectile::piercingShot);
    type.Field("hitImpulse", &PlayerProjectile::hitImpulse);
    type.Field("hitDistance", &PlayerProjectile::hitDistance);
}

ITargetable* PlayerProjectile::Target() const {
    return AsTargetable(target);
}

void PlayerProjectile::LaunchAtEnemy(glm::vec3 myPos, ITargetable* tar, float newHitImpulse) {
    Launch(myPos, tar, glm::vec3(0), newHitImpulse);
}

void PlayerProjectile::LaunchAtDir(glm::vec3 myPos, glm::vec3 newTarDir, ITargetable* newAntitarget,
                                   float newHitImpulse) {
    // Set here and not in Launch, so LaunchAtEnemy leaves an earlier antitarget as it was.
    antitarget = newAntitarget ? newAntitarget->AsComponent() : nullptr;
    Launch(myPos, nullptr, newTarDir, newHitImpulse);
}

// Shared by both launches: a given `tar` means homing, and otherwise `newTarDir` steers. The stats
// set on the object stay as they are except for the impulse.
void PlayerProjectile::Launch(glm::vec3 myPos, ITargetable* tar, glm::vec3 newTarDir, float newHitImpulse) {
    SetEnabled(true);
    if (SceneObject* on = enableOnLaunch.get()) on->SetActive(true);
    if (SceneObject* off = disableOnLaunch.get()) off->SetActive(false);
    transform().SetParent(nullptr, true);
    transform().SetPosition(myPos);
    transform().SetLocalScale(transform().localScale() * launchScaleIncrease);
    hitImpulse = newHitImpulse;
    target = tar ? tar->AsComponent() : nullptr;
    targets.clear();
    tarDir = newTarDir;
    rot0 = Euler(launchLocAng);
    const glm::vec3 facing = tar ? AimPoint(*tar) - myPos : tarDir;
    // A zero facing keeps the previous lastDir, so that field stays a unit vector for OnFrame to
    // fall back on.
    if (glm::length(facing) > kEpsilon) lastDir = glm::normalize(facing);
    // The model snaps to its direction here, while later changes of direction are eased in by
    // OnFrame.
    transform().SetRotation(Facing(facing, rot0, transform().rotation()));
}

// Null entries are dropped, so the first usable one becomes the homing target. An empty result
// clears the target and leaves the flight to tarDir.
void PlayerProjectile::SetTargets(const std::vector<ITargetable*>& tars) {
    targets.clear();
    for (ITargetable* each : tars)
        if (each) targets.emplace_back(each->AsComponent());
    target = targets.empty() ? Ref<Component>() : targets.front();
}

// An int or a float is converted to the field's own type, so 2.7 given to wallBounceN stores 2.
// Any other alternative of the variant throws invalid_argument, and an unknown stat throws
// out_of_range.
void PlayerProjectile::ApplyModification(ProjectileModifyType modifyType, const ModifyData& data) {
    const auto number = [&data](auto& field) {
        using Field = std::decay_t<decltype(field)>;
        if (const int* whole = std::get_if<int>(&data)) return void(field = static_cast<Field>(*whole));
        if (const float* real = std::get_if<float>(&data)) return void(field = static_cast<Field>(*real));
        throw std::invalid_argument("a projectile stat takes a number");
    };
    switch (modifyType) {
        case ProjectileModifyType::FlightSpeed:
            return number(flightSpeed);
        case ProjectileModifyType::WallBounceN:
            return number(wallBounceN);
        case ProjectileModifyType::BouncesN:
            return number(bouncesN);
        case ProjectileModifyType::BounceDistance:
            return number(bounceDistance);
    }
    throw std::out_of_range("modifyType: " + std::to_string(static_cast<int>(modifyType)));
}

// Worked out from the present positions and not from lastDir. The result is zero when the
// projectile sits on its aim point or has no direction.
glm::vec3 PlayerProjectile::GetMovementDir() const {
    if (ITargetable* homing = Target()) return Unit(AimPoint(*homing) - transform().position());
    return Unit(tarDir);
}

void PlayerProjectile::OnFrame() {
    const float delta = Time::deltaTime();
    // A target that is gone leaves the projectile flying straight on the way it was going.
    if (target.WasSet() && !target) {
        // The lost target is still at the front of the chain, and AdvanceChain drops it before
        // looking for a live one.
        if (!AdvanceChain()) {
            target.Reset();
            targets.clear();
            // A homing launch leaves tarDir at zero, so without this copy the projectile would
            // stop in mid-air.
            tarDir = lastDir;
        }
    }
    ITargetable* homing = Target();
    // The time also runs down while homing, but it ends the flight only when there is no target.
    // With a lifetime of 2 seconds, a projectile that loses its last target after 3 seconds ends
    // in that same frame.
    bulletLifetime -= delta;
    if (bulletLifetime < 0 && !homing) {
        HideVisuals();
        SetEnabled(false);
        return;
    }
    glm::vec3 direction = homing ? AimPoint(*homing) - transform().position() : tarDir;
    const glm::quat toward = Facing(direction, rot0, transform().rotation());
    // Only the model is eased; the path below uses the exact direction. A model 90 degrees off is
    // 27 degrees off after one frame and about 8 after two.
    transform().SetRotation(glm::normalize(glm::slerp(transform().rotation(), toward, kTurnShare)));
    if (homing) {
        const float distance = glm::length(direction);
        // On top of the aim point there is no direction to compute, so the last one serves for the
        // impulse and the strike.
        direction = distance > kEpsilon ? direction / distance : lastDir;
        lastDir = direction;
        // The length of this frame's step is added so that a fast projectile strikes instead of
        // overshooting. At speed 30, a 0.02 second frame and hitDistance 0.3, it strikes from
        // closer than 0.9 units.
        if (distance < hitDistance + flightSpeed * delta) {
            // The effect is an object of its own with its own lifetime, so hiding or destroying
            // the projectile does not cut it short. Only homing strikes spawn it.
            if (Transform* effect = boomEffect.get()) {
                SceneObject& boom =
                    SceneObject::Instantiate(effect->object(), transform().position(), glm::quat(1, 0, 0, 0));
                boom.SetName("boomShake");
                for (ParticleSystem* particles : boom.GetAllInChildren<ParticleSystem>(true)) particles->Play(false);
                SceneObject::Destroy(boom, kBoomLifetime);
                boomEffect_Obj = boom;
            }
            DestroyTarget(direction, homing);
            DLog::Error({DLog::Level::Normal, this, "Weapons"}, "{} = DestroyTarget === ({}, {}, {})",
                        homing->AsComponent()->object().name(), direction.x, direction.y, direction.z);
            return;
        }
    }
    // In straight flight `direction` is tarDir as it stands, so its length scales the speed.
    // Callers have to pass a unit vector to get flightSpeed.
    transform().SetPosition(transform().position() + direction * flightSpeed * delta);
}

// A damage receiver is tried before a breakable, and a target that is neither takes no effect but
// is still reported. The receiver gets the reversed direction along with the forward impulse.
void PlayerProjectile::DestroyTarget(glm::vec3 hitDir, ITargetable* tar) {
    const glm::vec3 impulse = Unit(hitDir) * hitImpulse;
    if (tar) {
        Component* struck = tar->AsComponent();
        if (auto* receiver = dynamic_cast<Damageable2*>(struck))
            receiver->DoDamage(1, -hitDir, impulse);
        else if (auto* breakable = dynamic_cast<Breakable*>(struck))
            breakable->Break(transform().position(), impulse);
    }
    // Listeners run before OnTargetHit, so they still find the projectile where it struck, not yet
    // moved into a bone or hidden.
    onHit.Invoke(this, tar);
    OnTargetHit(hitDir);
}

// The front entry goes even if it is still alive, then dead entries are skipped: from A, a dead B
// and C, the target becomes C. When nothing is left, `target` ends up empty.
bool PlayerProjectile::AdvanceChain() {
    if (!targets.empty()) targets.erase(targets.begin());
    while (!targets.empty() && !targets.front()) targets.erase(targets.begin());
    target = targets.empty() ? Ref<Component>() : targets.front();
    return static_cast<bool>(target);
}

// The outcomes are tried in a fixed order: next target, stick, pierce, stop. A projectile that may
// stick but finds no bone goes on to the last two.
void PlayerProjectile::OnTargetHit(glm::vec3 hitDir) {
    const glm::vec3 along = Unit(hitDir);
    // With fewer than two entries there is nothing to move on to. If all the later entries are
    // dead, AdvanceChain fails and the strike is handled as the last one.
    if (targets.size() >= 2 && AdvanceChain()) return;
    targets.clear();
    if (stayInWalls) {
        RaycastHit hit;
        // Starting one unit back, the two-unit ray covers one unit on either side of the
        // projectile.
        const glm::vec3 from = transform().position() - along;
        if (Physics::Raycast(from, along, hit, kStickRay, enemyBonesMask.value) && !BelongsToPlayer(hit.transform())) {
            // The origin is set back from the hit point against the flight: flying along +z into a
            // bone at z = 5 with depthInside 0.3, it rests at 4.7.
            transform().SetPosition(hit.point - along * depthInside);
            // As a child of the bone, the projectile moves along with the ragdoll.
            transform().SetParent(&hit.transform(), true);
            if (SceneObject* glow = outline.get()) glow->SetActive(false);
            target.Reset();
            SetEnabled(false);
            SceneObject::Destroy(object(), kStuckLifetime);
            return;
        }
    }
    if (piercingShot) {
        // A homing shot needs a straight direction from here on, since clearing the target hands
        // the flight to tarDir. The component stays enabled.
        tarDir = along;
        target.Reset();
        return;
    }
    target.Reset();
    SetEnabled(false);
    if (SceneObject* glow = outline.get()) glow->SetActive(false);
    HideVisuals();
}

// A main visual takes precedence over the list. After renderers are switched off the object itself
// remains; it is destroyed here only when no renderer was found.
void PlayerProjectile::HideVisuals() {
    if (MeshRenderer* main = visualMR.get()) {
        main->SetEnabled(false);
        return;
    }
    bool hidden = false;
    for (const Ref<MeshRenderer>& each : visualMRs)
        if (MeshRenderer* renderer = each.get()) {
            renderer->SetEnabled(false);
            hidden = true;
        }
    if (!hidden) SceneObject::Destroy(object(), kHiddenLifetime);
}

// The walk starts at the parent, and the nearest ancestor on the character layer decides the
// answer. With no such ancestor or no player the answer is false.
bool PlayerProjectile::BelongsToPlayer(const Transform& struck) const {
    static const int characterLayer = Layers::NameToLayer("Character");
    Character* player = GameConnector::instance() ? GameConnector::Player() : nullptr;
    for (Transform* up = struck.parent(); up; up = up->parent())
        if (up->object().layer() == characterLayer) return player && &up->object() == &player->object();
    return false;
}

// The order of the checks matters: breakables give way even to a homing projectile, then homing
// ignores all other contacts, then enemies and characters are sorted out, and what remains counts
// as a wall.
void PlayerProjectile::OnTriggerEnter(Collider& other) {
    if (!enabled()) return;
    SceneObject& met = other.object();
    const glm::vec3 position = transform().position();
    if (Breakable* breakable = met.Get<Breakable>(); breakable && breakable->ShouldBreak(BreakSource::FromShooting)) {
        breakable->Break(position, tarDir * kShotBreakPush);
        NoiseTransmitter::RaiseNoise(position, nullptr);
        return;
    }
    // A homing projectile strikes by distance in OnFrame, so touching another enemy or a wall on
    // the way does nothing.
    if (target) return;
    if (Damageable2* receiver = met.Get<Damageable2>()) {
        if (receiver == antitarget.get()) return;
        // A disabled receiver is passed without a strike, and the return below keeps it from being
        // treated as a wall.
        if (receiver->enabled()) {
            DestroyTarget(tarDir, receiver);
            DLog::Log({DLog::Level::Normal, this, "Weapons"}, "KILL!");
        }
        return;
    }
    if (met.Get<Character>()) return;

    const glm::vec3 along = Unit(tarDir);
    RaycastHit hit;
    // The ray starts behind the projectile because it may already be inside the wall. At z = 10
    // flying along +z it covers 8 to 10.5, so a surface at 9.8 is found and the projectile is put
    // at 9.7.
    const bool found = Physics::Raycast(position - along * kWallRayBack, along, hit, kWallRay, wallsMask.value);
    if (found) transform().SetPosition(hit.point - along * kWallGap);
    if (wallBounceN >= 1) {
        // A bounce is spent only when the ray found a surface to reflect from; otherwise the
        // flight goes on unchanged.
        if (found) {
            --wallBounceN;
            const glm::vec2 d(tarDir.x, tarDir.z);
            const glm::vec2 n = glm::length(glm::vec2(hit.normal.x, hit.normal.z)) > kEpsilon
                                    ? glm::normalize(glm::vec2(hit.normal.x, hit.normal.z))
                                    : glm::vec2(0);
            // Mirrors the direction in the horizontal plane. With d = (0.6, 0.8) and n = (0, -1)
            // the dot product is -0.8 and the result is (0.6, -0.8). A floor or ceiling normal
            // gives a zero n, which leaves d as it was.
            const glm::vec2 reflected = d - 2 * glm::dot(d, n) * n;
            tarDir = glm::vec3(reflected.x, 0, reflected.y);
        }
        return;
    }
    if (piercingShot) return;
    if (SceneObject* glow = outline.get()) glow->SetActive(false);
    // One that stays in walls keeps its visuals and remains where the ray placed it.
    if (!stayInWalls) HideVisuals();
    SetEnabled(false);
    // Only a wall that ends the flight is reported, with no target; bounces and pierced walls
    // raise no event.
    onHit.Invoke(this, nullptr);
}

}  // namespace tf
