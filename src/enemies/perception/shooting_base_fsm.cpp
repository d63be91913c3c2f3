/*
 * Decides whether an enemy sees the agent and keeps the cone on the floor in step with that sight.
 * The test in hasTarget and the drawn cone both take half of visionDistance as radius and
 * visionAng as opening, so a change to one must reach the other. The kinds of this base switch
 * playerDetected, which hasTarget reads, and choose the cone's material and visibility through the
 * helpers here.
 */
#include "enemies/perception/shooting_base_fsm.h"

#include "enemies/perception/field_of_view.h"
#include "enemies/perception/senses_links.h"
#include "engine/animation/aim_ik.h"
#include "engine/animation/animator.h"
#include "engine/core/codec.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/debugdraw/ddraw.h"
#include "framework/dlog.h"
#include "framework/extensions/helper.h"

#include <glm/gtx/vector_angle.hpp>

namespace tf {

void ShootingBaseFSM::Describe(Type<ShootingBaseFSM>& type) {
    type.Base<ModuleFSM>();
    type.Field("visionDistance", &ShootingBaseFSM::visionDistance);
    type.Field("visionAng", &ShootingBaseFSM::visionAng);
    type.Field("showCone", &ShootingBaseFSM::showCone);
    type.Field("showConeAgroed", &ShootingBaseFSM::showConeAgroed);
    type.Field("wallsMask", &ShootingBaseFSM::wallsMask);
    type.Field("calm", &ShootingBaseFSM::calm);
    type.Field("aggro", &ShootingBaseFSM::aggro);
    type.Field("cone", &ShootingBaseFSM::cone);
    type.Field("aimer", &ShootingBaseFSM::aimer);
}

void ShootingBaseFSM::OnCreate() {
    _animator = Get<Animator>();
    if (FieldOfView* fov = cone.get()) _coneRenderer = fov->object().Get<MeshRenderer>();
}

void ShootingBaseFSM::OnStart() {
    // The cone gets its shape once, here; later changes to visionDistance or visionAng alter
    // hasTarget but not the drawing. With a visionDistance of 8 the radius is 4.
    if (FieldOfView* fov = cone.get()) {
        fov->viewRadius = visionDistance * 0.5f;
        fov->viewAngle = visionAng;
        fov->Init();
    }
    if (showCone) ShowConeRenderer(true);
}

Animator* ShootingBaseFSM::animator() const {
    return _animator.get();
}

MeshRenderer* ShootingBaseFSM::coneRenderer() const {
    return _coneRenderer.get();
}

void ShootingBaseFSM::SetConeMaterial(Material* material) {
    MeshRenderer* renderer = coneRenderer();
    if (renderer && material) renderer->SetSharedMaterial(material);
}

void ShootingBaseFSM::ShowConeRenderer(bool show) {
    if (MeshRenderer* renderer = coneRenderer()) renderer->SetEnabled(show);
}

// Does nothing here; a kind whose damage can be set overrides it.
void ShootingBaseFSM::SetDamage(float) {}

// Cheap tests run first and the wall ray last, so that it is cast only for an agent already inside
// the cone.
bool ShootingBaseFSM::hasTarget() {
    SceneObject* agent = senses_links::Agent();
    if (!agent) return false;
    const glm::vec3 position = transform().position();
    const glm::vec3 v = agent->transform().position() - position;
    if (!senses_links::AgentActive()) return false;
    // A guard that has begun to aim keeps its eyes on an agent who hides.
    if (!senses_links::AgentVisible() && !playerDetected) return false;
    const float length = glm::length(v);
    // The angle to straight up, taken from 90, gives the elevation. An agent 3 units ahead and 3
    // above stands at 45 degrees and is out of sight; one below gives a negative elevation and
    // passes. The length test keeps a zero vector from being divided.
    if (length > 0 && 90 - glm::degrees(glm::angle(v / length, glm::vec3(0, 1, 0))) > kMaxUpAngle) return false;
    if (!Helper::InConeXZ(visionDistance * 0.5f, visionAng, v, transform().forward())) return false;
    glm::vec3 flat(v.x, 0, v.z);
    const float flatLength = glm::length(flat);
    if (flatLength <= 0) return true;  // straight above or below: nothing lies between on the floor
    flat /= flatLength;
    return !DDraw::Raycast(position + glm::vec3(0, kEyeHeight, 0), flat, length, wallsMask);
}

// Sets showCone as well as the renderer, so this also undoes an earlier ConeActivate(false).
void ShootingBaseFSM::ResetCone() {
    DLog::Log({DLog::Level::Normal, this, {}}, "Resetted");
    showCone = true;
    ShowConeRenderer(true);
    if (FieldOfView* fov = cone.get()) fov->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    SetConeMaterial(calm.get());
}

// The choice is stored because ShootingModFSM::Interrupt goes back to it after aiming.
void ShootingBaseFSM::ConeActivate(bool value) {
    showCone = value;
    ShowConeRenderer(value);
}

}  // namespace tf
