/*
 * Runs a guard's reaction to noises, alarms and bodies as a small state machine. Hear, Alert and
 * AlertSource each choose a point through TargetTo, which enters Rotate; Act then counts the
 * timers and moves on through Watch, Move and Wait, and finally Return and ReturnRotate.
 * TransitWanderingState does the work of entering a state, while Act decides when to leave it. Two
 * clocks run side by side: wanderingTimer for the current state, alertedTimer for the whole
 * search. While wandering is set, the saved post stays untouched, so the guard can find its way
 * back.
 */
#include "enemies/perception/look_mod_fsm.h"

#include "enemies/damage/enemy_ragdoll.h"
#include "enemies/fsm/enemy_collection.h"
#include "enemies/fsm/enemy_fsm.h"
#include "enemies/perception/body_ping.h"
#include "enemies/perception/kills_manager.h"
#include "enemies/perception/senses_links.h"
#include "enemies/perception/shooting_mod_fsm.h"
#include "engine/animation/animator.h"
#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "framework/debugdraw/ddraw.h"
#include "framework/extensions/helper.h"

#include <glm/gtx/vector_angle.hpp>

#include <cmath>
#include <stdexcept>

namespace tf {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// The angle between two floor directions, in degrees; 0 when either has no direction.
float FlatAngle(glm::vec3 a, glm::vec3 b) {
    const glm::vec2 fa(a.x, a.z), fb(b.x, b.z);
    const float la = glm::length(fa), lb = glm::length(fb);
    // Stops a division by zero; TurnTo then gets a turn that takes no time.
    if (la <= kEpsilon || lb <= kEpsilon) return 0;
    return glm::degrees(glm::angle(fa / la, fb / lb));
}

}  // namespace

void LookModFSM::Describe(Type<LookModFSM>& type) {
    type.Base<WanderingModFSM>();
    RegisterEnum<WanderingState>({{"Rotate", WanderingState::Rotate},
                                  {"Watch", WanderingState::Watch},
                                  {"Move", WanderingState::Move},
                                  {"Wait", WanderingState::Wait},
                                  {"Return", WanderingState::Return},
                                  {"ReturnRotate", WanderingState::ReturnRotate}});
    type.Field("heardRotationSpeed", &LookModFSM::heardRotationSpeed);
    type.Field("heardWatchTime", &LookModFSM::heardWatchTime);
    type.Field("heardWaitTime", &LookModFSM::heardWaitTime);
    type.Field("hearWanderTime", &LookModFSM::hearWanderTime);
    type.Field("timeToAlertOthers", &LookModFSM::timeToAlertOthers);
    type.Field("distanceToCome", &LookModFSM::distanceToCome);
    type.Field("distanceRnd", &LookModFSM::distanceRnd);
    type.Field("canSeeCorpse", &LookModFSM::canSeeCorpse);
    type.Field("noFollow", &LookModFSM::noFollow);
    type.Field("wallsMask", &LookModFSM::wallsMask);
    type.Field("heardFirstRotationSpeedK", &LookModFSM::heardFirstRotationSpeedK);
    type.Field("walkRadius", &LookModFSM::walkRadius);
}

void LookModFSM::OnStart() {
    WanderingModFSM::OnStart();
    _animator = Get<Animator>();
    _rb = Get<Rigidbody>();
    _shooting = Get<ShootingModFSM>();
    // The scaled times go into fields of their own and leave the registered values alone.
    hearWanderTimeFinal = hearWanderTime * senses_links::HearWanderTimeCoeff();
    timeToAlerOthersFinal = timeToAlertOthers * senses_links::HearAlertOthersTimeCoeff();
    // This scales the agent's speed in place, so running it twice would apply the coefficient
    // twice.
    if (NavMeshAgent* walker = agent.get()) walker->SetSpeed(walker->speed() * senses_links::EngageSpeedCoeff());
}

void LookModFSM::SetAgentEnabled(bool enabled) {
    if (NavMeshAgent* walker = agent.get()) walker->SetEnabled(enabled);
}

bool LookModFSM::AgentEnabled() const {
    NavMeshAgent* walker = agent.get();
    return walker && walker->enabled();
}

void LookModFSM::WalkTo(glm::vec3 destination) {
    if (NavMeshAgent* walker = agent.get()) walker->SetDestination(destination);
}

// A missing agent reports 0, which looks like having arrived; Act therefore asks AgentEnabled
// before it trusts this distance.
float LookModFSM::RemainingDistance() const {
    NavMeshAgent* walker = agent.get();
    return walker ? walker->remainingDistance() : 0;
}

void LookModFSM::SetWalking(bool walking) {
    if (Animator* anim = _animator.get()) anim->SetBool(ANIMATOR_WALKING, walking);
}

// Starts the turn and returns how long it takes, which the caller uses as the state's timer so
// that the state ends with the turn. A turn of 90 degrees at speed 180 takes 0.5 s with k = 1 and
// 1 s with k = 2. A speed of zero or less counts as 1, which avoids a division by zero.
float LookModFSM::TurnTo(float yaw, float k) {
    const float radians = glm::radians(yaw);
    const glm::vec3 facing(std::sin(radians), 0, std::cos(radians));
    const float speed = heardRotationSpeed > 0 ? heardRotationSpeed : 1;
    const float time = FlatAngle(transform().forward(), facing) / speed * k;
    Tween::Rotate(transform(), glm::vec3(0, yaw, 0), time);
    return time;
}

void LookModFSM::TargetTo(glm::vec3 pos) {
    // The post is saved only when the guard leaves it. Callers must set wandering after this call,
    // not before, or the guard would have no fresh place to return to; a later target in the same
    // search must not overwrite it.
    if (!wandering) {
        prevPos = transform().position();
        MovementModFSM* movement = Get<MovementModFSM>();
        prevAng = movement ? movement->GetPrevAng() : transform().eulerAngles().y;
    }
    heardPos = pos;
    TransitWanderingState(WanderingState::Rotate);
    // Speed left over from the patrol would make the guard slide while it turns.
    if (Rigidbody* body = _rb.get()) body->SetVelocity(glm::vec3(0));
}

void LookModFSM::Hear(glm::vec3 noisePos) {
    if (!canHear) return;
    // Every noise extends the search, even one that does not change the target.
    alertedTimer = hearWanderTimeFinal;
    // A guard at its post or under an alarm starts a fresh investigation of the noise. One already
    // investigating changes target only while in Move or Wait; during the turns, Watch and Return
    // the noise just renews the clock.
    if (alerted || !wandering) {
        TargetTo(noisePos);
        wandering = true;
        heardPlayer = true;
        alerted = false;
        ShowQuestionMark(false);
        senses_links::PlaySound(senses_links::Sound::EnemySpot, transform().position());
    } else if (wanderingState == WanderingState::Move || wanderingState == WanderingState::Wait) {
        TargetTo(noisePos);
    }
}

void LookModFSM::Alert(glm::vec3 position, bool) {
    if (!enabled()) return;
    // A guard already following a noise keeps its current course, and the alarm only changes its
    // flags and its clock.
    if (heardPlayer && wanderingState != WanderingState::Rotate && wanderingState != WanderingState::ReturnRotate) {
        wandering = true;
    } else {
        TargetTo(position);
        wandering = true;
        // A guard that has not heard the player swaps the alarm's position for a random point near
        // itself. The post was saved by the first TargetTo, and wandering is already set, so the
        // second one leaves it alone.
        if (!heardPlayer) SetNewAlertTarget(transform().position());
    }
    alertSource = false;
    alerted = true;
    KillsManager* kills = KillsManager::instance().get();
    // With no manager the clock starts at 0, so the guard turns back as soon as an update finds it
    // in Move.
    alertedTimer = kills ? kills->alertTime : 0;
    ShowQuestionMark(true);
}

void LookModFSM::SetNewAlertTarget(glm::vec3 basis) {
    const glm::vec3 own = transform().position();
    SceneObject* player = senses_links::Agent();
    const glm::vec3 d = player ? player->transform().position() - own : glm::vec3(0);
    Random& random = Application::Get().random();
    NavMeshHit hit;
    for (int attempt = 1;; ++attempt) {
        const glm::vec3 candidate = basis + random.InsideUnitSphere() * walkRadius;
        const bool found = NavMesh::SamplePosition(candidate, hit, walkRadius, NavMesh::AllAreas);
        // The limit is tested before the filters, so the try after kRoamTries is taken as it
        // stands and the loop is sure to end.
        if (attempt > kRoamTries) break;
        if (!found || hit.distance < 0.5f * walkRadius || hit.distance > 1.7f * walkRadius) continue;
        const glm::vec3 away = candidate - own;
        // A negative dot product means the point lies away from the player, and such points are
        // dropped when the draw is under 0.5. With the player at (5, 0) and a point at (-2, 1)
        // from the guard it is -10. With no player d is zero and the test drops nothing.
        if (d.x * away.x + d.z * away.z < 0 && random.Value() < 0.5f) continue;
        break;
    }
    DDraw::DrawPoint(hit.position, {Color(1, 1, 0, 1), 2.0f});
    TargetTo(hit.position);
}

void LookModFSM::Act(float delta) {
    // Interrupt switched the agent off; the first update afterwards switches it on again only for
    // the two states that walk.
    if (interrupted) {
        SetAgentEnabled(wanderingState == WanderingState::Move || wanderingState == WanderingState::Return);
        interrupted = false;
    }
    wanderingTimer -= delta;
    alertedTimer -= delta;
    switch (wanderingState) {
        case WanderingState::Rotate:
            if (wanderingTimer < 0) TransitWanderingState(WanderingState::Watch);
            break;
        case WanderingState::Watch:
            if (wanderingTimer < 0)
                TransitWanderingState(noFollow ? WanderingState::ReturnRotate : WanderingState::Move);
            break;
        case WanderingState::Move:
            if (AgentEnabled() && RemainingDistance() < distanceToCome + rndDist)
                TransitWanderingState(WanderingState::Wait);
            // Tested after arrival, so when both happen in one update the guard enters Wait and at
            // once goes on to Return.
            if (alertedTimer < 0) TransitWanderingState(WanderingState::Return);
            break;
        case WanderingState::Wait:
            if (wanderingTimer < 0) {
                // Forgetting the noise here lets a later alarm give the guard a new target instead
                // of keeping the old course.
                heardPlayer = false;
                // While the search clock lasts, each wait ends with another random point, and the
                // cycle starts over at Rotate.
                if (alertedTimer < 0)
                    TransitWanderingState(WanderingState::Return);
                else
                    SetNewAlertTarget(transform().position());
            }
            break;
        case WanderingState::Return:
            if (AgentEnabled() && RemainingDistance() < kBackAtPost)
                TransitWanderingState(WanderingState::ReturnRotate);
            break;
        case WanderingState::ReturnRotate:
            // The state stays at ReturnRotate after the search ends; wandering is the flag that
            // tells whether it is still running.
            if (wanderingTimer < 0) wandering = false;
            break;
        default:
            throw std::out_of_range("LookModFSM: no such wandering state");
    }
}

void LookModFSM::TransitWanderingState(WanderingState state) {
    switch (state) {
        case WanderingState::Rotate: {
            SetAgentEnabled(false);
            const glm::vec3 d = heardPos - transform().position();
            // Yaw is measured from +z towards +x, hence x comes first: an offset of (1, 0, 1)
            // gives 45 degrees and (1, 0, 0) gives 90.
            heardTarAng = std::atan2(d.x, d.z) * kDegreesPerRadian;
            // A turn still running would fight the new one over the rotation. The kill has to come
            // before TurnTo, or it would end the turn just started.
            Tweens::Kill(transform());
            wanderingTimer = TurnTo(heardTarAng, heardFirstRotationSpeedK);
            if (Animator* anim = _animator.get()) {
                anim->SetApplyRootMotion(false);
                anim->SetBool(ANIMATOR_WALKING, false);
                anim->SetTrigger(ANIMATOR_IDLE);
            }
            break;
        }
        case WanderingState::Watch:
            // A guard that found a body stands for its own length of time here, because leaving
            // Watch for Move is what raises the alarm.
            wanderingTimer = alertSource ? timeToAlerOthersFinal : heardWatchTime;
            break;
        case WanderingState::Move:
            if (alertSource) TransitAlert();
            SetWalking(true);
            SetAgentEnabled(true);
            WalkTo(heardPos);
            // A random extra stopping distance keeps guards sent to one spot from all halting
            // equally far from it: with distanceRnd 2 and a draw of 0.25 the guard stops 0.5 units
            // sooner.
            rndDist = Application::Get().random().Value() * distanceRnd;
            break;
        case WanderingState::Wait:
            SetWalking(false);
            wanderingTimer = heardWaitTime;
            SetAgentEnabled(false);
            break;
        case WanderingState::Return:
            SetWalking(true);
            SetAgentEnabled(true);
            WalkTo(prevPos);
            rndDist = 0;
            if (alertedTimer < 0) HideQuestionMark();
            break;
        case WanderingState::ReturnRotate:
            SetAgentEnabled(false);
            SetWalking(false);
            wanderingTimer = TurnTo(prevAng, 1);
            break;
        default:
            throw std::out_of_range("LookModFSM: no such wandering state");
    }
    wanderingState = state;
}

// Marks the body as seen only when the alarm goes out; until then another guard may still discover
// it. Once marked, CheckCorpses passes over it for everyone.
void LookModFSM::TransitAlert() {
    if (EnemyFSM* corpse = seenCorpse.get()) {
        if (WanderingModFSM* theirs = corpse->GetWandering().get()) theirs->SetBodySeen(true);
        seenCorpse = nullptr;
    }
    senses_links::RaiseAlarm(transform().position());
}

bool LookModFSM::CheckCorpses() {
    // One body at a time: a guard that is already reporting one, or still holds one, does not look
    // for others.
    if (!enabled() || !canSeeCorpse || alertSource || seenCorpse) return false;
    EnemyCollection* registry = EnemyCollection::instance().get();
    ShootingModFSM* shooting = _shooting.get();
    if (!registry || !shooting) return false;
    // This wide circle only gathers candidates; IsCorpseVisible applies the much narrower test of
    // reach, angle and walls.
    for (EnemyFSM* enemy : registry->GetEnemies(transform().position(), 2 * shooting->visionDistance, false, false)) {
        // An enemy whose state machine is still enabled is not a body.
        if (enemy->enabled()) continue;
        WanderingModFSM* theirs = enemy->GetWandering().get();
        if ((theirs && theirs->BodySeen()) || !IsCorpseVisible(*enemy)) continue;
        seenCorpse = Ref<EnemyFSM>(enemy);
        EnemyRagdoll* ragdoll = enemy->GetRagdoll().get();
        const Transform* root = ragdoll ? ragdoll->RootBone() : nullptr;
        const Transform* hit = ragdoll ? ragdoll->HitBone() : nullptr;
        // Aims midway between the ragdoll's root and the bone that was hit, as the body may lie
        // stretched out or away from its object; lacking either bone, the object's position has to
        // do.
        const glm::vec3 at = root && hit ? (root->position() + hit->position()) * 0.5f : enemy->transform().position();
        AlertSource(at);
        if (BodyPing* ping = enemy->Get<BodyPing>()) ping->PingBody();
        return true;
    }
    return false;
}

bool LookModFSM::IsCorpseVisible(EnemyFSM& corpse) const {
    const ShootingModFSM* shooting = _shooting.get();
    const EnemyRagdoll* ragdoll = corpse.GetRagdoll().get();
    if (!shooting || !ragdoll) return false;
    const glm::vec3 eye = transform().position() + glm::vec3(0, kCorpseEyeHeight, 0);
    // A body is noticed from nearer than the full vision distance: with visionDistance 8 the reach
    // is 4 times kCorpseSightShare.
    const float reach = shooting->visionDistance * 0.5f * kCorpseSightShare;
    const float angle = shooting->visionAng * kCorpseSightShare;
    // One bone in the cone with no wall before it is enough, so a body half hidden behind a corner
    // can still be found.
    for (const Transform* bone : {ragdoll->HitBone(), ragdoll->RootBone()}) {
        if (!bone) continue;
        const glm::vec3 v = bone->position() - eye;
        if (!Helper::InConeXZ(reach, angle, v, transform().forward())) continue;
        // The ray covers only a share of the way to the bone, and only layers in wallsMask can
        // block it.
        if (!DDraw::Raycast(eye, v, kCorpseRayShare * glm::length(v), wallsMask)) return true;
    }
    return false;
}

void LookModFSM::AlertSource(glm::vec3 pos) {
    // While the flag is set further calls are ignored, so the turn, the sound and the clock are
    // not restarted; Alert clears it.
    if (!enabled() || alertSource) return;
    TargetTo(pos);
    wandering = true;
    alertSource = true;
    // The walk to the body is timed like an investigation. Left at whatever the clock last held, it
    // would have run out long before, and the guard would turn back at its first step instead of
    // going to look (a level with an alarm sets the alarm's own length on top of this).
    alertedTimer = hearWanderTimeFinal;
    senses_links::PlaySound(senses_links::Sound::EnemySpot, transform().position());
    ShowQuestionMark(true);
}

void LookModFSM::Interrupt() {
    WanderingModFSM::Interrupt();
    SetAgentEnabled(false);
    seenCorpse = nullptr;
    // With wandering cleared, the next TargetTo saves the place where the guard then stands as its
    // post.
    wandering = false;
    alerted = false;
    interrupted = true;
}

void LookModFSM::Disable() {
    SetAgentEnabled(false);
    HideQuestionMark();
}

}  // namespace tf
