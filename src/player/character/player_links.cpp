/*
 * Forwards the player's requests to the level, sound, enemy, HUD and configuration code as plain
 * functions. They hold no state, and a scene service is looked up at the time of the call, so one
 * that appears later is found by the next call. Where a service is missing, the yes-or-no
 * questions about the scene answer false and the balance is 0.
 */
#include "player/character/player_links.h"

#include "economy/currency/ui_currency_node2.h"
#include "enemies/fsm/enemy_collection.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "flow/levels/level_end.h"
#include "flow/levels/level_manager.h"
#include "flow/levels/level_start.h"
#include "flow/services/audio_manager.h"
#include "flow/services/remote_config_initter.h"
#include "flow/world/see_through_object.h"
#include "ui/hud/health_bar_ui.h"
#include "ui/hud/overhead_text.h"
#include "ui/hud/ui_connector.h"
#include "ui/hud/ui_end_node.h"
#include "ui/hud/ui_game_menu.h"

namespace tf::player_links {

// Each call does nothing in a scene that lacks the service it goes to.

void PlaySound(Sound sound, glm::vec3 position) {
    // A sound without a case below goes out as None, so a new Sound value needs its own case.
    AudioPack::AudioPlace place = AudioPack::AudioPlace::None;
    switch (sound) {
        case Sound::Run:
            place = AudioPack::AudioPlace::Run;
            break;
        case Sound::Steps:
            place = AudioPack::AudioPlace::Steps;
            break;
        case Sound::PlayerHit:
            place = AudioPack::AudioPlace::Player_Hit;
            break;
        case Sound::PlayerDeath:
            place = AudioPack::AudioPlace::Player_Death;
            break;
    }
    AudioManager::PlayAtPosition(place, position, false);
}

void OnGameplayStart(Component& owner, std::function<void()> callback) {
    // Without a LevelStart the callback is dropped, not queued, so the call has to come after that
    // object exists.
    if (LevelStart* start = LevelStart::instance().get()) start->AddGameplayStartListener(owner, std::move(callback));
}

void OnGameplayFinish(Component& owner, std::function<void()> callback) {
    if (LevelEnd* end = LevelEnd::instance().get()) end->AddGameplayFinishListener(owner, std::move(callback));
}

void OnEnemyPreHit(Component& owner, std::function<void()> callback) {
    // The registry passes the enemy along; the wrapper drops it, which keeps the enemy type out of
    // the callback's signature.
    if (EnemyCollection* enemies = EnemyCollection::instance().get())
        enemies->AddPreHitListener(owner, [callback = std::move(callback)](EnemyFSM&) { callback(); });
}

bool GameStarted() {
    LevelStart* start = LevelStart::instance().get();
    // Callers cannot tell a level that has not started from a scene without a LevelStart.
    return start && start->gameStarted;
}

bool PlayerStarted() {
    LevelStart* start = LevelStart::instance().get();
    return start && start->PlayerStarted;
}

void MarkPlayerStarted() {
    // Only sets the flag; no event is raised here for anyone waiting on it.
    if (LevelStart* start = LevelStart::instance().get()) start->PlayerStarted = true;
}

void HideMoveHint(bool holding) {
    if (!UIConnector::instance()) return;
    // The old value is kept in the test, so letting go later does not bring the hint back.
    if (UIGameMenu* menu = UIConnector::GetGameMenu()) menu->hideTutor = menu->hideTutor || holding;
}

bool IsShopLevel() {
    LevelManager* levels = LevelManager::instance().get();
    return levels && levels->IsShop();
}

bool EndNodeActive() {
    if (!UIConnector::instance()) return false;
    UIEndNode* end = UIConnector::GetEndNode();
    // A marker switched on under an inactive parent does not count as showing.
    return end && end->object().activeInHierarchy();
}

bool WeaponAutoReload() {
    return RemoteConfigInitter::WeaponAutoReload();
}

std::string RemoteSkinCosts() {
    return RemoteConfigInitter::skinCosts();
}

int CurrencyBalance() {
    // The widget is searched for on each call and not kept, so frequent callers repeat the search.
    UICurrencyNode2* widget = Search::FindObjectOfType<UICurrencyNode2>();
    return widget ? widget->GetCurrency() : 0;
}

void SeeThrough(SceneObject& wall) {
    // Passes true only; switching the wall back is not done through this function.
    if (SeeThroughObject* switcher = wall.Get<SeeThroughObject>()) switcher->Switch(true);
}

void UpdateHealthBar(Component* bar, float health, float armor) {
    // The cast gives null both for a null bar and for a component of another type, so either is
    // ignored.
    if (auto* healthBar = dynamic_cast<HealthBarUI*>(bar)) healthBar->UpdateHealth(health, armor);
}

void AppearHealthBar(Component* bar) {
    if (auto* healthBar = dynamic_cast<HealthBarUI*>(bar)) healthBar->AppearHealth();
}

void FadeHealthBar(Component* bar) {
    if (auto* healthBar = dynamic_cast<HealthBarUI*>(bar)) healthBar->FadeHealth();
}

void HideForever(Component* barOrText, bool hide) {
    // Both casts are tried, so the caller need not say which of the two it holds.
    if (auto* healthBar = dynamic_cast<HealthBarUI*>(barOrText)) healthBar->HideForever(hide);
    if (auto* text = dynamic_cast<OverheadText*>(barOrText)) text->HideForever(hide);
}

}  // namespace tf::player_links
