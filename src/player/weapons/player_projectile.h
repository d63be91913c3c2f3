#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "player/weapons/weapon_modify_types.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace tf {

class ITargetable;
class MeshRenderer;
class SceneObject;
class Transform;

/// The flying object of the agent's ranged weapons: a bullet, a thrown knife, a shard. Launched at
/// a target it homes on it and strikes it when close; launched along a direction it flies straight
/// and strikes what it touches. It may move on along a chain of targets, bounce off walls, pierce,
/// and stay stuck in what it struck. Each strike deals one point of damage and tells the launcher.
class PlayerProjectile : public Component {
public:
    static void Describe(Type<PlayerProjectile>& type);

    /// (this projectile, what it struck, or none for a wall)
    using HitEvent = Event<PlayerProjectile*, ITargetable*>;

    void LaunchAtEnemy(glm::vec3 myPos, ITargetable* tar, float newHitImpulse);
    /// Flies straight from `myPos` along the unit vector `newTarDir`, through `newAntitarget`.
    void LaunchAtDir(glm::vec3 myPos, glm::vec3 newTarDir, ITargetable* newAntitarget, float newHitImpulse);
    /// The chain of targets, the current one first.
    void SetTargets(const std::vector<ITargetable*>& tars);
    /// Overwrites one stat; a value of another kind than the stat's is refused with an error line.
    void ApplyModification(ProjectileModifyType modifyType, const ModifyData& data);
    /// The current flight direction, normalised.
    glm::vec3 GetMovementDir() const;

    int WallsMask() const { return wallsMask.value; }
    void SetWallsMask(int mask) { wallsMask.value = mask; }
    bool PiercingShot() const { return piercingShot; }
    void SetPiercingShot(bool value) { piercingShot = value; }
    int BouncesN() const { return bouncesN; }
    float BounceDistance() const { return bounceDistance; }
    float BulletLifetime() const { return bulletLifetime; }
    float FlightSpeed() const { return flightSpeed; }
    /// The current homing target; none for a straight flight.
    ITargetable* Target() const;

    float flightSpeed = 1;      // units per second
    float depthInside = 0.3f;   // how far a stuck projectile sinks into what it struck
    bool stayInWalls = true;    // stick into the struck enemy or wall instead of vanishing
    glm::vec3 launchLocAng{0};  // the model's Euler angles against the flight direction, degrees
    float launchScaleIncrease = 1.2f;
    Ref<MeshRenderer> visualMR;                // main visual
    std::vector<Ref<MeshRenderer>> visualMRs;  // used when there is no main visual
    Ref<SceneObject> enableOnLaunch;
    Ref<SceneObject> disableOnLaunch;
    Ref<SceneObject> outline;
    LayerMask enemyBonesMask;      // enemy ragdoll bones, to stick into
    int wallBounceN = 0;           // wall bounces left
    int bouncesN = 0;              // further targets to bounce to, read by the launching weapon
    float bounceDistance = 0;      // search radius of each bounce, read by the launching weapon
    float bulletLifetime = 10000;  // seconds of flight without a target
    Ref<Transform> boomEffect;     // impact effect template
    Ref<SceneObject> boomEffect_Obj;
    LayerMask wallsMask;        // set by the launcher
    bool piercingShot = false;  // set by the launcher
    HitEvent onHit;
    glm::vec3 tarDir{0};
    float hitImpulse = 10;
    float hitDistance = 0.3f;  // distance at which a homing projectile strikes
    glm::quat rot0{1, 0, 0, 0};

protected:
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void Launch(glm::vec3 myPos, ITargetable* tar, glm::vec3 newTarDir, float newHitImpulse);
    void DestroyTarget(glm::vec3 hitDir, ITargetable* tar);
    void OnTargetHit(glm::vec3 hitDir);
    /// Hides the visuals; a projectile with none to hide goes away shortly.
    void HideVisuals();
    /// Moves on to the next live target of the chain; false when none is left.
    bool AdvanceChain();
    bool BelongsToPlayer(const Transform& struck) const;

    Ref<Component> target;      // the homing target (an ITargetable)
    Ref<Component> antitarget;  // a damage receiver a straight flight passes through
    std::vector<Ref<Component>> targets;
    glm::vec3 lastDir{0, 0, 1};  // the last flight direction, for a target that vanishes mid-flight
};

/// Where a projectile flies at on `target`: an enemy's hit bone, else a point one unit above it.
glm::vec3 AimPoint(ITargetable& target);

}  // namespace tf
