#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "flow/devices/powered.h"
#include "framework/variables/variable_reference.h"

#include <glm/glm.hpp>

#include <vector>

namespace tf {

class EnemyFSM;
class Material;
class MeshRenderer;
class SceneObject;
class SpriteRenderer;
class Transform;
template <class T>
class Type;

/// A security camera: a circle of vision slides over the floor, swinging in an arc or walking a
/// path, while the camera body blinks. An agent in plain view who stays in the circle long enough
/// sends the nearby guards straight to it and sounds the level's alarm for everyone else.
class AlertCamera : public Component, public IJammerable {
public:
    static void Describe(Type<AlertCamera>& type);

    enum class MovePattern { Arc = 0, Points = 1, PointsCycled = 2 };

    /// The lit share of a blink cycle ends after `camPingTime`; the dark gap lasts this share of it.
    static constexpr float kPingOffShare = 0.07f;

    void JamOn() override { PowerOn(); }
    void JamOff() override { PowerOff(); }
    void PowerOn();
    void PowerOff();
    bool Active() const { return active; }

    /// Rescales the circle to `R` and turns the camera toward it.
    void ApplyLook();

    float AlertTimer() const { return alertTimer; }
    bool Aggroed() const { return aggroed; }
    bool Alerted() const { return alerted; }
    const std::vector<Ref<EnemyFSM>>& AlertedEnemies() const { return alertedEnemies; }

    MovePattern movePattern = MovePattern::Arc;
    float moveSpeed = 1;    // units a second along the path
    float arcAngle = 15;    // degrees, the whole swing
    float arcPeriod = 1;    // seconds of half a swing cycle
    float R = 1;            // radius of the circle, units
    float alertRadius = 1;  // guards this near the camera go straight to the agent, units
    float alertDelay = 1;   // seconds the agent must gather inside the circle
    Color agroColor = Color(1, 0.2f, 0.15f, 1);
    BooleanReference oneTimer;  // kept for content; the camera raises its alarm once per stay anyway
    Ref<Transform> cameraObject;
    Ref<Transform> pointsParent;
    Ref<SpriteRenderer> visionCircle;
    Ref<MeshRenderer> cameraMesh;
    Ref<Material> emptyMat;
    Ref<SceneObject> glow;
    float R_reference = 2.3038466f;  // the circle sprite's radius at scale 1, units
    float camPingTime = 3;           // seconds the body stays lit between blinks

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    bool isPlayerInside() const;
    void AlertEnemies();
    void MoveSpot(float dt);
    void PingUpdate(float dt);
    void SwitchPing(bool on);
    void Aim();

    Ref<Material> camMat;
    float camPingTimer = 0;
    float t = 0;
    float dist0 = 0, circleY0 = 0, arc0 = 0;
    int nPing = 0;
    int targetN = 0;
    bool reversed = false;
    bool aggroed = false;
    bool alerted = false;
    std::vector<Ref<EnemyFSM>> alertedEnemies;
    float alertTimer = 0;
    bool active = true;
};

}  // namespace tf
