/*
 * Turns the first touch of a frame into a shared stick direction and speed factor. OnFrame stores
 * the touch, ClickUpdate tracks press and release from it, and GetStick measures the drag from the
 * press point. The direction is then turned by the camera's angle, bent by the magnetic pull and
 * eased into the shared value. The touch must be stored before the other steps, since they read it
 * rather than the input.
 */
#include "player/character/player_controls.h"

#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "flow/levels/level_start.h"
#include "framework/extensions/helper.h"
#include "framework/input/input_helper.h"
#include "player/character/camera_controller.h"
#include "ui/hud/ui_connector.h"
#include "ui/hud/ui_game_menu.h"

namespace tf {
namespace {
constexpr float kMinSpeedFactor = 0.1f;  // a finger that has left the centre never moves slower
constexpr float kTurnThreshold = 0.01f;  // shorter rotated sticks leave the target direction alone
}  // namespace

void PlayerControls2::Describe(Type<PlayerControls2>& type) {
    type.Field("minRad", &PlayerControls2::minRad);
    type.Field("maxRad", &PlayerControls2::maxRad);
    type.Field("lerpPower", &PlayerControls2::lerpPower);
    type.Field("stick", &PlayerControls2::stick).Required();
    type.Field("magnetic", &PlayerControls2::magnetic);
    type.Field("slowF", &PlayerControls2::slowF);
}

void PlayerControls2::OnCreate() {
    _camera = Camera::main();
    // Steering stays off until the level's gameplay-start event switches it on.
    SetEnabled(false);
    if (LevelStart* start = LevelStart::instance().get())
        start->AddGameplayStartListener(*this, [this] { SetEnabled(true); });
}

glm::vec2 PlayerControls2::GetTouch() const {
    if (!frameTouch_) return glm::vec2(0);
    if (Camera* camera = _camera.get()) {
        const glm::vec3 viewport = camera->ScreenToViewportPoint(glm::vec3(frameTouch_->position, 0));
        // Dividing by the aspect turns y into screen widths too: at aspect 0.5, viewport y 0.5
        // becomes 1.0. Equal drags then measure the same in both directions.
        return {viewport.x, viewport.y / camera->aspect()};
    }
    return glm::vec2(0);
}

void PlayerControls2::ClickUpdate() {
    if (!frameTouch_) return;
    switch (frameTouch_->phase) {
        case TouchPhase::Began:
            prevPos = GetTouch();
            holding = true;
            break;
        // A touch the system takes away lets go of the stick as a lifted finger does; otherwise the
        // drag would go on being measured to the screen's corner.
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            holding = false;
            break;
        default:
            break;
    }
}

glm::vec2 PlayerControls2::GetStick() {
    if (!holding) {
        slowF.SetValue(0);
        cameOut = false;
        // With no finger down the speed is zero but the last direction is kept. Clearing cameOut
        // makes the next press pass the dead zone again.
        return rawStick;
    }
    rawStick = GetTouch() - prevPos;
    const float m = glm::length(rawStick);
    // The dead zone holds only until the drag has left it once; after that, coming back inside
    // still moves at the lowest factor.
    if (m < minRad && !cameOut) {
        slowF.SetValue(0);
        rawStick = glm::vec2(0);
    } else {
        // With the default radii a drag of 0.065 gives 0.055 / 0.11 = 0.5, and one of 0.015 gives
        // about 0.045, raised to 0.1.
        slowF.SetValue(std::max(InverseLerp(minRad, maxRad, m), kMinSpeedFactor));
        cameOut = true;
    }
    if (m > 0) rawStick /= m;
    return rawStick;
}

void PlayerControls2::OnFrame() {
    frameTouch_.reset();
    const std::vector<Touch> touches = InputHelper::GetTouches();
    if (!touches.empty()) frameTouch_ = touches.front();

    // Runs before the gameStarted test, so a press made earlier keeps its true starting point.
    ClickUpdate();
    LevelStart* start = LevelStart::instance().get();
    if (!start || !start->gameStarted) return;
    if (UIConnector::instance())
        if (UIGameMenu* menu = UIConnector::GetGameMenu()) menu->hideTutor = menu->hideTutor || holding;

    CameraController2* rig = CameraController2::instance().get();
    const glm::vec2 r = Helper::RotateVector(GetStick(), rig ? -rig->angX : 0.0f);
    if (rig && rig->enabled() && glm::length(r) > kTurnThreshold) {
        const glm::vec2 pull = magnetic ? magnetic->Value() : glm::vec2(0);
        const glm::vec2 aim = r + pull;
        const float length = glm::length(aim);
        // A pull that exactly cancels the stick gives zero length, which must not be divided by.
        tarStick = length > 0 ? aim / length : glm::vec2(0);
    }
    if (Vector2Variable* shared = stick.get()) {
        const glm::vec2 now = shared->Value();
        // At the default power a 0.02 s frame covers 0.24 of the way; the clamp keeps a long frame
        // from overshooting the target.
        shared->SetValue(glm::mix(now, tarStick, std::clamp(lerpPower * Time::deltaTime(), 0.0f, 1.0f)));
    }
}

}  // namespace tf
