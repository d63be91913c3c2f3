/*
 * Plays the elevator rides at both ends of a level. ElevatorStart lifts the agent and the cabin
 * from below the floor, opens the doors and later hands over the controls. ElevatorEnd waits for
 * the agent to enter its trigger, unless a strike is in progress, then walks it in, shuts the
 * doors and raises it with the cabin. Listeners hear of the entry before the walk is set up and of
 * the rise when its tween starts. Both rides are chains of tweens and timers, so their delays have
 * to be tuned together.
 */
#include "flow/levels/elevators.h"

#include "enemies/fsm/enemy_collection.h"
#include "engine/core/codec.h"
#include "engine/core/log.h"
#include "engine/core/type.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "flow/levels/level_manager.h"
#include "flow/services/audio_manager.h"
#include "framework/dlog.h"
#include "player/character/camera_controller.h"
#include "player/character/character.h"
#include "player/character/floating_joystick.h"
#include "player/character/game_connector.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace tf {
namespace {

constexpr float kHittingClearDelay = 1.0f;      // seconds after the last pre-hit
constexpr float kArrivalSoundDelay = 0.8f;      // seconds after the start elevator starts
constexpr float kInsideCameraDistance = 1.33f;  // the camera's arm while the agent walks in
constexpr float kInsideCameraSpeed = 0.03f;     // per frame

Transform* AgentTransform() {
    Character* agent = GameConnector::Player();
    return agent ? &agent->transform() : nullptr;
}

void SetRunSpeed(float speed) {
    if (Character* agent = GameConnector::Player()) agent->SetAnimRunSpeed(speed);
}

// A walk at constant speed suits a run animation whose speed changes only between the steps of the
// sequence.
TweenOptions Linear() {
    TweenOptions options;
    options.ease = Ease::Linear;
    return options;
}

}  // namespace

void ElevatorEnd::Describe(Type<ElevatorEnd>& type) {
    type.Field("doorsOpenTime", &ElevatorEnd::doorsOpenTime);
    type.Field("doorsShiftRange", &ElevatorEnd::doorsShiftRange);
    type.Field("doorsOpenDelay", &ElevatorEnd::doorsOpenDelay);
    type.Field("elevatorStartDelay", &ElevatorEnd::elevatorStartDelay);
    type.Field("elevatorMoveHeight", &ElevatorEnd::elevatorMoveHeight);
    type.Field("elevatorMoveTime", &ElevatorEnd::elevatorMoveTime);
    type.Field("charPos0Speed", &ElevatorEnd::charPos0Speed);
    type.Field("charPos1Speed", &ElevatorEnd::charPos1Speed);
    type.Field("relativeCharPos0", &ElevatorEnd::relativeCharPos0);
    type.Field("relativeCharPos1", &ElevatorEnd::relativeCharPos1);
    // The doors and the cabin are dereferenced untested in GoInside, so they are required; the
    // number meshes and their filters are optional.
    type.Field("doorL", &ElevatorEnd::doorL).Required();
    type.Field("doorR", &ElevatorEnd::doorR).Required();
    type.Field("cabine", &ElevatorEnd::cabine).Required();
    type.Field("oneDigitFilter", &ElevatorEnd::oneDigitFilter);
    type.Field("twoDigitFilterA", &ElevatorEnd::twoDigitFilterA);
    type.Field("twoDigitFilterB", &ElevatorEnd::twoDigitFilterB);
    type.Field("numbers", &ElevatorEnd::numbers);
}

void ElevatorEnd::AddGoInsideListener(const Object& owner, std::function<void()> goInsideFunc) {
    goInsideEvent.Add(owner, std::move(goInsideFunc));
}

void ElevatorEnd::AddRiseListener(const Object& owner, std::function<void()> onElevatorRise) {
    riseEvent.Add(owner, std::move(onElevatorRise));
}

// Tells the listeners only: it neither sets gone nor moves the agent, as GoInside does.
void ElevatorEnd::RaiseGoInsideEvent() {
    goInsideEvent.Invoke();
}

void ElevatorEnd::LevelEnding() {
    riseEvent.Invoke();
}

void ElevatorEnd::OnStart() {
    SetNumber();
    if (Ref<EnemyCollection> enemies = EnemyCollection::instance()) {
        enemies->AddPreHitListener(*this, [this](EnemyFSM& target) { OnPreHit(&target); });
        enemies->AddKillListener(*this, [this](EnemyFSM& killed) { OnKill(&killed); });
    }
}

// Each mesh in numbers is picked by its digit, so fewer than ten leave the sign untouched. With
// currentLevel 7, n is 9 and the single filter shows it; with 8, n is 10 and the two filters show
// 1 and 0. Two digits reach as far as 99.
void ElevatorEnd::SetNumber() {
    if (!LevelManager::instance() || numbers.size() < 10) return;
    const int n = LevelManager::instance()->currentLevel + 2;
    const bool two = n > 9;
    if (oneDigitFilter) oneDigitFilter->object().SetActive(!two);
    if (twoDigitFilterA) twoDigitFilterA->object().SetActive(two);
    if (twoDigitFilterB) twoDigitFilterB->object().SetActive(two);
    if (two) {
        if (twoDigitFilterA) twoDigitFilterA->SetSharedMesh(numbers.at(static_cast<std::size_t>(n / 10)).get());
        if (twoDigitFilterB) twoDigitFilterB->SetSharedMesh(numbers.at(static_cast<std::size_t>(n % 10)).get());
    } else if (oneDigitFilter) {
        oneDigitFilter->SetSharedMesh(numbers.at(static_cast<std::size_t>(n)).get());
    }
}

// Holds the elevator shut while a strike is under way. Each pre-hit replaces the running timer, or
// the older one would clear the flag too early: with pre-hits at 0 and 0.6 seconds, the flag must
// last until 1.6, not 1.0.
void ElevatorEnd::OnPreHit(EnemyFSM* target) {
    (void)target;
    hitting = true;
    if (hittingDisableTimer) hittingDisableTimer->enabled = false;
    hittingDisableTimer =
        SingletonTimer::AddTimer(kHittingClearDelay, Callback(*this, [this] { hitting = false; }), false, 0, this);
}

// The kill ends the strike, so the elevator opens to the agent at once and the pending timer is
// dropped.
void ElevatorEnd::OnKill(EnemyFSM* killed) {
    (void)killed;
    hitting = false;
    if (hittingDisableTimer) hittingDisableTimer->enabled = false;
}

// Sets up the whole ride in one call; the tweens then carry it out. An early return for a strike
// or a lacking agent leaves gone false, so OnTriggerStay tries again while the agent stands in the
// trigger.
void ElevatorEnd::GoInside() {
    if (gone || hitting) return;
    Transform* agentPtr = AgentTransform();
    if (!agentPtr) return;
    // Set before the event, so that a trigger or a listener calling back in can't start a second
    // ride.
    gone = true;
    DLog::Log({}, "Going inside");
    goInsideEvent.Invoke();
    Transform& agent = *agentPtr;
    GameConnector::Player()->SetAnimRun();
    SetRunSpeed(1);

    Transform& left = doorL->transform();
    Transform& right = doorR->transform();
    // The closed positions are read before any door tween runs, since the doors return to them
    // later.
    const float leftX = left.position().x, rightX = right.position().x;
    const glm::vec3 base = transform().position();
    // The offsets are added along the world axes, so turning the elevator object doesn't turn the
    // agent's path.
    const glm::vec3 p0 = base + relativeCharPos0;
    const glm::vec3 p1 = base + relativeCharPos1;
    const glm::vec3 d0 = p0 - agent.position();
    const glm::vec3 d1 = p1 - p0;

    glm::vec3 euler = agent.eulerAngles();
    // Converts the direction to a yaw counted from +z: a path along +z gives 90 - 90 = 0 and one
    // along +x gives 90 - 0 = 90 degrees.
    euler.y = 90.0f - glm::degrees(std::atan2(d0.z, d0.x));
    agent.SetEulerAngles(euler);

    TweenOptions doors;
    doors.delay = doorsOpenDelay;
    // The doors run outside the sequence, so they open while the agent is already walking;
    // doorsOpenDelay and doorsOpenTime must suit the length of that walk.
    Tween::MoveX(left, leftX + doorsShiftRange, doorsOpenTime, doors);
    Tween::MoveX(right, rightX - doorsShiftRange, doorsOpenTime, doors);

    TweenOptions lift;
    lift.ease = Ease::InQuad;
    lift.delay = elevatorStartDelay;
    // The agent walks to p0, turns to yaw 0, walks on to p1, turns about and rises. Each walk
    // lasts its distance divided by its speed, so 3 units at speed 1.5 take 2 seconds, and neither
    // speed may be zero.
    Tween::Sequence(*this)
        .Append(
            Tween::Move(agent, p0, glm::length(d0) / charPos0Speed, Linear()).OnComplete(*this, [] { SetRunSpeed(0); }))
        .Append(Tween::Rotate(agent, {0, 0, 0}, 0.2f, Linear())
                    .OnComplete(*this,
                                [] {
                                    SetRunSpeed(0.8f);
                                    if (Ref<CameraController2> camera = CameraController2::instance()) {
                                        camera->ChangeCamDistance(kInsideCameraDistance, kInsideCameraSpeed);
                                        camera->StrictToAxisX();
                                    }
                                }))
        .Append(Tween::Move(agent, p1, glm::length(d1) / charPos1Speed, Linear())
                    .OnComplete(*this,
                                [this, leftX, rightX] {
                                    SetRunSpeed(0);
                                    AudioManager::PlayAtPosition(AudioPack::AudioPlace::Lift_Out,
                                                                 transform().position(), false);
                                    // Closing starts beside the agent's turn and the sequence
                                    // doesn't wait for it, so elevatorStartDelay has to leave the
                                    // doors enough time. The two x values are captured by copy
                                    // because GoInside has long returned by now.
                                    TweenOptions back;
                                    back.delay = doorsOpenDelay;
                                    Tween::MoveX(doorL->transform(), leftX, doorsOpenTime, back);
                                    Tween::MoveX(doorR->transform(), rightX, doorsOpenTime, back);
                                }))
        .Append(Tween::Rotate(agent, {0, 180, 0}, 0.4f, Linear()))
        .Append(
            Tween::MoveY(agent, elevatorMoveHeight, elevatorMoveTime, lift).OnStart(*this, [this] { LevelEnding(); }))
        .Join(Tween::MoveY(cabine->transform(), elevatorMoveHeight, elevatorMoveTime, lift));
    Log::Error("elevatorStartDelay === {}", elevatorStartDelay);
}

void ElevatorStart::Describe(Type<ElevatorStart>& type) {
    type.Field("startDepth", &ElevatorStart::startDepth);
    type.Field("arrivalTime", &ElevatorStart::arrivalTime);
    type.Field("doorsOpenDelay", &ElevatorStart::doorsOpenDelay);
    type.Field("doorsOpenTime", &ElevatorStart::doorsOpenTime);
    type.Field("doorsShiftRange", &ElevatorStart::doorsShiftRange);
    type.Field("controlsAllowedDelay", &ElevatorStart::controlsAllowedDelay);
    type.Field("cabine", &ElevatorStart::cabine).Required();
    type.Field("doorL", &ElevatorStart::doorL).Required();
    type.Field("doorR", &ElevatorStart::doorR).Required();
    type.Field("soundStartDelay", &ElevatorStart::soundStartDelay);
}

// Agent and cabin start startDepth lower and take the same arrivalTime to world height 0, so they
// rise together; the level's starting floor has to lie at that height.
void ElevatorStart::OnStart() {
    if (Transform* agent = AgentTransform()) {
        // The cabin carries the agent up through the floor: its body must not push back meanwhile.
        if (Rigidbody* body = agent->object().Get<Rigidbody>()) {
            // The former state is kept for AllowControls, which puts it back instead of assuming a
            // body that physics moves.
            bodyWasKinematic = body->isKinematic();
            body->SetIsKinematic(true);
        }
        agent->SetPosition(transform().position() - glm::vec3(0, startDepth, 0));
        Tween::MoveY(*agent, 0, arrivalTime);
    }
    Transform& cabin = cabine->transform();
    cabin.SetPosition(cabin.position() - glm::vec3(0, startDepth, 0));
    Tween::MoveY(cabin, 0, arrivalTime);
    TweenOptions doors;
    // This delay counts from the start of the ride, not from its end: with an arrivalTime of 2 and
    // a delay of 2.5, the doors begin to move half a second after the cabin stops.
    doors.delay = doorsOpenDelay;
    Tween::MoveX(doorL->transform(), doorL->transform().position().x - doorsShiftRange, doorsOpenTime, doors);
    Tween::MoveX(doorR->transform(), doorR->transform().position().x + doorsShiftRange, doorsOpenTime, doors);
    SingletonTimer::AddTimer(
        kArrivalSoundDelay,
        Callback(*this, [] { AudioManager::PlayAtPosition(AudioPack::AudioPlace::Lift_In, glm::vec3(0), false); }),
        false, 0, this);
}

// Ends the ride for the agent: its body returns to its former state before the character is
// enabled. If controlsAllowedDelay were shorter than arrivalTime, the body would be released while
// a tween still lifted it.
void ElevatorStart::AllowControls() {
    Character* agent = GameConnector::Player();
    if (agent) {
        if (Rigidbody* body = agent->Get<Rigidbody>()) body->SetIsKinematic(bodyWasKinematic);
        agent->SetEnabled(true);
    }
    if (Ref<FloatingJoystick> stick = FloatingJoystick::instance()) stick->CheckAppearance();
}

// Runs its work once. The wait for the controls therefore counts from the first frame, while the
// ride's own delays count from OnStart.
void ElevatorStart::OnFrame() {
    if (init) return;
    init = true;
    SingletonTimer::AddTimer(controlsAllowedDelay, Callback(*this, [this] { AllowControls(); }), false, 0, this);
}

}  // namespace tf
