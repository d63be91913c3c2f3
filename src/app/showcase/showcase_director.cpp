/*
 * Drives a looping scripted shoot-out between two figures and plays their footstep sounds. The
 * routine Play sets the order and timing of a round and largely just changes goals and flags;
 * OnFrame reads these every frame and does the gradual work of turning the figures and easing
 * their aim weights. Reset has to undo what KnockDown did, since the same agent object is used
 * again each round. Walker, turning code and ragdoll take turns at moving the agent.
 */
#include "app/showcase/showcase_director.h"

#include "engine/animation/aim_ik.h"
#include "engine/animation/animator.h"
#include "engine/animation/ragdoll.h"
#include "engine/application.h"
#include "engine/audio/audio_source.h"
#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/static_batching.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

#include <cmath>

namespace tf::app {
namespace {

constexpr float kAimRate = 5;      // aim weight per second
constexpr float kArrived = 0.15f;  // units from the spot that count as there
constexpr float kFacing = 3;       // degrees off that count as facing

// Yaw in degrees, 0 along +z and 90 along +x: a point straight to the +x side gives atan2(1, 0),
// which is 90. Height plays no part.
float YawTowards(const Transform& from, glm::vec3 point) {
    const glm::vec3 to = point - from.position();
    return glm::degrees(std::atan2(to.x, to.z));
}

}  // namespace

void ShowcaseDirector::Describe(Type<ShowcaseDirector>& type) {
    type.Field("agent", &ShowcaseDirector::agent_).Required();
    type.Field("guard", &ShowcaseDirector::guard_).Required();
    type.Field("start", &ShowcaseDirector::start_).Required();
    type.Field("spot", &ShowcaseDirector::spot_).Required();
    type.Field("target", &ShowcaseDirector::target_).Required();
    // The fields from here on are optional: the scene references among them are tested for null
    // before use, and the numbers and colours have initial values in the class.
    type.Field("sparks", &ShowcaseDirector::sparks_);
    type.Field("hit", &ShowcaseDirector::hit_);
    type.Field("guardCone", &ShowcaseDirector::guardCone_);
    type.Field("coneCalm", &ShowcaseDirector::coneCalm_);
    type.Field("coneAlert", &ShowcaseDirector::coneAlert_);
    type.Field("banner", &ShowcaseDirector::banner_);
    type.Field("shots", &ShowcaseDirector::shots_);
    type.Field("shotInterval", &ShowcaseDirector::shotInterval_);
    type.Field("knockback", &ShowcaseDirector::knockback_);
    type.Field("turnSpeed", &ShowcaseDirector::turnSpeed_);
}

void ShowcaseDirector::OnStart() {
    // The room never moves: its walls, floors and furniture draw in a few calls.
    StaticBatching::CombineLoadedScenes();
    StartRoutine(Play());
}

Routine ShowcaseDirector::Play() {
    for (;;) {
        Reset();
        co_await Seconds(0.5f);

        stage_ = Stage::Running;
        SceneObject& agent = agent_.Follow();
        NavMeshAgent& walker = *agent.Get<NavMeshAgent>();
        agent.Get<Animator>()->SetTrigger("Run");
        walker.updateRotation = true;
        walker.SetDestination(spot_->position());
        co_await Until([this] { return Arrived(); });

        stage_ = Stage::Aiming;
        // From here TurnTowards sets the yaw in OnFrame; a walker still steering its own rotation
        // would pull against it.
        walker.updateRotation = false;
        facingTarget_ = true;
        aimGoal_ = 1;
        // Leaves OnFrame time to finish: at the default 540 degrees per second a half turn takes
        // 0.33 seconds, and the aim weight needs 0.2.
        co_await Seconds(0.45f);

        stage_ = Stage::Firing;
        for (int shot = 0; shot < shots_; ++shot) {
            Fire();
            co_await Seconds(shotInterval_);
        }

        // The guard has heard it: it turns, aims and fires back.
        stage_ = Stage::Answered;
        SceneObject& guard = guard_.Follow();
        guard.Get<Animator>()->SetTrigger("Aiming");
        TintCone(coneAlert_);
        guardFacing_ = true;
        guardAimGoal_ = 1;
        co_await Seconds(0.55f);
        guard.Get<Animator>()->SetTrigger("Fire");
        if (ParticleSystem* flash = guard.GetInChildren<ParticleSystem>()) flash->Play();
        co_await Seconds(0.05f);

        stage_ = Stage::Falling;
        KnockDown();
        co_await Until([this] { return agent_->Get<Ragdoll>()->atRest(); });
        stage_ = Stage::Resting;
        co_await Seconds(1.5f);

        guard.Get<Animator>()->SetTrigger("NoAiming");
        TintCone(coneCalm_);
        guardAimGoal_ = 0;
        guardFacing_ = false;
        // Lets the guard's aim and the cone's colour ease back, 0.2 seconds each, before Reset
        // sets the weights to 0 at a stroke.
        co_await Seconds(0.6f);
    }
}

void ShowcaseDirector::Reset() {
    stage_ = Stage::Waiting;
    SceneObject& agent = agent_.Follow();
    // The bodies must let go of the bones before the walker is enabled and places the agent, the
    // reverse of the order in KnockDown.
    agent.Get<Ragdoll>()->SetSimulated(false);
    NavMeshAgent& walker = *agent.Get<NavMeshAgent>();
    walker.SetEnabled(true);
    walker.Warp(start_->position());
    walker.ResetPath();
    agent.transform().SetRotation(start_->rotation());
    AimIK& aim = *agent.Get<AimIK>();
    aim.SetEnabled(true);
    aim.SetTarget(target_.get());
    aimWeight_ = aimGoal_ = 0;
    aim.SetWeight(0);
    facingTarget_ = false;

    AimIK& guardAim = *guard_->Get<AimIK>();
    guardAim.SetTarget(agent.Get<Ragdoll>()->FindBone("Chest"));
    guardAimWeight_ = guardAimGoal_ = 0;
    guardAim.SetWeight(0);
}

void ShowcaseDirector::Fire() {
    SceneObject& agent = agent_.Follow();
    Animator& animator = *agent.Get<Animator>();
    animator.SetInteger("Hit Style", 4);
    animator.SetTrigger("Hit");
    if (ParticleSystem* flash = agent.GetInChildren<ParticleSystem>()) flash->Play();
    if (ParticleSystem* sparks = sparks_.get()) sparks->Play();
    if (Transform* banner = banner_.get()) {
        // With shots closer together than the 0.25 seconds of a punch, two tweens would otherwise
        // drive the same scale.
        Tweens::Kill(*banner, true);
        Tween::Punch(
            *banner, [banner] { return banner->localScale(); }, [banner](glm::vec3 s) { banner->SetLocalScale(s); },
            glm::vec3(0.18f), 0.25f, 8, 0.4f);
    }
}

void ShowcaseDirector::KnockDown() {
    SceneObject& agent = agent_.Follow();
    // Weight and goal drop to 0 together; with the goal alone, OnFrame would ease the aim out
    // during the fall.
    aimGoal_ = aimWeight_ = 0;
    facingTarget_ = false;
    agent.Get<AimIK>()->SetWeight(0);
    agent.Get<AimIK>()->SetEnabled(false);
    // The bones are the bodies' now; the walker would drag the object from under them.
    agent.Get<NavMeshAgent>()->SetEnabled(false);
    Ragdoll& ragdoll = *agent.Get<Ragdoll>();
    ragdoll.SetSimulated(true);
    if (ParticleSystem* hit = hit_.get()) hit->Play();
    glm::vec3 away = agent.transform().position() - guard_->transform().position();
    away.y = 0;
    // With both figures on one spot the direction has no length to normalize, so the agent is
    // pushed backwards instead. With the guard straight off to the -x side, away is (1, 0, 0) and
    // the push below is (38, 11.4, 0) at the default knockback.
    away = glm::length(away) > 1e-3f ? glm::normalize(away) : -agent.transform().forward();
    if (Transform* chest = ragdoll.FindBone("Chest"))
        if (Rigidbody* body = chest->object().Get<Rigidbody>())
            body->AddForce((away + glm::vec3(0, 0.3f, 0)) * knockback_, ForceMode::Impulse);
}

void ShowcaseDirector::TintCone(Color color) {
    if (MeshRenderer* cone = guardCone_.get()) {
        Material& material = cone->material();
        Tweens::Kill(material);
        Tween::To(
            material, [&material] { return material.color(); }, [&material](Color c) { material.SetColor(c); }, color,
            0.2f);
    }
}

bool ShowcaseDirector::Arrived() const {
    const NavMeshAgent& walker = *agent_->Get<NavMeshAgent>();
    glm::vec3 offset = agent_->transform().position() - spot_->position();
    offset.y = 0;
    // The second test covers a walker that has lost its path and stands still short of the spot;
    // without it Play would wait there for good.
    return glm::length(offset) < kArrived || (!walker.hasPath() && glm::length(walker.velocity()) < 0.05f);
}

bool ShowcaseDirector::TurnTowards(Transform& figure, glm::vec3 point, float degrees) {
    const float yaw = EulerAngles(figure.rotation()).y;
    const float wanted = YawTowards(figure, point);
    // At 540 degrees per second and 60 frames a second the limit is 9 degrees, so a 90-degree turn
    // takes ten frames. The rotation set next has no pitch or roll, which keeps the figure
    // upright.
    const float step = std::clamp(DeltaAngle(yaw, wanted), -degrees, degrees);
    figure.SetRotation(Euler(0, yaw + step, 0));
    return std::abs(DeltaAngle(yaw + step, wanted)) < kFacing;
}

void ShowcaseDirector::OnFrame() {
    SceneObject* agent = agent_.get();
    SceneObject* guard = guard_.get();
    if (!agent || !guard) return;
    const float dt = Time::deltaTime();
    // The animator gets the speed as a share of the walker's own, at most 1; while KnockDown has
    // the walker disabled, the last value stays.
    if (NavMeshAgent* walker = agent->Get<NavMeshAgent>(); walker && walker->isActiveAndEnabled())
        agent->Get<Animator>()->SetFloat("Speed", std::min(glm::length(walker->velocity()) / walker->speed(), 1.0f));
    if (facingTarget_ && target_.get()) TurnTowards(agent->transform(), target_->position(), turnSpeed_ * dt);
    if (guardFacing_) TurnTowards(guard->transform(), agent->transform().position(), turnSpeed_ * dt);

    // Moves a weight in a straight line and stops exactly at its goal: at 5 per second, going from
    // 0 to 1 takes 0.2 seconds at any frame rate.
    auto ease = [dt](float& weight, float goal) { weight += std::clamp(goal - weight, -kAimRate * dt, kAimRate * dt); };
    ease(aimWeight_, aimGoal_);
    ease(guardAimWeight_, guardAimGoal_);
    // Only the value handed on is curved, 0.25 becoming about 0.16, so the aim starts and ends
    // softly while the stored weight stays linear.
    if (AimIK* aim = agent->Get<AimIK>()) aim->SetWeight(SmoothStep(0, 1, aimWeight_));
    if (AimIK* aim = guard->Get<AimIK>()) aim->SetWeight(SmoothStep(0, 1, guardAimWeight_));
}

void ShowcaseSteps::Describe(Type<ShowcaseSteps>& type) {
    type.Field("source", &ShowcaseSteps::source_).Required();
    type.Action("StepsSound", &ShowcaseSteps::StepsSound);
}

void ShowcaseSteps::StepsSound() {
    AudioSource& source = source_.Follow();
    source.SetPitch(Application::Get().random().Range(0.9f, 1.1f));
    source.Play();
}

void RegisterShowcaseTypes() {
    Types::Register<ShowcaseDirector>("ShowcaseDirector");
    Types::Register<ShowcaseSteps>("ShowcaseSteps");
}

}  // namespace tf::app
