/*
 * Moves a boss through its reaction to a hit and, for the patrol kind, through the time between
 * hits as well. Hit calls Recoil, which pushes agent and boss apart and starts the stun. Act then
 * goes to Step, which slides the boss while the stun lasts, sends it to its next point with the
 * navigation agent and ends the phase on arrival. The patrol kind shares all of that and, while
 * finished is set, walks its points or turns on the spot instead.
 */
#include "enemies/bosses/boss_runner_mod_fsm.h"

#include "engine/animation/aim_ik.h"
#include "engine/animation/animator.h"
#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "flow/services/remote_config_initter.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"

#include <algorithm>
#include <cmath>

namespace tf {
namespace {

constexpr float kNavSearch = 1;       // units around a sliding boss searched for the floor
constexpr float kArrivedWalk = 0.1f;  // units: a patrol point this near is reached
constexpr float kYawPerRadian = 57.29578f;

// Steps towards `to` without passing it: from 10 to 0 with a step of 3 gives 7, and from 2 gives
// 0. The second length test keeps a zero distance from being divided by.
glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    return length <= maxStep || length <= 0 ? to : from + d / length * maxStep;
}

}  // namespace

void BossRunnerModFSM::Describe(Type<BossRunnerModFSM>& type) {
    type.Base<BossPhasesModFSM>();
    type.Field("pushForceToPlayer", &BossRunnerModFSM::pushForceToPlayer);
    type.Field("pushForceToBoss", &BossRunnerModFSM::pushForceToBoss);
    type.Field("hitStunTime", &BossRunnerModFSM::hitStunTime);
    type.Field("bossPoints", &BossRunnerModFSM::bossPoints);
    type.Field("alignToPlayer", &BossRunnerModFSM::alignToPlayer);
    type.Field("agent", &BossRunnerModFSM::agent);
    type.Field("aimer", &BossRunnerModFSM::aimer);
    type.Field("animator", &BossRunnerModFSM::animator);
    type.Field("coneRenderer", &BossRunnerModFSM::coneRenderer);
}

void BossRunnerModFSM::OnStart() {
    _rb = Get<Rigidbody>();
    // The points stay where the level put them while the boss runs about.
    if (Transform* points = bossPoints.get()) points->SetParent(nullptr, true);
}

// atan2(x, z) measures yaw from +z: a direction along +z gives 0 degrees and one along +x gives
// 90. Pitch and roll stay as they are.
void BossRunnerModFSM::Face(glm::vec3 dir) {
    glm::vec3 euler = transform().eulerAngles();
    euler.y = std::atan2(dir.x, dir.z) * kYawPerRadian;
    transform().SetEulerAngles(euler);
}

void BossRunnerModFSM::Hit(glm::vec3) {
    Recoil(alignToPlayer);
}

// May be called again in mid-phase: the stun starts anew and bossPointN moves on, so a second hit
// during the run sends the boss to the point after the one it was heading for.
void BossRunnerModFSM::Recoil(bool align) {
    Character* player = GameConnector::Player();
    if (player) {
        const glm::vec3 to = player->transform().position() - transform().position();
        const float length = glm::length(to);
        const glm::vec3 dir = length > 0 ? to / length : transform().forward();
        player->SetPushVelocity(dir * pushForceToPlayer);
        pushVelocity = -dir * pushForceToBoss;
        if (align) Face(dir);
    }
    if (MeshRenderer* cone = coneRenderer.get()) {
        hasCone = cone->enabled();
        cone->SetEnabled(false);
    }
    if (AimIK* solver = aimer.get()) solver->SetEnabled(false);
    if (Animator* anim = animator.get()) anim->SetTrigger(ANIMATOR_DODGING);
    // A hit during the run stops it where the boss stands; the stun starts again.
    if (NavMeshAgent* nav = agent.get()) nav->SetEnabled(false);
    finished = false;
    reactTimer = 0;
    stunTimer = hitStunTime;
    if (bossPoints) ++bossPointN;
}

Transform* BossRunnerModFSM::RunTarget() const {
    Transform* points = bossPoints.get();
    if (!points || points->childCount() == 0) return nullptr;
    const auto count = static_cast<int>(points->childCount());
    // Wraps in both directions, since % keeps the sign: with 3 points, 4 gives 1, and -1 gives (-1
    // + 3) % 3 = 2.
    return &points->GetChild(static_cast<std::size_t>(((bossPointN % count) + count) % count));
}

// A physical body is given a speed that it keeps. Otherwise each call moves the transform by one
// frame's distance, so it has to be called once a frame for as long as the motion should go on.
void BossRunnerModFSM::SetBodyVelocity(glm::vec3 velocity) {
    Rigidbody* body = _rb.get();
    if (body && !body->isKinematic()) {
        body->SetVelocity(velocity);
        return;
    }
    // A kinematic boss is moved by its transform and kept on the floor, so that it slides along a
    // wall rather than into it.
    if (glm::length(velocity) <= 0) return;
    glm::vec3 target = transform().position() + velocity * Time::deltaTime();
    NavMeshHit onMesh;
    if (NavMesh::SamplePosition(target, onMesh, kNavSearch)) {
        target.x = onMesh.position.x;
        target.z = onMesh.position.z;
    }
    transform().SetPosition(target);
}

void BossRunnerModFSM::EndPhase() {
    finished = true;
    if (MeshRenderer* cone = coneRenderer.get()) cone->SetEnabled(hasCone);
}

void BossRunnerModFSM::Act(float delta) {
    if (finished) return;
    Step(delta);
}

void BossRunnerModFSM::Step(float delta) {
    if (stunTimer > 0) {
        if (delta > stunTimer) {
            Transform* target = RunTarget();
            if (!target) {
                EndPhase();
                return;
            }
            if (NavMeshAgent* nav = agent.get()) {
                nav->SetEnabled(true);
                nav->SetDestination(target->position());
            }
            SetBodyVelocity(glm::vec3(0));
            stunTimer = -1;
            if (Animator* anim = animator.get()) anim->SetBool(ANIMATOR_WALKING, true);
            return;
        }
        stunTimer -= delta;
        // Braking stops at zero, so a long frame cannot turn the slide round.
        pushVelocity = MoveTowards(pushVelocity, glm::vec3(0), kSlideDeceleration * delta);
        SetBodyVelocity(pushVelocity);
        return;
    }
    NavMeshAgent* nav = agent.get();
    Transform* target = RunTarget();
    // Without an agent to run with (or with its points gone) the boss is put on its point at once.
    if (nav && nav->enabled() && !(nav->remainingDistance() < kArrivedDistance)) return;
    SetBodyVelocity(glm::vec3(0));
    if (nav) nav->SetEnabled(false);
    // The run counts as over a little short of the point, within kArrivedDistance; placing the
    // boss here closes that gap, and it takes on the point's yaw.
    if (target) {
        transform().SetPosition(target->position());
        glm::vec3 euler = transform().eulerAngles();
        euler.y = target->eulerAngles().y;
        transform().SetEulerAngles(euler);
    }
    if (Animator* anim = animator.get()) anim->SetBool(ANIMATOR_WALKING, false);
    EndPhase();
}

// The registered base is BossPhasesModFSM, not the runner, so the runner's fields are listed again
// here, and one added there has to be added here too. alignToPlayer is left out, as Hit here
// passes true regardless.
void BossPatrolRunnerModFSM::Describe(Type<BossPatrolRunnerModFSM>& type) {
    type.Base<BossPhasesModFSM>();
    type.Field("pushForceToPlayer", &BossPatrolRunnerModFSM::pushForceToPlayer);
    type.Field("pushForceToBoss", &BossPatrolRunnerModFSM::pushForceToBoss);
    type.Field("hitStunTime", &BossPatrolRunnerModFSM::hitStunTime);
    type.Field("bossPoints", &BossPatrolRunnerModFSM::bossPoints);
    type.Field("agent", &BossPatrolRunnerModFSM::agent);
    type.Field("aimer", &BossPatrolRunnerModFSM::aimer);
    type.Field("animator", &BossPatrolRunnerModFSM::animator);
    type.Field("coneRenderer", &BossPatrolRunnerModFSM::coneRenderer);
    type.Field("patrolMode", &BossPatrolRunnerModFSM::patrolMode);
    type.Field("rotationTime", &BossPatrolRunnerModFSM::rotationTime);
    type.Field("rotationStyle", &BossPatrolRunnerModFSM::rotationStyle);
    type.Field("lookTime", &BossPatrolRunnerModFSM::lookTime);
    type.Field("timeOffset", &BossPatrolRunnerModFSM::timeOffset);
    type.Field("walkSpeedBase", &BossPatrolRunnerModFSM::walkSpeedBase);
    type.Field("wait1", &BossPatrolRunnerModFSM::wait1);
    type.Field("wait2", &BossPatrolRunnerModFSM::wait2);
    type.Field("cycled", &BossPatrolRunnerModFSM::cycled);
    type.Field("patrolPointsLocal", &BossPatrolRunnerModFSM::patrolPointsLocal);
    type.Field("animRotationTimeReference", &BossPatrolRunnerModFSM::animRotationTimeReference);
    type.Action("Rotated", &BossPatrolRunnerModFSM::Rotated);
}

float BossPatrolRunnerModFSM::Yaw() const {
    return transform().eulerAngles().y;
}

void BossPatrolRunnerModFSM::OnStart() {
    BossRunnerModFSM::OnStart();
    if (Transform* points = patrolPointsLocal.get()) {
        // World positions are copied, so the route stays put even if the point objects move later.
        for (Transform* point : points->children()) patrolPointsPTMTP.push_back(point->position());
        points->SetParent(nullptr, true);
    }
    Animator* anim = animator.get();
    if (patrolMode == PatrolMode::Patrol) {
        nPatrolPoint = -1;
        // Half a turn takes rotationTime: 2 seconds give 90 degrees a second. It must not be 0.
        patrolRotationSpeed = 180 / rotationTime;
        if (anim) anim->SetApplyRootMotion(false);
        PointReached();
    } else {
        rotated = true;
        ang0 = Yaw();
        rotationTimer -= timeOffset;
        // Here the turn itself is left to the animation: TurnAround only sets a trigger and writes
        // no yaw.
        if (anim) anim->SetApplyRootMotion(true);
    }
    walkSpeed = walkSpeedBase * RemoteConfigInitter::enemyWalkSpeedCoeff();
}

void BossPatrolRunnerModFSM::Hit(glm::vec3) {
    Recoil(true);
}

void BossPatrolRunnerModFSM::Act(float delta) {
    if (!finished) {
        Step(delta);
        return;
    }
    if (patrolMode == PatrolMode::Patrol)
        PatrolUpdate(delta);
    else
        RotationUpdate(delta);
}

// In rotation mode this is the angle of the side that k stands for, not the momentary yaw: with
// ang0 at 30 it is 30 or 210, even in mid-turn.
float BossPatrolRunnerModFSM::GetPrevAng() {
    return patrolMode == PatrolMode::Rotation ? ang0 + static_cast<float>(k) * 180 : Yaw();
}

void BossPatrolRunnerModFSM::Interrupt() {
    interrupted = true;
    prevAng = GetPrevAng();
    StopBody();
}

void BossPatrolRunnerModFSM::Disable() {
    StopBody();
}

void BossPatrolRunnerModFSM::StopBody() {
    SetBodyVelocity(glm::vec3(0));
}

void BossPatrolRunnerModFSM::PointReached() {
    if (patrolPointsPTMTP.empty()) return;
    const int count = static_cast<int>(patrolPointsPTMTP.size());
    int next = nPatrolPoint + (patrolReversed ? -1 : 1);
    endpoint = false;
    // With 3 points a cycled route goes 0, 1, 2, 0; otherwise it goes 0, 1, 2, 1, 0, 1. With a
    // single point the clamp holds the index at 0.
    if (next >= count || next < 0) {
        if (cycled) {
            next = (next + count) % count;
        } else {
            patrolReversed = !patrolReversed;
            next = std::clamp(nPatrolPoint + (patrolReversed ? -1 : 1), 0, count - 1);
        }
        endpoint = true;
    }
    nPatrolPoint = next;
    patrolPointPos = patrolPointsPTMTP[static_cast<std::size_t>(next)];
    waitTime = endpoint ? wait2 : wait1;
    waitTimer = 0;
}

void BossPatrolRunnerModFSM::PatrolUpdate(float delta) {
    if (patrolPointsPTMTP.empty()) return;
    glm::vec3 to = patrolPointPos - transform().position();
    to.y = 0;
    const float distance = glm::length(to);
    if (distance < kArrivedWalk) {
        waitTimer += delta;
        if (Animator* anim = animator.get()) anim->SetBool(ANIMATOR_WALKING, false);
        if (waitTimer >= waitTime) PointReached();
        return;
    }
    // Turn toward the point first, then walk.
    const float wanted = std::atan2(to.x, to.z) * kYawPerRadian;
    // The shortest way round: from yaw 350 to 10 the difference of -340 becomes 20.
    float turn = std::remainder(wanted - Yaw(), 360.0f);
    const float step = patrolRotationSpeed * delta;
    turn = std::clamp(turn, -step, step);
    glm::vec3 euler = transform().eulerAngles();
    euler.y += turn;
    transform().SetEulerAngles(euler);
    if (std::abs(std::remainder(wanted - euler.y, 360.0f)) > 1) return;
    if (Animator* anim = animator.get()) anim->SetBool(ANIMATOR_WALKING, true);
    // Taking the smaller length keeps a long frame from overshooting the point; `to` has no
    // height, so y is unchanged.
    transform().SetPosition(transform().position() + to / distance * std::min(distance, walkSpeed * delta));
}

void BossPatrolRunnerModFSM::RotationUpdate(float delta) {
    if (interrupted) {
        interrupted = false;
        rotationTimer = 0;
    }
    rotationTimer += delta;
    // TurnAround clears rotated, and no further turn starts until it is set again, however long
    // the timer has run.
    if (rotated && rotationTimer > lookTime) TurnAround();
}

void BossPatrolRunnerModFSM::TurnAround() {
    bool left = false;
    switch (rotationStyle) {
        case RotationStyle::LeftRight:
            left = k == 0;
            break;
        case RotationStyle::RightLeft:
            left = k != 0;
            break;
        case RotationStyle::RightRight:
            left = false;
            break;
        case RotationStyle::LeftLeft:
            left = true;
            break;
        case RotationStyle::Random:
            left = Application::Get().random().Range(0, 2) == 0;
            break;
    }
    if (Animator* anim = animator.get()) {
        anim->SetTrigger(left ? ANIMATOR_ROTATEL : ANIMATOR_ROTATER);
    }
    rotated = false;
    // k flips between 0 and 1 with each turn, so LeftRight goes left and then right, while
    // RightRight keeps going round the same way. It flips without an animator too.
    k = 1 - k;
    rotationTimer = 0;
}

}  // namespace tf
