/*
 * Moves the level camera's rig once per late frame, choosing one view: the title spin wins over
 * the offer view, which wins over play. StartGame and the timed distance setters mostly write
 * goals, and the frame update closes the gap, so the current distance and the damping velocities
 * carry over from frame to frame. OnStart must run first, because it records the resting arm
 * position that later placement returns to. The obstruction scanner and the preview camera at the
 * end work alone and share no state with the rig.
 */
#include "player/character/camera_controller.h"

#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "flow/levels/level_manager.h"
#include "flow/world/see_through_object.h"
#include "framework/debugdraw/ddraw.h"
#include "framework/rendering/rendering_utils.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"

namespace tf {
namespace {
constexpr float kPitchReturn = 0.1f;     // of the way back to the pitch, each frame
constexpr float kOfferApproach = 0.05f;  // of the way to the offer view each frame, times camSpeed
constexpr float kTitleDrop = 4.3f;       // how far below the target the title view's arm sits
constexpr float kTargetMarkTime = 0.5f;  // seconds
}  // namespace

void CameraController2::Describe(Type<CameraController2>& type) {
    type.Field("smoothSpeed", &CameraController2::smoothSpeed);
    type.Field("startDistanceK", &CameraController2::startDistanceK);
    type.Field("startDistSpeed", &CameraController2::startDistSpeed);
    // The one required link here: the methods follow it without a null check, while a missing
    // target only skips the positioning.
    type.Field("armTransform", &CameraController2::armTransform).Required();
    type.Field("pivotTransform", &CameraController2::pivotTransform);
    type.Field("mainmenu", &CameraController2::mainmenu);
    type.Field("mainmenuRotSpeed", &CameraController2::mainmenuRotSpeed);
    type.Field("mainmenuDist", &CameraController2::mainmenuDist);
    type.Field("thirdPersonAngle", &CameraController2::thirdPersonAngle);
    type.Field("thirdPersonShiftDistance", &CameraController2::thirdPersonShiftDistance);
    type.Field("proposalStartShift", &CameraController2::proposalStartShift);
    type.Field("proposalStartAng", &CameraController2::proposalStartAng);
    type.Field("proposalStartDist", &CameraController2::proposalStartDist);
    type.Field("proposalShopShift", &CameraController2::proposalShopShift);
    type.Field("proposalShopAng", &CameraController2::proposalShopAng);
    type.Field("proposalShopDist", &CameraController2::proposalShopDist);
    type.Field("thirdPerson", &CameraController2::thirdPerson);
    type.Field("cameraObj", &CameraController2::cameraObj);
    type.Field("posZ", &CameraController2::posZ);
    type.Field("shiftDistanceMultiplier", &CameraController2::shiftDistanceMultiplier);
    type.Field("camSpeed", &CameraController2::camSpeed);
    type.Field("proposalPlacement", &CameraController2::proposalPlacement);
}

void CameraController2::OnStart() {
    if (Character* agent = GameConnector::Player()) {
        player = agent;
        target = &agent->transform();
    }
    Transform& arm = armTransform.Follow();
    // Read before PlaceOnTarget, which writes pos0 back to the arm; taken afterwards, the arm's
    // own offset would already be replaced by the zero default.
    pos0 = arm.localPosition();
    ang0 = arm.localEulerAngles().x;
    oriPosZ = arm.position().z;
    tempPosz = posZ;
    angX = 0;
    distShiftSpeed = startDistSpeed;
    // PlaceOnTarget scales the arm by this value, and only then does the goal become 1. With
    // startDistanceK at 2, play opens at twice the distance and draws in to 1.
    curShiftDist = startDistanceK;
    PlaceOnTarget();
    tarShiftDist = 1;
    // The title view overrides the placement just made. The arm leaves pos0 for a point straight
    // below the target: a target at height 1 puts it at -3.3.
    if (mainmenu) {
        arm.SetLocalScale(glm::vec3(mainmenuDist));
        if (Transform* followed = target.get()) arm.SetPosition(followed->position() - glm::vec3(0, kTitleDrop, 0));
    }
}

// Jumps instead of damping. Restoring pos0 also undoes the world-space moves that OfferView makes
// on the arm; without a target the root stays where it is.
void CameraController2::PlaceOnTarget() {
    Transform& arm = armTransform.Follow();
    arm.SetLocalPosition(pos0);
    if (Transform* followed = target.get()) transform().SetPosition(followed->position());
    arm.SetLocalScale(glm::vec3(curShiftDist));
}

// Leaves curShiftDist alone, so after an offer the arm begins at the offer's distance and PlayView
// carries it to the new goal. The third-person pitch is likewise only set as a goal here.
void CameraController2::StartGame() {
    proposalPlacement = false;
    PlaceOnTarget();
    tarShiftDist = 1;
    if (thirdPerson) {
        tarShiftDist = thirdPersonShiftDistance;
        ang0 = thirdPersonAngle;
    }
    distShiftSpeed = startDistSpeed;
}

void CameraController2::ChangeCamDistance(float sc) {
    // Current and goal values are set together, so PlayView finds no remaining way to cover and
    // does not pull the distance back.
    curShiftDist = tarShiftDist = sc;
    armTransform->SetLocalScale(glm::vec3(sc * shiftDistanceMultiplier));
}

void CameraController2::ChangeCamDistance(float sc, float speed) {
    tarShiftDist = sc;
    distShiftSpeed = speed;
}

void CameraController2::ResetCamDistance(float speed) {
    tarShiftDist = thirdPerson ? thirdPersonShiftDistance : 1.0f;
    distShiftSpeed = speed;
}

void CameraController2::StrictToAxisX() {
    axisStricted = true;
}

void CameraController2::OnLateFrame() {
    if (mainmenu) {
        Transform& arm = armTransform.Follow();
        glm::vec3 euler = arm.localEulerAngles();
        // Scaled by frame time, so the spin is independent of frame rate: at 10 degrees per second
        // a full turn takes 36 seconds.
        euler.y += mainmenuRotSpeed * Time::deltaTime();
        arm.SetLocalEulerAngles(euler);
    } else if (proposalPlacement) {
        OfferView();
    } else {
        PlayView();
    }
}

// Moves the arm itself while the root stays put, closing a fixed share of the remaining way each
// frame towards the shop or start values.
void CameraController2::OfferView() {
    LevelManager* levels = LevelManager::instance().get();
    // Without a level manager the start values apply.
    const bool shop = levels && levels->IsShop();
    const glm::vec3 shift = shop ? proposalShopShift : proposalStartShift;
    const float ang = shop ? proposalShopAng : proposalStartAng;
    const float dist = shop ? proposalShopDist : proposalStartDist;
    // At camSpeed 1 this is 0.05, so an arm 10 units away moves 0.5 in the first frame and 0.475
    // in the next.
    const float t = camSpeed * kOfferApproach;
    Transform& arm = armTransform.Follow();
    // glm::mix extrapolates beyond 1, so the clamp keeps a camSpeed above 20 from carrying the arm
    // past its goal.
    if (Transform* followed = target.get())
        arm.SetPosition(glm::mix(arm.position(), followed->position() - shift, std::clamp(t, 0.0f, 1.0f)));
    const glm::vec3 euler = arm.localEulerAngles();
    arm.SetLocalEulerAngles({Lerp(euler.x, ang, t), Lerp(euler.y, 0, t), Lerp(euler.z, 0, t)});
    arm.SetLocalScale(glm::mix(arm.localScale(), glm::vec3(dist), std::clamp(t, 0.0f, 1.0f)));
    // Recorded so that StartGame and PlayView continue from the offer's distance instead of an
    // older one.
    curShiftDist = dist;
}

// Damps the root towards the target while the arm handles pitch, yaw and distance. Position and
// scale each keep their own damping velocity between frames.
void CameraController2::PlayView() {
    Transform& arm = armTransform.Follow();
    const float dt = Time::deltaTime();
    const glm::vec3 euler = arm.localEulerAngles();
    // Pitch covers a tenth of the gap each frame, for example 40 to 41.47 when ang0 is 54.7, while
    // yaw takes angX at once.
    arm.SetLocalEulerAngles({Lerp(euler.x, ang0, kPitchReturn), angX, euler.z});

    if (Transform* followed = target.get()) {
        const glm::vec3 here = transform().position();
        glm::vec3 next = SmoothDamp(here, followed->position(), curVel, smoothSpeed, dt);
        // Keeps the root's present y and z, so only the damped x reaches the transform.
        if (axisStricted) next = glm::vec3(next.x, here.y, here.z);
        transform().SetPosition(next);
        DDraw::DrawPoint(followed->position(), {.color = Color(1, 0, 0, 1), .existTime = kTargetMarkTime});
    }

    // The distance is smoothed twice: this step moves the goal, from 2 to 1.95 when heading for 1
    // at speed 0.05, and the damping below makes the arm's scale follow that moving goal.
    curShiftDist = Lerp(curShiftDist, tarShiftDist, distShiftSpeed);
    arm.SetLocalScale(
        SmoothDamp(arm.localScale(), glm::vec3(curShiftDist * shiftDistanceMultiplier), curVel2, smoothSpeed, dt));

    if (posZ != tempPosz) {
        const glm::vec3 at = arm.position();
        arm.SetPosition(SmoothDamp(at, glm::vec3(at.x, at.y, oriPosZ + posZ), curVel, smoothSpeed, dt));
        tempPosz = posZ;
    }
}

void ObstructionScanner::Describe(Type<ObstructionScanner>& type) {
    type.Field("obstructionMask", &ObstructionScanner::obstructionMask);
}

void ObstructionScanner::OnLateFrame() {
    // Reaching the hub before any hub exists is a scene without a player: nothing to see through.
    if (!GameConnector::instance()) return;
    Character* agent = GameConnector::Player();
    if (!agent) return;
    const glm::vec3 from = transform().position();
    const glm::vec3 to = agent->transform().position();
    const float distance = glm::length(to - from);
    // Also protects the division below, which normalizes the ray direction.
    if (distance <= 0) return;
    RaycastHit hit;
    // The ray is only as long as the gap to the agent, so a wall behind the agent is not touched.
    // Hits without a SeeThroughObject are ignored.
    if (DDraw::Raycast(from, (to - from) / distance, hit, distance, obstructionMask.value) && hit.collider)
        if (SeeThroughObject* wall = hit.transform().object().Get<SeeThroughObject>()) wall->Switch(true);
}

void CanvasCamera::Describe(Type<CanvasCamera>& type) {
    type.Field("camera", &CanvasCamera::camera);
}

void CanvasCamera::PlaceCamera(SceneObject& go, glm::vec3 offset, float distance) {
    Camera& preview = camera.Follow();
    RenderingUtils::PlaceCameraToFitObject(preview, go, distance);
    // The offset is in world axes and is added to wherever the fitting left the camera, so it has
    // to come second.
    preview.transform().SetPosition(preview.transform().position() + offset);
}

void CanvasCamera::RenderToTexture(RenderTexture& texture) {
    Camera& preview = camera.Follow();
    // The camera keeps this target after the call, so a later Render draws into the same texture
    // until another one is set.
    preview.targetTexture = &texture;
    preview.Render();
}

}  // namespace tf
