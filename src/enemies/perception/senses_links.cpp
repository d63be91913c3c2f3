#include "enemies/perception/senses_links.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"
#include "player/character/player_stats_handler.h"
#include "player/perks/player_perks_handler.h"

namespace tf::senses_links {

// Each call goes to its class as that class joins the game; until then it answers as the game
// does in a scene that lacks the service.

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

float EnemyDamage() {
    return 1;
}
float FireDelayCoeff() {
    return 1;
}
float ReloadSpeedCoeff() {
    return 1;
}
float HearWanderTimeCoeff() {
    return 1;
}
float HearAlertOthersTimeCoeff() {
    return 1;
}
float EngageSpeedCoeff() {
    return 1;
}

void PlaySound(Sound, glm::vec3, float) {}

Component* ShotBreakable(Collider&) {
    return nullptr;
}
void Break(Component&, glm::vec3, glm::vec3) {}

void RaiseAlarm(glm::vec3) {}

}  // namespace tf::senses_links
