#pragma once

#include "engine/scene/component.h"
#include "flow/devices/powered.h"

#include <glm/glm.hpp>

namespace tf {

class Transform;

/// A moving obstacle: it slides between its start and a far point, pausing at each end, or
/// swings on a sine wave along its forward axis. A floor button brings it smoothly to rest.
class PatrolLogic : public Component, public IPowered {
public:
    static void Describe(Type<PatrolLogic>& type);

    void PowerOn() override;
    void PowerOff() override;
    void WaveUpdate(float delta);
    void PatrolUpdate(float delta);

    bool wave = false;       // swing instead of travel
    float speed = 2;         // units per second
    float amplitude = 2;     // total travel of a swing, units
    float pauseTime = 0.5f;  // seconds at each end of a travel
    Ref<Transform> movePoint;
    float activateTime = 0.3f;  // seconds the motion takes to ramp up or down
    bool forward = false;
    bool waiting = false;
    glm::vec3 pos0{0};
    glm::vec3 pos1{0};
    float waveTimer = 0;
    float waitTimer = 0;
    bool active = true;
    float activatedPercentage = 0;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    /// Moves to `to` unless that would press a figure into a wall behind it; then it holds until
    /// the figure steps away, so that nobody is squeezed through a wall. False when held.
    bool MoveTo(glm::vec3 to);
    bool WouldCrush(glm::vec3 from, glm::vec3 to) const;
};

}  // namespace tf
