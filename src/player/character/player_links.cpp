#include "player/character/player_links.h"

#include "enemies/fsm/enemy_collection.h"
#include "engine/scene/component.h"

namespace tf::player_links {

// Each call goes to its class as that class joins the game; until then it does nothing, as the
// game does in a scene that lacks the service.

void PlaySound(Sound, glm::vec3) {}

void OnGameplayStart(Component&, std::function<void()>) {}
void OnGameplayFinish(Component&, std::function<void()>) {}
void OnEnemyPreHit(Component& owner, std::function<void()> callback) {
    if (EnemyCollection* enemies = EnemyCollection::instance().get())
        enemies->AddPreHitListener(owner, [callback = std::move(callback)](EnemyFSM&) { callback(); });
}

bool GameStarted() {
    return false;
}
bool PlayerStarted() {
    return false;
}
void MarkPlayerStarted() {}
void HideMoveHint(bool) {}
bool IsShopLevel() {
    return false;
}
bool EndNodeActive() {
    return false;
}
bool WeaponAutoReload() {
    return false;
}
std::string RemoteSkinCosts() {
    return {};
}
int CurrencyBalance() {
    return 0;
}
void SeeThrough(SceneObject&) {}

void UpdateHealthBar(Component*, float, float) {}
void AppearHealthBar(Component*) {}
void FadeHealthBar(Component*) {}
void HideForever(Component*, bool) {}

}  // namespace tf::player_links
