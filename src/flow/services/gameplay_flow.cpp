#include "flow/services/gameplay_flow.h"

#include "enemies/bosses/boss_base_fsm.h"
#include "enemies/bosses/boss_fight_controller.h"
#include "enemies/damage/damageable2.h"
#include "enemies/fsm/enemy_collection.h"
#include "enemies/fsm/enemy_fsm.h"
#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "flow/debug/debug_ui.h"
#include "flow/services/singleton_haptic.h"
#include "framework/rendering/shake_transform.h"
#include "player/character/camera_controller.h"
#include "player/character/character_customization.h"
#include "player/character/game_connector.h"
#include "player/character/player_stats_handler.h"
#include "player/weapons/weapon_skin.h"
#include "ui/hud/ui_connector.h"
#include "ui/hud/ui_end_node.h"
#include "ui/hud/ui_game_menu.h"

#include <glm/glm.hpp>

namespace tf {
namespace {

constexpr float kSinkFactor = 0.07f;     // of the way toward the floor, each frame
constexpr float kSinkEnd = 0.55f;        // below this the floor is set
constexpr float kReturnFactor = 0.03f;   // of the way back toward normal, each frame
constexpr float kReturnEnd = 1.05f;      // above this normal is set
constexpr float kCameraIn = 0.8f;        // arm distance while slow
constexpr float kCameraInSpeed = 0.25f;  // per-frame factor toward it
constexpr float kCameraOutSpeed = 0.03f;

CameraController2* LevelCamera() {
    return CameraController2::instance().get();
}

/// Whether the weapon in the agent's hand shakes the view hard.
bool StrongWeapon() {
    if (!GameConnector::instance()) return false;
    const CharacterCustomization* customization = GameConnector::PlayerCustomization();
    return customization && customization->GetWeaponShakeType() != ShakeType::Weak;
}

/// The death and end screens show the end marker; slow motion waits while they are up.
bool EndNodeActive() {
    UIEndNode* node = UIConnector::GetEndNode();
    return node && node->object().activeInHierarchy();
}

void NotifyCombo(int level) {
    if (UIGameMenu* menu = UIConnector::GetGameMenu()) menu->NotifyComboKill(level);
}

void Shake(const Ref<ShakeTransformEventData>& preset) {
    if (ShakeTransformEventData* data = preset.get()) ShakeTransform::AddShakeEvent(*data, glm::vec3(0));
}

}  // namespace

void GameplayFlow::Describe(Type<GameplayFlow>& type) {
    type.Field("killsN", &GameplayFlow::killsN);
    type.Field("shakeDeath", &GameplayFlow::shakeDeath);
    type.Field("shakeKill", &GameplayFlow::shakeKill);
    type.Field("shakeKillWeak", &GameplayFlow::shakeKillWeak);
    type.Field("noPhaseTwo", &GameplayFlow::noPhaseTwo);
    type.Action("GoSlowMo", &GameplayFlow::GoSlowMo);
}

void GameplayFlow::OnStart() {
    Time::SetTimeScale(timeScaleDefault);
    Time::SetTargetFrameRate(targetFrameRate);
    // More than one finger counts only while the developer panel is open.
    DebugUI* panel = UIConnector::GetDebugUI();
    Application::Get().input().multiTouchEnabled = panel && panel->object().activeInHierarchy();
    if (UIGameMenu* menu = UIConnector::GetGameMenu())
        menu->SetKillAmount(static_cast<int>(EnemyCollection::AllEnemies().size()));
    if (EnemyCollection* registry = EnemyCollection::instance().get()) {
        registry->AddPreHitListener(*this, [this](EnemyFSM& enemy) { OnPreHit(enemy); });
        registry->AddDamageListener(*this, [this](EnemyFSM& enemy) { OnEnemyDamage(enemy); });
        registry->AddKillListener(*this, [this](EnemyFSM& enemy) { OnEnemyKill(enemy); });
    }
    if (GameConnector::instance())
        if (PlayerStatsHandler* stats = GameConnector::PlayerStats()) {
            stats->EventDamage.Add(this, &GameplayFlow::OnPlayerDamage);
            stats->EventDeath.Add(this, &GameplayFlow::OnPlayerDeath);
        }
}

void GameplayFlow::GoSlowMo() {
    if (CameraController2* camera = LevelCamera()) camera->ChangeCamDistance(kCameraIn, kCameraInSpeed);
    Time::SetTimeScale(timeScaleSlowmoEntry);
    slowmoEnter_ = true;
    phaseTwo_ = false;
}

void GameplayFlow::OnFrame() {
    SlowmoUpdate(Time::deltaTime());
    KillComboUpdate(Time::deltaTime());
}

void GameplayFlow::SlowmoUpdate(float) {
    if (slowmoEnter_ && !EndNodeActive()) {
        float scale = glm::mix(Time::timeScale(), timeScaleSlowmo, kSinkFactor);
        Time::SetTimeScale(scale);
        if (scale < kSinkEnd) {
            Time::SetTimeScale(timeScaleSlowmo);
            if (!noPhaseTwo) {
                phaseTwo_ = true;
                if (CameraController2* camera = LevelCamera()) camera->ResetCamDistance(kCameraOutSpeed);
            }
            slowmoEnter_ = false;
        }
    } else if (phaseTwo_) {
        const float scale = glm::mix(Time::timeScale(), timeScaleDefault, kReturnFactor);
        Time::SetTimeScale(scale);
        if (scale > kReturnEnd) {
            phaseTwo_ = false;
            Time::SetTimeScale(timeScaleDefault);
        }
    }
}

void GameplayFlow::KillComboRefresh() {
    const int n = killComboN_;
    killComboTimer_ = 0;
    killComboN_ = n + 1;
    if (!killComboStarted_) {
        killComboStarted_ = true;
        killComboCollectionPhase_ = true;
    } else if (!killComboCollectionPhase_) {
        killComboTimer_ = 0;
        if (killComboN_ > 1) NotifyCombo(killComboN_ - 2);
    }
}

void GameplayFlow::KillComboUpdate(float deltaTime) {
    if (!killComboStarted_) return;
    killComboTimer_ += deltaTime;
    if (killComboCollectionPhase_) {
        if (killComboTimer_ > killComboCollectionPhaseTime) {
            if (killComboN_ > 1) NotifyCombo(killComboN_ - 2);
            killComboCollectionPhase_ = false;
            killComboTimer_ = 0;
        }
    } else if (killComboTimer_ > killComboAdditionalPhaseTime) {
        killComboN_ = 0;
        killComboStarted_ = false;
    }
}

void GameplayFlow::ShakeKill() {
    Shake(shakeKill);
}

void GameplayFlow::ShakeKillWeak() {
    Shake(shakeKillWeak);
}

void GameplayFlow::ShakeDeath() {
    Shake(shakeDeath);
}

void GameplayFlow::OnPreHit(EnemyFSM&) {
    const int enemies = static_cast<int>(EnemyCollection::AllEnemies().size());
    if (enemies != killsN.Value() + 1) return;
    // On a boss level only the blow that meets the boss at its last point of health slows time.
    BossFightController* fight = BossFightController::instance().get();
    if (BossBaseFSM* boss = fight ? fight->GetBoss() : nullptr) {
        const Damageable2* health = boss->GetDamageable().get();
        if (!health || health->Health() != 1) return;
    }
    if (CameraController2* camera = LevelCamera()) camera->ChangeCamDistance(kCameraIn, kCameraInSpeed);
    GoSlowMo();
}

void GameplayFlow::OnEnemyDamage(EnemyFSM&) {
    SingletonHaptic::ForceHaptic(HapticTypes::MediumImpact);
}

void GameplayFlow::OnEnemyKill(EnemyFSM& enemy) {
    if (StrongWeapon())
        ShakeKill();
    else
        ShakeKillWeak();
    KillComboRefresh();
    const bool boss = dynamic_cast<BossBaseFSM*>(&enemy) != nullptr;
    SingletonHaptic::ForceHaptic(boss ? HapticTypes::Success : HapticTypes::MediumImpact);
}

void GameplayFlow::OnPlayerDamage(bool direct) {
    if (!direct) return;
    ShakeDeath();
    SingletonHaptic::ForceHaptic(HapticTypes::Warning);
}

void GameplayFlow::OnPlayerDeath() {
    ShakeDeath();
    SingletonHaptic::ForceHaptic(HapticTypes::Failure);
}

}  // namespace tf
