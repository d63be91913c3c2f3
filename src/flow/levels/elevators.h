#pragma once

#include "engine/core/event.h"
#include "framework/timers/singleton_mono.h"
#include "framework/timers/singleton_timer.h"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace tf {

template <class T>
class Type;
class EnemyFSM;
class Mesh;
class MeshFilter;
class SceneObject;

/// The level's exit: when the agent steps in it walks inside, turns about, the doors close and
/// agent and cabin rise. It refuses the agent while a strike on a guard is under way, so that a
/// kill begun at the door always completes. Its display shows the next level's number.
class ElevatorEnd : public SingletonMono<ElevatorEnd> {
public:
    static void Describe(Type<ElevatorEnd>& type);

    /// Runs when the agent enters; listeners are never removed.
    void AddGoInsideListener(const Object& owner, std::function<void()> goInsideFunc);
    template <class T>
    void AddGoInsideListener(T* owner, void (T::*method)()) {
        goInsideEvent.Add(owner, method);
    }
    /// Runs when the lift starts to rise.
    void AddRiseListener(const Object& owner, std::function<void()> onElevatorRise);

    void RaiseGoInsideEvent();
    void LevelEnding();
    void GoInside();
    void SetNumber();
    void OnPreHit(EnemyFSM* target);
    void OnKill(EnemyFSM* killed);

    float doorsOpenTime = 0.4f;       // seconds, each door tween
    float doorsShiftRange = 0.6f;     // units each door slides along x
    float doorsOpenDelay = 0;         // seconds before each door tween
    float elevatorStartDelay = 0.3f;  // seconds before the lift
    float elevatorMoveHeight = 6;     // world y that agent and cabin rise to
    float elevatorMoveTime = 1.5f;    // seconds
    float charPos0Speed = 1;          // units per second to the door
    float charPos1Speed = 1;          // units per second inside
    glm::vec3 relativeCharPos0{0};    // the door, from the elevator
    glm::vec3 relativeCharPos1{0};    // the inside
    Ref<SceneObject> doorL;
    Ref<SceneObject> doorR;
    Ref<SceneObject> cabine;
    Ref<MeshFilter> oneDigitFilter;
    Ref<MeshFilter> twoDigitFilterA;
    Ref<MeshFilter> twoDigitFilterB;
    std::vector<Ref<Mesh>> numbers;  // the digit meshes, by digit

    Event<> goInsideEvent;
    Event<> riseEvent;
    bool gone = false;
    bool hitting = false;
    SingletonTimer::Handle hittingDisableTimer;

protected:
    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

private:
    void OnAgentInside(Collider& other);
};

/// Brings the agent up into the level in its cabin and hands control over after a delay.
class ElevatorStart : public Component {
public:
    static void Describe(Type<ElevatorStart>& type);

    float startDepth = 4;               // units below the final height where agent and cabin start
    float arrivalTime = 1.2f;           // seconds of the rise
    float doorsOpenDelay = 1.0f;        // seconds
    float doorsOpenTime = 0.4f;         // seconds
    float doorsShiftRange = 0.6f;       // units
    float controlsAllowedDelay = 1.6f;  // seconds before the player gets control
    Ref<SceneObject> cabine;
    Ref<SceneObject> doorL;
    Ref<SceneObject> doorR;
    bool init = false;
    float soundStartDelay = 0.8f;  // not read: the arrival sound has a fixed delay

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void AllowControls();

    bool bodyWasKinematic = false;
};

}  // namespace tf
