/*
 * Stages the opening of a boss fight as a timed routine. OnLevelStart looks up the boss through
 * Init and, if there is one, starts StartFightSequence, which freezes the agent and lets two tween
 * sequences, out and back, run beside its own waits. The boss's StartFight is called when the
 * flight back completes, or right after the first wait if there is no camera. The agent's
 * controls, the stick and the shared sight flag are changed at the start and put back at the end,
 * so the two parts have to be kept in step.
 */
#include "enemies/bosses/boss_fight_controller.h"

#include "enemies/bosses/boss_base_fsm.h"
#include "enemies/fsm/enemy_arrow.h"
#include "enemies/perception/field_of_view.h"
#include "engine/core/codec.h"
#include "engine/core/log.h"
#include "engine/core/type.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "framework/timers/singleton_timer.h"
#include "player/character/camera_controller.h"
#include "player/character/character.h"
#include "player/character/floating_joystick.h"
#include "player/character/game_connector.h"
#include "player/character/player_controls.h"
#include "ui/hud/ui_connector.h"
#include "ui/hud/ui_game_menu.h"
#include "ui/screens/boss_overlays.h"
#include "ui/screens/ui_level_progress_node.h"

#include <stdexcept>

namespace tf {
namespace {

constexpr float kProgressOff = 0.2f;  // seconds into the opening
constexpr float kFlyOutAt = 2;        // seconds: the camera leaves for the boss
constexpr float kNameShown = 1;       // seconds the name stays before it fades
constexpr float kFlyBackAt = 4;       // seconds: the camera heads back
constexpr float kControlsBack = 1;    // seconds after the flight back starts

void ShowObject(Component* component, bool show) {
    if (component) component->object().SetActive(show);
}

}  // namespace

void BossFightController::Describe(Type<BossFightController>&) {}

// A search without a result counts too: initted is set either way, so a boss that appears after
// the first call is not found.
void BossFightController::Init() {
    if (initted) return;
    boss = Ref<BossBaseFSM>(Search::FindObjectOfType<BossBaseFSM>());
    initted = true;
}

BossBaseFSM* BossFightController::GetBoss() {
    Init();
    return boss.get();
}

void BossFightController::OnLevelStart() {
    Init();
    if (!boss) {
        ShowObject(UIConnector::GetBossHPBar(), false);
        return;
    }
    if (UIGameMenu* menu = UIConnector::GetGameMenu()) menu->HideEnemiesWidget(true);
    StartBossFight();
}

// Needs a boss, since the sequence dereferences it. OnLevelStart has checked this; another caller
// must call Init and check first.
void BossFightController::StartBossFight() {
    StartRoutine(StartFightSequence());
    Log::Info("Boss fight!");
}

Routine BossFightController::StartFightSequence() {
    Ref<CameraController2> camera = CameraController2::instance();
    // The rig's distance lives on its pivot; a rig without one keeps it on the camera itself.
    Ref<Transform> pivot = camera ? camera->pivotTransform : Ref<Transform>();
    if (!pivot && camera && camera->cameraObj) pivot = &camera->cameraObj->transform();
    Ref<Transform> arm = camera ? camera->armTransform : Ref<Transform>();
    // Read before a flight moves the rig, since the flight back returns to these values.
    const float baseDistance = pivot ? pivot->localPosition().z : 0;
    const float baseAngle = arm ? arm->localEulerAngles().x : 0;
    Ref<EnemyArrow> arrow = boss->object().GetInChildren<EnemyArrow>(true);
    Ref<FloatingJoystick> stick = FloatingJoystick::instance();
    // Thrown before anything is frozen, so a scene without the stick is not left half changed.
    if (!stick) throw std::logic_error("the boss fight's opening needs the floating stick in the scene");
    stick->blockInput = true;

    Ref<Character> player = GameConnector::Player();
    if (player) player->Stop();
    ShowObject(arrow.get(), false);
    stick->object().SetActive(false);
    Ref<PlayerControls2> controls = GameConnector::PlayerControls();
    if (controls) controls->SetEnabled(false);
    // Set through a static call, so it is not tied to this one boss, and it lasts until the end of
    // this routine.
    FieldOfView::ignorePlayerDistance() = true;
    boss->bossLook = true;

    SingletonTimer::AddTimer(kProgressOff, Callback(*this, [] {
                                 if (Ref<UIController> ui = UIController::instance())
                                     ShowObject(ui->levelProgressNode.get(), false);
                             }));

    TweenOptions flight;
    flight.ease = Ease::InOutExpo;
    // Counted from the start of the routine, the camera leaves at 2 seconds and arrives at 3.3,
    // when the name appears; the name fades at 4.3. The flight back begins at 4, some 0.7 seconds
    // after the flight out has ended, so the two do not pull at the camera together.
    if (camera) {
        TweenSequence out = Tween::Sequence(*this).AppendInterval(kFlyOutAt).AppendCallback([camera] {
            ShowObject(UIConnector::GetGameMenu(), false);
            if (camera) camera->SetEnabled(false);
        });
        // The boss's position is read now, while the sequence is being built, not at take-off;
        // bossLook keeps the boss on its spot meanwhile.
        out = out.Append(Tween::Move(camera->transform(), boss->transform().position(), kFlightTime, flight));
        if (pivot) out = out.Join(Tween::LocalMoveZ(*pivot, -kBossViewDistance, kFlightTime, flight));
        if (arm) out = out.Join(Tween::LocalRotate(*arm, glm::vec3(kBossViewPitch, 0, 0), kFlightTime, flight));
        out.AppendCallback([] {
               if (UIBossFightLabel* label = UIConnector::GetBossFightLabel()) label->Appear();
           })
            .AppendInterval(kNameShown)
            .AppendCallback([] {
                if (UIBossFightLabel* label = UIConnector::GetBossFightLabel()) label->Fade();
            });
    }

    co_await Seconds(kFlyBackAt);

    if (camera) {
        // Without an agent the camera's own position is the goal, so the flight still takes its
        // time and its completion still starts the fight.
        const glm::vec3 home = player ? player->transform().position() : camera->transform().position();
        TweenSequence back = Tween::Sequence(*this).Append(Tween::Move(camera->transform(), home, kFlightTime, flight));
        if (pivot) back = back.Join(Tween::LocalMoveZ(*pivot, baseDistance, kFlightTime, flight));
        if (arm) back = back.Join(Tween::LocalRotate(*arm, glm::vec3(baseAngle, 0, 0), kFlightTime, flight));
        back.OnComplete(*this, [this, camera] {
            if (camera) {
                camera->SetEnabled(true);
                if (camera->thirdPerson) camera->StartGame();
            }
            if (BossBaseFSM* fighter = boss.get()) fighter->StartFight();
        });
    } else if (BossBaseFSM* fighter = boss.get()) {
        fighter->StartFight();
    }
    if (stick) stick->blockInput = false;

    // The controls come back at 5 seconds, while the flight back ends at 5.3.
    co_await Seconds(kControlsBack);

    if (controls) controls->SetEnabled(true);
    if (stick) stick->object().SetActive(true);
    ShowObject(arrow.get(), true);
    ShowObject(UIConnector::GetGameMenu(), true);
    if (BossBaseFSM* fighter = boss.get()) fighter->bossLook = false;
    FieldOfView::ignorePlayerDistance() = false;
}

}  // namespace tf
