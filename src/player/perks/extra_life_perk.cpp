#include "player/perks/extra_life_perk.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/particles.h"
#include "engine/scene/scene_object.h"
#include "framework/timers/singleton_timer.h"
#include "player/character/camera_controller.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"
#include "player/character/player_stats_handler.h"

namespace tf {
namespace {
// For one second after the revive the camera follows this many times as fast, so that it catches up
// with the agent it lost at the place of death.
constexpr float kCatchUpFactor = 12;
constexpr float kCatchUpTime = 1;  // seconds
}  // namespace

void ExtraLifePerk::Describe(Type<ExtraLifePerk>& type) {
    type.Base<PlayerPerk>();
    type.Field("effectOnDeath", &ExtraLifePerk::effectOnDeath);
    type.Field("effectDelay", &ExtraLifePerk::effectDelay);
    type.Field("wakeUpDelay", &ExtraLifePerk::wakeUpDelay);
}

void ExtraLifePerk::Bought() {
    PlayerPerk::Bought();
    Application::Get().prefs().DeleteKey(PREF_REVIVE_USED);
}

void ExtraLifePerk::Apply() {
    if (Application::Get().prefs().GetInt(PREF_REVIVE_USED, 0) != 0) return;
    Character* agent = GameConnector::instance() ? GameConnector::Player() : nullptr;
    if (!agent) return;
    SceneObject& player = agent->object();
    ExtraLifePerkBehaviour* life = player.Get<ExtraLifePerkBehaviour>();
    if (!life) life = &player.Add<ExtraLifePerkBehaviour>();
    life->Setup(effectOnDeath, effectDelay, wakeUpDelay);
}

void ExtraLifePerkBehaviour::Describe(Type<ExtraLifePerkBehaviour>& type) {
    type.Field("effectDelay", &ExtraLifePerkBehaviour::effectDelay);
    type.Field("wakeUpDelay", &ExtraLifePerkBehaviour::wakeUpDelay);
    type.Field("startPos", &ExtraLifePerkBehaviour::startPos);
    type.Field("effectShift", &ExtraLifePerkBehaviour::effectShift);
}

void ExtraLifePerkBehaviour::Setup(Ref<ParticleSystem> effect, float effectDelayTime, float wakeUpDelayTime) {
    effectOnDeath = effect;
    effectDelay = effectDelayTime;
    wakeUpDelay = wakeUpDelayTime;
    const glm::vec3 at = transform().position();
    startPos = glm::vec3(at.x, 0, at.z);
    PlayerStatsHandler* stats = GameConnector::PlayerStats();
    if (!stats) return;
    // The level end and the perk handler subscribed when they started, before any perk is applied,
    // so they read the pending revive before this clears it.
    if (!subscribed) stats->EventDeath.Add(*this, [this] { OnDeath(); });
    subscribed = true;
    stats->willRevive = true;
}

void ExtraLifePerkBehaviour::OnDeath() {
    PlayerStatsHandler* stats = GameConnector::PlayerStats();
    if (!stats || !stats->willRevive) return;
    PrefStore& prefs = Application::Get().prefs();
    prefs.SetInt(ExtraLifePerk::PREF_REVIVE_USED, 1);
    prefs.RequestSave();
    stats->willRevive = false;

    SingletonTimer::AddTimer(effectDelay, Callback(*this, [this] { ShowEffect(); }), false, 0, this);
    CameraController2* rig = CameraController2::instance().get();
    const float smoothing = rig ? rig->SmoothSpeed() : 0;
    SingletonTimer::AddTimer(wakeUpDelay, Callback(*this, [this, smoothing] { WakeUp(smoothing); }), false, 0, this);
    SingletonTimer::AddTimer(wakeUpDelay + kCatchUpTime,
                             Callback(*this,
                                      [smoothing] {
                                          if (CameraController2* camera = CameraController2::instance().get())
                                              camera->SetSmoothSpeed(smoothing);
                                      }),
                             false, 0, this);
}

void ExtraLifePerkBehaviour::ShowEffect() {
    ParticleSystem* effect = effectOnDeath.get();
    PlayerStatsHandler* fallen = GameConnector::PlayerStats();
    if (!effect || !fallen) return;
    glm::vec3 at = transform().position();
    if (Rigidbody* root = fallen->RootBone()) at = root->transform().position();
    SceneObject& copy = SceneObject::Instantiate(effect->object(), at + effectShift, effect->transform().rotation());
    effectOnDeath = copy.Get<ParticleSystem>();
    if (ParticleSystem* played = effectOnDeath.get()) played->Play();
}

void ExtraLifePerkBehaviour::WakeUp(float smoothing) {
    if (CameraController2* camera = CameraController2::instance().get()) {
        // The rig's field is a smoothing time: a faster follow is a shorter one.
        camera->SetSmoothSpeed(smoothing / kCatchUpFactor);
        // A fall out of the level let go of the rig; the agent it brings back needs it.
        camera->SetEnabled(true);
    }
    transform().SetPosition(startPos);
    if (PlayerStatsHandler* revived = GameConnector::PlayerStats()) revived->Revive();
}

}  // namespace tf
