/*
 * Raises and ends an alarm. Alert and AlertEveryoneExcept send guards to a point and then both go
 * through OnAlert, which sets the lamps' targets, starts the siren if none is held and restarts
 * the timer that ends the alarm. DisableAlert undoes lamps and siren, and is reached from that
 * timer, from the level's finish and from destruction. The lamps are gathered once in OnStart, so
 * a lamp created later takes no part. Each lamp keeps a wanted and a shown state and brings the
 * second in line with the first in OnFrame.
 */
#include "enemies/perception/alert_enabler.h"

#include "enemies/fsm/enemy_collection.h"
#include "enemies/fsm/enemy_fsm.h"
#include "enemies/perception/senses_links.h"
#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "flow/levels/level_end.h"
#include "flow/services/audio_manager.h"
#include "flow/services/audio_pack.h"

#include <algorithm>

namespace tf {
namespace {

// Drawn anew on each call, so lamps told at the same moment switch at different ones: a random
// value of 0.5 gives 0.1 + 0.8 * 0.5 = 0.5 s.
float LampDelay() {
    return AlertLight::kMinDelay + AlertLight::kDelaySpread * Application::Get().random().Value();
}

}  // namespace

void AlertLight::Describe(Type<AlertLight>& type) {
    type.Field("lampRenderer", &AlertLight::lampRenderer);
    type.Field("onMaterial", &AlertLight::onMaterial);
    type.Field("offMaterial", &AlertLight::offMaterial);
    type.Field("alertEffect", &AlertLight::alertEffect);
}

// Only records the wish and restarts the delay; a second call before the delay ends replaces the
// first, so a lamp told on and then off in that time never lights.
void AlertLight::SetTarget(bool activate) {
    targetActive = activate;
    activeTimer = LampDelay();
}

void AlertLight::Activate() {
    SetTarget(true);
}

void AlertLight::Deactivate() {
    SetTarget(false);
}

void AlertLight::OnFrame() {
    if (!(activeTimer < 0)) {
        activeTimer -= Time::deltaTime();
        return;
    }
    // Acting only on a difference keeps a repeated alarm from restarting the particles of a lamp
    // that is already lit.
    if (targetActive != curActive) ActivateLocal(targetActive);
}

void AlertLight::ActivateLocal(bool activate) {
    curActive = activate;
    MeshRenderer* lamp = lampRenderer.get();
    ParticleSystem* effect = alertEffect.get();
    if (activate) {
        if (lamp && onMaterial) lamp->SetSharedMaterial(onMaterial.get());
        if (effect) effect->Play();
    } else {
        if (lamp && offMaterial) lamp->SetSharedMaterial(offMaterial.get());
        if (effect) effect->Stop();
    }
}

void AlertEnabler::Describe(Type<AlertEnabler>& type) {
    type.Field("hasAlert", &AlertEnabler::hasAlert);
    type.Field("alertTime", &AlertEnabler::alertTime);
}

void AlertEnabler::OnStart() {
    allAlertLamps.clear();
    for (AlertLight* lamp : Search::FindObjectsOfType<AlertLight>()) allAlertLamps.emplace_back(lamp);
    if (LevelEnd* end = LevelEnd::instance().get()) end->AddGameplayFinishListener(this, &AlertEnabler::DisableAlert);
}

void AlertEnabler::OnDestroy() {
    DisableAlert();
}

void AlertEnabler::Alert(glm::vec3 pos) {
    if (!hasAlert) return;
    for (EnemyFSM* enemy : EnemyCollection::AllEnemies()) enemy->Alert(pos, false);
    OnAlert();
}

void AlertEnabler::AlertEveryoneExcept(const std::vector<EnemyFSM*>& alertedEnemies) {
    // OnAlert does not test hasAlert itself, so a caller that must respect the switch has to test
    // it first.
    if (!hasAlert) return;
    SceneObject* agent = senses_links::Agent();
    // Without an agent the guards are sent to the world origin.
    const glm::vec3 at = agent ? agent->transform().position() : glm::vec3(0);
    for (EnemyFSM* enemy : EnemyCollection::AllEnemies())
        if (std::find(alertedEnemies.begin(), alertedEnemies.end(), enemy) == alertedEnemies.end())
            enemy->Alert(at, false);
    OnAlert();
}

void AlertEnabler::OnAlert() {
    for (const Ref<AlertLight>& held : allAlertLamps)
        if (AlertLight* lamp = held.get()) lamp->SetTarget(true);
    // A siren that is still held plays on, so alarms in quick succession neither stack sounds nor
    // repeat the fade-in.
    if (!alertEmitter) {
        if (AudioEmitter* siren = AudioManager::PlayAtPosition(AudioPack::AudioPlace::Alert, glm::vec3(0), true)) {
            alertEmitter = siren;
            siren->TransitionVolumeCoefficient(0, 1, kSirenFadeIn);
        }
    }
    // The earlier timer must be switched off or it would end the new alarm too soon: with
    // alertTime 10, alarms at 0 s and 6 s end at 16 s, not at 10 s.
    if (alertTimerObj) alertTimerObj->enabled = false;
    alertTimerObj = SingletonTimer::AddTimer(alertTime, Callback(this, &AlertEnabler::DisableAlert));
}

void AlertEnabler::DisableAlert() {
    for (const Ref<AlertLight>& held : allAlertLamps)
        if (AlertLight* lamp = held.get()) lamp->SetTarget(false);
    if (AudioEmitter* siren = alertEmitter.get()) {
        siren->Stop();
        alertEmitter = nullptr;
    }
}

}  // namespace tf
