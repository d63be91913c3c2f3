#pragma once

#include <glm/glm.hpp>

namespace tf {

class Collider;
class Component;
class SceneObject;
class Transform;

/// The senses' calls into the player, the level flow, the sounds and the world, gathered in one
/// place so that the vision, hearing and gun headers need none of theirs.
namespace senses_links {

/// Sound slots that the guards play, by their numbers in the sound table.
enum class Sound { EnemySpot = 6, ShootShotgun = 16, ShootEnemy = 19, BossShotgun = 42 };

/// The agent's object, or none when the level has no agent hub.
SceneObject* Agent();
/// Whether the agent's character component is enabled: only then can it be seen.
bool AgentActive();
/// Out of hiding, so that a calm guard can see it.
bool AgentVisible();
bool AgentDisguised();
/// The bone that the guards' aim solvers point at, or none.
Transform* AgentHitBone();
/// The agent's planned ground velocity: x the world x speed, y the world z speed.
glm::vec3 AgentVelocity();
/// A direct hit on the agent with a push.
void HitAgent(float damage, glm::vec3 impulse);

/// The pack's factor on every enemy's damage, read at the moment of a shot.
float EnemyDamage();
/// The remote factors on the guards' fire delay, reload, investigation, corpse watch and walking speed.
float FireDelayCoeff();
float ReloadSpeedCoeff();
float HearWanderTimeCoeff();
float HearAlertOthersTimeCoeff();
float EngageSpeedCoeff();

/// Plays `sound` once at `position`; with a volume factor when the sound manager gave an emitter.
void PlaySound(Sound sound, glm::vec3 position, float volumeCoefficient = 1);

/// What `collider` carries that a shot breaks, or none.
Component* ShotBreakable(Collider& collider);
void Break(Component& breakable, glm::vec3 point, glm::vec3 impulse);

/// Sounds the level's alarm from `position`; nothing in a level without one.
void RaiseAlarm(glm::vec3 position);

}  // namespace senses_links
}  // namespace tf
