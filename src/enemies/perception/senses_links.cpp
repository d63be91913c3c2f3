/*
 * Answers the guards' questions about the agent and passes their hits, sounds and alarms on to the
 * services that carry them out. The functions keep no state: each call looks its service up again,
 * so a service that appears or goes during a level is noticed at the next call. Player lookups
 * test for the hub's instance before they use its static accessors.
 */
#include "enemies/perception/senses_links.h"

#include "enemies/perception/alert_enabler.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "flow/levels/level_manager.h"
#include "flow/services/audio_manager.h"
#include "flow/services/audio_pack.h"
#include "flow/services/remote_config_initter.h"
#include "flow/world/breakable.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"
#include "player/character/player_stats_handler.h"
#include "player/perks/player_perks_handler.h"

namespace tf::senses_links {

// Where a scene lacks the service a call goes to, it answers as the game does without it: no agent
// is seen or hurt, factors are 1 and no sound plays.

SceneObject* Agent() {
    if (!GameConnector::instance()) return nullptr;
    Character* player = GameConnector::Player();
    return player ? &player->object() : nullptr;
}
bool AgentActive() {
    if (!GameConnector::instance()) return false;
    Character* player = GameConnector::Player();
    return player && player->enabled();
}
// Without perks this answers true, whereas AgentDisguised answers false: an agent that has no
// perks component is an ordinary one in plain view.
bool AgentVisible() {
    PlayerPerksHandler* perks = GameConnector::instance() ? GameConnector::PlayerPerks() : nullptr;
    return !perks || perks->visible;
}
bool AgentDisguised() {
    PlayerPerksHandler* perks = GameConnector::instance() ? GameConnector::PlayerPerks() : nullptr;
    return perks && perks->Disguised;
}
Transform* AgentHitBone() {
    PlayerStatsHandler* stats = GameConnector::instance() ? GameConnector::PlayerStats() : nullptr;
    Rigidbody* bone = stats ? stats->hitBone.get() : nullptr;
    return bone ? &bone->transform() : nullptr;
}
glm::vec3 AgentVelocity() {
    Character* player = GameConnector::instance() ? GameConnector::Player() : nullptr;
    return player ? player->velocity : glm::vec3(0);
}
void HitAgent(float damage, glm::vec3 impulse) {
    PlayerStatsHandler* stats = GameConnector::instance() ? GameConnector::PlayerStats() : nullptr;
    if (stats) stats->GetHit(damage, impulse);
}

// The fallback of 1 leaves a damage value unchanged when it is multiplied in.
float EnemyDamage() {
    LevelManager* levels = LevelManager::instance().get();
    return levels ? levels->GetEnemyDamage() : 1;
}
float FireDelayCoeff() {
    return RemoteConfigInitter::enemyFireDelayCoeff();
}
float ReloadSpeedCoeff() {
    return RemoteConfigInitter::ememyReloadSpeedCoeff();
}
float HearWanderTimeCoeff() {
    return RemoteConfigInitter::enemyHearWanderTimeCoeff();
}
float HearAlertOthersTimeCoeff() {
    return RemoteConfigInitter::enemyHearAlertOthersTimeCoeff();
}
float EngageSpeedCoeff() {
    return RemoteConfigInitter::enemyEngageSpeedCoeff();
}

// The cast carries the number over unchanged, so the values of Sound must stay equal to those of
// AudioPack::AudioPlace. A factor of 1 leaves the emitter's volume as the manager set it.
void PlaySound(Sound sound, glm::vec3 position, float volumeCoefficient) {
    AudioEmitter* emitter = AudioManager::PlayAtPosition(static_cast<AudioPack::AudioPlace>(sound), position, false);
    if (emitter && volumeCoefficient != 1) emitter->SetVolumeCoefficient(volumeCoefficient);
}

// Returned as a plain Component, so that a gun can hand it back to Break without knowing the type.
// A breakable that refuses shots counts as none.
Component* ShotBreakable(Collider& collider) {
    Breakable* breakable = collider.object().Get<Breakable>();
    return breakable && breakable->ShouldBreak(BreakSource::FromShooting) ? breakable : nullptr;
}
// A component of another type is ignored.
void Break(Component& breakable, glm::vec3 point, glm::vec3 impulse) {
    if (auto* target = dynamic_cast<Breakable*>(&breakable)) target->Break(point, impulse);
}

void RaiseAlarm(glm::vec3 position) {
    if (AlertEnabler* alarm = AlertEnabler::instance().get()) alarm->Alert(position);
}

}  // namespace tf::senses_links
