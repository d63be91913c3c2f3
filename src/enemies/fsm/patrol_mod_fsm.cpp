#include "enemies/fsm/patrol_mod_fsm.h"

#include "enemies/bosses/balance_id_handler.h"
#include "enemies/bosses/bosses_balance_data.h"
#include "engine/animation/animator.h"
#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "flow/services/remote_config_initter.h"

#include <cmath>
#include <stdexcept>

namespace tf {
namespace {

constexpr float kArrivalDistance = 0.3f;   // units from a point at which it counts as reached
constexpr float kTurnWhileWalking = 0.2f;  // turns no longer than this (seconds) do not hold up the walk
constexpr float kResumeTurnTime = 0.5f;    // seconds to face back where the guard looked before
constexpr float kNavSearch = 2;            // units around a point searched for the navigation mesh

/// Unsigned angle in degrees between two directions on the ground plane; 0 for a zero vector.
float GroundAngle(glm::vec3 a, glm::vec3 b) {
    const float cross = a.x * b.z - a.z * b.x;
    const float dot = a.x * b.x + a.z * b.z;
    return std::atan2(std::abs(cross), dot) * kRad2Deg;
}

}  // namespace

void PatrolModFSM::Describe(Type<PatrolModFSM>& type) {
    type.Base<MovementModFSM>();
    type.Field("patrolMode", &PatrolModFSM::patrolMode);
    type.Field("rotationTime", &PatrolModFSM::rotationTime);
    type.Field("rotationStyle", &PatrolModFSM::rotationStyle);
    type.Field("lookTime", &PatrolModFSM::lookTime);
    type.Field("timeOffset", &PatrolModFSM::timeOffset);
    type.Field("walkSpeedBase", &PatrolModFSM::walkSpeedBase);
    type.Field("wait1", &PatrolModFSM::wait1);
    type.Field("wait2", &PatrolModFSM::wait2);
    type.Field("cycled", &PatrolModFSM::cycled);
    type.Field("patrolPointsLocal", &PatrolModFSM::patrolPointsLocal);
    type.Action("Rotated", &PatrolModFSM::Rotated);
}

void PatrolModFSM::OnStart() {
    _animator = Get<Animator>();
    _rb = Get<Rigidbody>();
    InitRemoteData();
    if (Transform* points = patrolPointsLocal.get()) SetNewPoints(*points, true, false);
    if (patrolMode == PatrolMode::Rotation) {
        rotated = true;
        ang0 = Yaw();
        rotationTimer -= timeOffset;
        if (Animator* animator = _animator.get()) animator->SetApplyRootMotion(true);
    } else if (patrolMode == PatrolMode::Patrol) {
        if (patrolPointsLocal && !initialized) InitPatrol();
    }
    walkSpeed = walkSpeedBase * RemoteWalkFactor();
}

float PatrolModFSM::RemoteWalkFactor() {
    return RemoteConfigInitter::enemyWalkSpeedCoeff();
}

void PatrolModFSM::InitRemoteData() {
    const BossBalanceData* found = BalanceIDHandler::RowOf(*this);
    if (!found) return;
    const BossBalanceData& row = *found;
    walkSpeedBase = row.walkSpeedBase;
    // A row that leaves the half-turn out (or gives none) keeps the module's own: the turn's
    // animation speed and rate are divided by it.
    if (row.rotationTime > 0) rotationTime = row.rotationTime;
    lookTime = row.lookTime;
}

void PatrolModFSM::SetNewPoints(Transform& pointsGroupParent, bool removeParent, bool tryInitialize) {
    patrolPointsPTMTP.clear();
    for (Transform* point : pointsGroupParent.children()) patrolPointsPTMTP.push_back(point->position());
    if (removeParent) pointsGroupParent.SetParent(nullptr, true);
    if (!initialized && tryInitialize) InitPatrol();
}

void PatrolModFSM::Act(float delta) {
    switch (patrolMode) {
        case PatrolMode::Patrol:
            PatrolUpdate(delta);
            return;
        case PatrolMode::Rotation:
            RotationUpdate(delta);
            return;
    }
    throw std::out_of_range("PatrolModFSM: unknown patrol mode " + std::to_string(static_cast<int>(patrolMode)));
}

void PatrolModFSM::InitPatrol() {
    nPatrolPoint = -1;
    initialized = true;
    patrolRotationSpeed = 180 / rotationTime;
    if (Animator* animator = _animator.get()) animator->SetApplyRootMotion(false);
    PointReached();
}

void PatrolModFSM::PointReached() {
    int n = nPatrolPoint;
    const int last = static_cast<int>(patrolPointsPTMTP.size()) - 1;
    waitTime = 0;
    endpoint = cycled ? n == 0 : (n == 0 || n == last);
    if (patrolReversed) {
        --n;
        if (n < 0) {
            endpoint = true;
            if (cycled) {
                n = last;
            } else {
                patrolReversed = false;
                n = 1;
            }
        }
    } else {
        ++n;
        if (n > last) {
            if (cycled) {
                n = 0;
            } else {
                patrolReversed = true;
                n = last - 1;
            }
        }
    }
    nPatrolPoint = n;
    SetPatrolRotations(false);
}

void PatrolModFSM::SetPatrolRotations(bool restartMovement) {
    Tweens::Kill(transform());
    patrolPointPos = patrolPointsPTMTP.at(static_cast<std::size_t>(nPatrolPoint));
    if (!restartMovement) waitTime += endpoint ? wait2 : wait1;
    const glm::vec3 toPoint = patrolPointPos - transform().position();
    const float duration = GroundAngle(transform().forward(), toPoint) / patrolRotationSpeed;
    // Standing on the point gives no direction: the guard keeps its facing.
    const bool hasDirection = toPoint.x != 0 || toPoint.z != 0;
    const float yaw = hasDirection ? std::atan2(toPoint.x, toPoint.z) * kRad2Deg : Yaw();
    TweenOptions options;
    options.delay = waitTime;
    Tween::Rotate(transform(), {0, yaw, 0}, duration, options);
    if (!restartMovement && duration > kTurnWhileWalking) waitTime += duration;
    waitTimer = 0;
}

void PatrolModFSM::PatrolUpdate(float delta) {
    if (interrupted) {
        SetPatrolRotations(true);
        interrupted = false;
    }
    if (waitTime > waitTimer) {
        waitTimer += delta;
        if (Animator* animator = _animator.get()) animator->SetBool(ANIMATOR_WALKING, false);
        return;
    }
    if (Animator* animator = _animator.get()) animator->SetBool(ANIMATOR_WALKING, true);
    glm::vec3 v = patrolPointPos - transform().position();
    v.y = 0;
    if (glm::length(v) < kArrivalDistance) {
        PointReached();
        StopBody();
        return;
    }
    const glm::vec3 velocity = WalkDirection(patrolPointPos) * walkSpeed;
    Rigidbody* body = _rb.get();
    if (body && !body->isKinematic())
        body->SetVelocity(velocity);
    else
        WalkOnFloor(velocity * delta);
}

void PatrolModFSM::WalkOnFloor(glm::vec3 offset) {
    // A kinematic guard is moved by its transform, so that the agent cannot shove it about; the
    // navigation mesh keeps it off the walls: a step that would leave the mesh ends on its edge,
    // so the guard slides along a wall instead of passing into it.
    Transform& place = transform();
    glm::vec3 target = place.position() + offset;
    NavMeshHit onMesh;
    if (NavMesh::SamplePosition(target, onMesh, kNavSearch)) {
        target.x = onMesh.position.x;
        target.z = onMesh.position.z;
    }
    place.SetPosition(target);
}

glm::vec3 PatrolModFSM::WalkDirection(glm::vec3 to) const {
    const glm::vec3 from = transform().position();
    glm::vec3 direction = to - from;
    // On a navigation mesh the guard heads for the next corner of its path, so that it goes round a
    // wall's end rather than pressing into it.
    NavMeshPath path;
    NavMeshHit start, goal;
    if (NavMesh::SamplePosition(from, start, kNavSearch) && NavMesh::SamplePosition(to, goal, kNavSearch) &&
        NavMesh::CalculatePath(start.position, goal.position, NavMesh::AllAreas, path)) {
        for (glm::vec3 corner : path.corners) {
            glm::vec3 toCorner = corner - from;
            toCorner.y = 0;
            if (glm::length(toCorner) > kArrivalDistance * 0.5f) {
                direction = toCorner;
                break;
            }
        }
    }
    direction.y = 0;
    const float length = glm::length(direction);
    return length > 0 ? direction / length : glm::vec3(0);
}

void PatrolModFSM::RotationUpdate(float) {
    if (interrupted) {
        if (Animator* animator = _animator.get()) animator->SetApplyRootMotion(true);
        interrupted = false;
        Tween::Rotate(transform(), {0, prevAng, 0}, kResumeTurnTime);
        rotated = true;
    } else if (!rotated) {
        return;  // a turn clip is playing
    }
    rotationTimer += Time::deltaTime();
    if (rotationTimer > rotationTime)
        if (Animator* animator = _animator.get()) animator->SetSpeed(1);
    if (rotationTimer > lookTime) {
        TurnAround();
        rotationTimer = 0;
    }
}

void PatrolModFSM::TurnAround() {
    rotated = false;
    k = k == 1 ? 0 : k + 1;
    Animator* animator = _animator.get();
    if (animator) animator->SetSpeed(animRotationTimeReference / rotationTime);
    std::string_view trigger;
    switch (rotationStyle) {
        case RotationStyle::LeftRight:
            trigger = k == 1 ? ANIMATOR_ROTATER : ANIMATOR_ROTATEL;
            break;
        case RotationStyle::RightLeft:
            trigger = k == 1 ? ANIMATOR_ROTATEL : ANIMATOR_ROTATER;
            break;
        case RotationStyle::RightRight:
            trigger = ANIMATOR_ROTATER;
            break;
        case RotationStyle::LeftLeft:
            trigger = ANIMATOR_ROTATEL;
            break;
        case RotationStyle::Random:
            trigger = Application::Get().random().Value() > 0.5f ? ANIMATOR_ROTATEL : ANIMATOR_ROTATER;
            break;
        default:
            throw std::out_of_range("PatrolModFSM: unknown rotation style " +
                                    std::to_string(static_cast<int>(rotationStyle)));
    }
    if (animator) animator->SetTrigger(trigger);
}

float PatrolModFSM::GetPrevAng() {
    return patrolMode == PatrolMode::Rotation ? ang0 + 180.0f * static_cast<float>(k) : Yaw();
}

void PatrolModFSM::Interrupt() {
    interrupted = true;
    prevAng = GetPrevAng();
    StopBody();
}

void PatrolModFSM::Disable() {
    StopBody();
}

void PatrolModFSM::StopBody() {
    if (Rigidbody* body = _rb.get()) body->SetVelocity(glm::vec3(0));
}

float PatrolModFSM::Yaw() const {
    return transform().eulerAngles().y;
}

}  // namespace tf
