#pragma once

#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "framework/timers/singleton_mono.h"

#include <glm/glm.hpp>

namespace tf {

class Camera;
class Character;
class RenderTexture;
class Transform;

/// The level camera's rig: the root follows its target smoothly, a child arm carries the camera,
/// and the arm's rotation gives the view's pitch and yaw while its uniform scale gives the viewing
/// distance (1 normal, less pulls the camera in). Besides following it has a spinning title view,
/// an offer view and a third-person setting.
class CameraController2 : public SingletonMono<CameraController2> {
public:
    static void Describe(Type<CameraController2>& type);

    /// The view for play: leaves the offer view and places the rig on its target at once.
    void StartGame();
    /// Sets the arm distance at once.
    void ChangeCamDistance(float sc);
    /// Sets the arm distance to approach, by `speed` of the remaining way each frame.
    void ChangeCamDistance(float sc, float speed);
    void ResetCamDistance(float speed);
    /// From now on the rig follows its target along x only.
    void StrictToAxisX();
    float SmoothSpeed() const { return smoothSpeed; }
    void SetSmoothSpeed(float speed) { smoothSpeed = speed; }

    Ref<Character> player;
    Ref<Transform> target;
    float smoothSpeed = 0.2f;      // seconds of smoothing of position and distance
    float startDistanceK = 1;      // arm distance at scene start
    float startDistSpeed = 0.05f;  // per-frame approach of the distance after start
    Ref<Transform> armTransform;
    Ref<Transform> pivotTransform;
    bool mainmenu = false;
    float mainmenuRotSpeed = 10;  // degrees per second
    float mainmenuDist = 1;
    float thirdPersonAngle = 30;  // degrees
    float thirdPersonShiftDistance = 1;
    glm::vec3 proposalStartShift{0};
    float proposalStartAng = 54.7f;
    float proposalStartDist = 1;
    glm::vec3 proposalShopShift{0};
    float proposalShopAng = 54.7f;
    float proposalShopDist = 1;
    glm::vec3 curVel{0};
    glm::vec3 curVel2{0};
    glm::vec3 pos0{0};
    float curShiftDist = 1;
    float tarShiftDist = 1;
    float distShiftSpeed = 0.05f;
    bool axisStricted = false;
    bool thirdPerson = false;
    Ref<Camera> cameraObj;
    float oriPosZ = 0;
    float ang0 = 54.7f;  // the pitch the arm returns to, degrees
    float angX = 0;      // the view's yaw, degrees
    float posZ = 0;
    float tempPosz = 0;
    float shiftDistanceMultiplier = 1;
    float camSpeed = 1;
    bool proposalPlacement = false;

protected:
    void OnStart() override;
    void OnLateFrame() override;

private:
    void PlaceOnTarget();
    void OfferView();
    void PlayView();
};

/// Turns the walls between the camera and the agent see-through, with one ray a frame.
class ObstructionScanner : public Component {
public:
    static void Describe(Type<ObstructionScanner>& type);

    LayerMask obstructionMask;

protected:
    void OnLateFrame() override;
};

/// A second camera that draws outfit previews into textures for the outfit screens.
class CanvasCamera : public Component {
public:
    static void Describe(Type<CanvasCamera>& type);

    /// Frames `go` with the preview camera at `distance` times the fitting distance, then moves the
    /// camera by `offset`.
    void PlaceCamera(SceneObject& go, glm::vec3 offset, float distance);
    /// Draws one frame of the preview camera into `texture`.
    void RenderToTexture(RenderTexture& texture);

    Ref<Camera> camera;
};

}  // namespace tf
