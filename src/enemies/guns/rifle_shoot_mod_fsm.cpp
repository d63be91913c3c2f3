/*
 * Applies the rifle's damage directly and draws its line of fire separately, so the traces have no
 * say in whether a shot hits. Shoot hurts the agent, restarts the fade of both traces and casts a
 * ray just for glass. The late step keeps the trace length matched to the nearest wall. The shield
 * variant wraps the same rifle and tweens its shield between a pose recorded at start and a
 * configured one.
 */
#include "enemies/guns/rifle_shoot_mod_fsm.h"

#include "enemies/guns/gun_shot.h"
#include "enemies/perception/senses_links.h"
#include "engine/animation/aim_ik.h"
#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "framework/debugdraw/ddraw.h"

namespace tf {
namespace {

void FadeTrace(SpriteRenderer* trace) {
    if (!trace) return;
    // A fade left from the previous shot would keep lowering the alpha that is reset here.
    Tweens::Kill(*trace);
    trace->color = Color(1, 1, 1, RifleShootModFSM::kTraceAlpha);
    Tween::To(
        *trace, [trace] { return trace->color.a; }, [trace](float a) { trace->color.a = a; }, 0.0f,
        RifleShootModFSM::kTraceFade);
}

}  // namespace

void RifleShootModFSM::Describe(Type<RifleShootModFSM>& type) {
    type.Base<ShootingModFSM>();
    type.Field("damage", &RifleShootModFSM::damage);
    type.Field("killImpulse", &RifleShootModFSM::killImpulse);
    type.Field("shootEffect", &RifleShootModFSM::shootEffect);
    type.Field("traceMask", &RifleShootModFSM::traceMask);
    type.Field("glassMask", &RifleShootModFSM::glassMask);
    type.Field("traceParent", &RifleShootModFSM::traceParent);
    type.Field("trace1", &RifleShootModFSM::trace1);
    type.Field("trace2", &RifleShootModFSM::trace2);
}

void RifleShootModFSM::OnStart() {
    ShootingModFSM::OnStart();
    if (trace1) {
        // Fully transparent until the first shot brings the traces up through FadeTrace.
        trace1->color = Color(1, 1, 1, 0);
        if (trace2) trace2->color = Color(1, 1, 1, 0);
    }
}

void RifleShootModFSM::Shoot() {
    SceneObject* agent = senses_links::Agent();
    if (!agent) return;
    const glm::vec3 own = transform().position();
    glm::vec3 d = agent->transform().position() - own;
    d.y = 0;
    const float length = glm::length(d);
    // An agent straight above or below gives a zero direction: it is still hurt but not pushed.
    const glm::vec3 direction = length > kEpsilon ? d / length : glm::vec3(0);
    // No ray is tested against the agent, so deciding whether it can be hit is up to the caller.
    senses_links::HitAgent(damage * senses_links::EnemyDamage(), direction * killImpulse);
    senses_links::PlaySound(senses_links::Sound::ShootEnemy, own);
    gun_shot::PlayEffect(shootEffect.get());
    FadeTrace(trace1.get());
    FadeTrace(trace2.get());

    RaycastHit hit;
    // The ray runs level from eye height and reaches half the sight distance: with a sight of 10,
    // only glass within 5 units breaks. The agent has already been hit, so glass does not stop the
    // shot.
    if (DDraw::Raycast(own + glm::vec3(0, kEyeHeight, 0), direction, hit, visionDistance * 0.5f, glassMask) &&
        hit.collider)
        if (Component* breakable = senses_links::ShotBreakable(*hit.collider))
            senses_links::Break(*breakable, hit.point, direction);
}

void RifleShootModFSM::SetTraceLength() {
    SceneObject* holder = traceParent.get();
    if (!trace1 || !holder) return;
    Transform& at = holder->transform();
    RaycastHit hit;
    const glm::vec3 down = at.TransformDirection(glm::vec3(0, -1, 0));
    const float length =
        DDraw::Raycast(at.position(), down, hit, kTraceReach, traceMask) ? hit.distance + kTraceOvershoot : kTraceReach;
    const glm::vec3 local = at.localScale();
    // The scale contributed by the parents. The wanted length is in world units while the scale
    // set below is local, so it must be divided out: a wall at 6 units gives 6.3, and under
    // parents scaled by 2 the local value is 3.15. A local scale of zero cannot be divided by, so
    // 1 is assumed.
    const float inherited = local.y != 0 ? at.lossyScale().y / local.y : 1;
    if (inherited != 0) at.SetLocalScale({local.x, length / inherited, local.z});
}

void RifleShootModFSM::OnLateFrame() {
    // The aim solver bends the figure before the late step, so the traces follow the new aim here.
    AimIK* solver = aimer.get();
    // With the solver absent or disabled, the traces keep their last length.
    if (solver && solver->enabled()) SetTraceLength();
}

void RifleShootModFSM::Disable() {
    ShootingModFSM::Disable();
    if (SceneObject* holder = traceParent.get()) holder->SetActive(false);
}

void RifleShieldShootModFSM::Describe(Type<RifleShieldShootModFSM>& type) {
    type.Base<RifleShootModFSM>();
    type.Field("shield", &RifleShieldShootModFSM::shield);
    type.Field("shieldPosShoot", &RifleShieldShootModFSM::shieldPosShoot);
    type.Field("shieldRotShoot", &RifleShieldShootModFSM::shieldRotShoot);
}

void RifleShieldShootModFSM::OnStart() {
    RifleShootModFSM::OnStart();
    if (Transform* at = shield.get()) {
        // The resting pose must be recorded before Init first moves the shield, as Interrupt
        // returns to it.
        shieldPosIdle = at->localPosition();
        shieldRotIdle = at->localRotation();
    }
}

void RifleShieldShootModFSM::Init() {
    if (Transform* at = shield.get()) {
        // Stops a return to rest that may still be running, which would pull against the move into
        // cover.
        Tweens::Kill(*at);
        Tween::LocalMove(*at, shieldPosShoot, kShieldMoveTime);
        Tween::LocalRotate(*at, shieldRotShoot, kShieldMoveTime);
    }
    RifleShootModFSM::Init();
}

void RifleShieldShootModFSM::Interrupt() {
    if (Transform* at = shield.get()) {
        Tween::LocalMove(*at, shieldPosIdle, kShieldMoveTime);
        // The resting rotation is stored as a quaternion, but the tween takes Euler angles, as
        // with shieldRotShoot.
        Tween::LocalRotate(*at, EulerAngles(shieldRotIdle), kShieldMoveTime);
    }
    RifleShootModFSM::Interrupt();
}

}  // namespace tf
