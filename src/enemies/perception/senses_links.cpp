#include "enemies/perception/senses_links.h"

namespace tf::senses_links {

// Each call goes to its class as that class joins the game; until then it answers as the game
// does in a scene that lacks the service.

SceneObject* Agent() {
    return nullptr;
}
bool AgentActive() {
    return false;
}
bool AgentVisible() {
    return true;
}
bool AgentDisguised() {
    return false;
}
Transform* AgentHitBone() {
    return nullptr;
}
glm::vec3 AgentVelocity() {
    return glm::vec3(0);
}
void HitAgent(float, glm::vec3) {}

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
