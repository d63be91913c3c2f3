#include "flow/devices/patrol_logic.h"

#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "flow/levels/level_start.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace tf {

void PatrolLogic::Describe(Type<PatrolLogic>& type) {
    type.Field("wave", &PatrolLogic::wave);
    type.Field("speed", &PatrolLogic::speed);
    type.Field("amplitude", &PatrolLogic::amplitude);
    type.Field("pauseTime", &PatrolLogic::pauseTime);
    type.Field("movePoint", &PatrolLogic::movePoint);
    type.Field("activateTime", &PatrolLogic::activateTime);
    type.Field("active", &PatrolLogic::active);
    type.Action("PowerOn", &PatrolLogic::PowerOn);
    type.Action("PowerOff", &PatrolLogic::PowerOff);
}

void PatrolLogic::OnCreate() {
    pos0 = transform().position();
    if (Transform* end = movePoint.get()) {
        pos1 = end->position();
        // The far point only marks the travel; a swing has none.
        end->object().SetActive(!wave);
    } else {
        pos1 = pos0;
    }
}

void PatrolLogic::OnFrame() {
    LevelStart* start = LevelStart::instance().get();
    if (!start || !start->gameStarted) return;
    const float delta = Time::deltaTime();
    activatedPercentage = std::min(1.0f, activatedPercentage + delta / activateTime);
    const float step = delta * (active ? activatedPercentage : 1 - activatedPercentage);
    if (waiting) {
        waitTimer -= step;
        if (waitTimer < 0) waiting = false;
        return;
    }
    if (wave)
        WaveUpdate(step);
    else
        PatrolUpdate(step);
}

void PatrolLogic::WaveUpdate(float delta) {
    waveTimer += delta;
    const float half = amplitude / 2;
    if (half <= 0) return;
    transform().SetPosition(pos0 +
                            transform().forward() * half * std::sin(glm::pi<float>() * speed / half * waveTimer));
}

void PatrolLogic::PatrolUpdate(float delta) {
    const glm::vec3 target = forward ? pos1 : pos0;
    const glm::vec3 at = transform().position();
    const float distance = glm::distance(at, target);
    const float move = speed * delta;
    if (distance < move || distance <= 0) {
        waiting = true;
        waitTimer = pauseTime;
        forward = !forward;
        return;
    }
    transform().SetPosition(at + (target - at) / distance * move);
}

void PatrolLogic::PowerOn() {
    activatedPercentage = 0;
    active = true;
}

void PatrolLogic::PowerOff() {
    activatedPercentage = 0;
    active = false;
}

}  // namespace tf
