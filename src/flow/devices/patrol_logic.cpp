/*
 * Moves an obstacle either back and forth between two points or along a sine swing. OnCreate fixes
 * the end points, and OnFrame turns frame time into a step scaled by the power ramp, then spends
 * it on the pause, the swing or the travel. Both kinds of motion go through MoveTo, which refuses
 * a move that would pin a figure against a wall, so the same move is tried again on later frames.
 */
#include "flow/devices/patrol_logic.h"

#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/bounds.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "flow/levels/level_start.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace tf {

namespace {

constexpr float kCrushMargin = 0.05f;  // units of play left between a figure and the wall behind it

}  // namespace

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
        // With equal ends the distance is always 0, so PatrolUpdate keeps pausing and turning and
        // never divides by it.
        pos1 = pos0;
    }
}

void PatrolLogic::OnFrame() {
    LevelStart* start = LevelStart::instance().get();
    if (!start || !start->gameStarted) return;
    const float delta = Time::deltaTime();
    activatedPercentage = std::min(1.0f, activatedPercentage + delta / activateTime);
    // Slowing time itself eases both motions and the pause alike. With activateTime 0.3, the step
    // is half the frame time 0.15 seconds after PowerOff and zero from 0.3 seconds on, which also
    // freezes a pause.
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

// The position is computed from pos0 each time, so errors don't add up. With amplitude 2 and speed
// 2, half is 1 and the sine's argument is 2 * pi * next: one full swing a second, 1 unit to either
// side.
void PatrolLogic::WaveUpdate(float delta) {
    const float half = amplitude / 2;
    if (half <= 0) return;
    const float next = waveTimer + delta;
    // Held, a swing resumes from where it stopped.
    if (MoveTo(pos0 + transform().forward() * half * std::sin(glm::pi<float>() * speed / half * next)))
        waveTimer = next;
}

void PatrolLogic::PatrolUpdate(float delta) {
    const glm::vec3 target = forward ? pos1 : pos0;
    const glm::vec3 at = transform().position();
    const float distance = glm::distance(at, target);
    const float move = speed * delta;
    // Arrival counts as being less than one step away, and the obstacle stays there without
    // snapping to the point. At speed 2 and a step of 0.02 seconds, it turns with less than 0.04
    // units to go. Since forward starts false at pos0, the first thing a patrol does is pause,
    // then head for pos1.
    if (distance < move || distance <= 0) {
        waiting = true;
        waitTimer = pauseTime;
        forward = !forward;
        return;
    }
    MoveTo(at + (target - at) / distance * move);
}

bool PatrolLogic::MoveTo(glm::vec3 to) {
    if (WouldCrush(transform().position(), to)) return false;
    transform().SetPosition(to);
    return true;
}

// Tests the collider's box at its new place against figures that physics can push: those ahead of
// the motion and touched by the box. The sphere query only gathers candidates.
bool PatrolLogic::WouldCrush(glm::vec3 from, glm::vec3 to) const {
    const glm::vec3 move = to - from;
    const float length = glm::length(move);
    const Collider* own = object().Get<Collider>();
    if (length < 1e-6f || !own || !own->enabled()) return false;
    const glm::vec3 dir = move / length;
    Bounds moved = own->bounds();
    moved.center += move;
    const int figures = LayerMask::GetMask({"Character"});
    const int solid = LayerMask::GetMask({"Walls", "Default"});
    for (Collider* other : Physics::OverlapSphere(moved.center, glm::length(moved.extents) + kCrushMargin, figures,
                                                  QueryTriggerInteraction::Ignore)) {
        const Rigidbody* body = other->attachedRigidbody();
        // A kinematic body isn't pushed by contact, so it can't be pressed into a wall.
        if (!body || body->isKinematic()) continue;
        const Bounds figure = other->bounds();
        if (glm::dot(figure.center - moved.center, dir) <= 0 || !moved.Intersects(figure)) continue;
        // How far the figure reaches toward the wall, and whether a wall stands within that.
        const float reach = glm::dot(glm::abs(dir), figure.extents) + kCrushMargin;
        // For a figure 0.3 units deep from its center along the move, the reach is 0.35: a wall
        // 0.33 away holds the obstacle, one 0.4 away doesn't.
        RaycastHit hit;
        if (Physics::Raycast(figure.center, dir, hit, reach, solid, QueryTriggerInteraction::Ignore) &&
            hit.collider != own)
            return true;
    }
    return false;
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
