#pragma once

#include "engine/core/color.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

#include <glm/glm.hpp>

#include <vector>

namespace tf {

/// A half line from `origin` along the unit vector `direction`.
struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { SolidColor, Depth, Nothing };

/// A view of the scene: perspective or orthographic, over the layers of its culling mask, into the
/// window or into a render texture. Enabled cameras draw every frame in order of `depth`; any
/// camera draws once more on `Render()`. Screen points are pixels from the bottom left, with z the
/// distance in front of the camera; viewport points run from 0 to 1.
class Camera : public Component {
public:
    static void Describe(Type<Camera>& type);

    ~Camera() override;

    /// The enabled camera tagged "MainCamera", or nullptr.
    static Camera* main();
    /// Every enabled camera, in order of depth.
    static std::vector<Camera*> allCameras();

    float fieldOfView = 60;  // degrees, vertical
    /// On a screen narrower than this shape (width over height) the view keeps the width it has at
    /// this shape rather than its height, so a tall phone sees as much floor across as a 9:16 one.
    /// 0: the height is always kept.
    float keepWidthBelowAspect = 0;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;       // lower draws first
    int cullingMask = -1;  // one bit per layer
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    Ref<RenderTexture> targetTexture;

    /// Size of what it draws into: its texture, the window, or the screen size input knows of.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    /// The vertical field of view it draws with: `fieldOfView`, widened on a narrow screen.
    float verticalFieldOfView() const;

    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;
    /// Projection times view: world points to clip space.
    glm::mat4 viewProjection() const { return projectionMatrix() * worldToCameraMatrix(); }

    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
    Ray ScreenPointToRay(glm::vec3 screen) const;
    Ray ViewportPointToRay(glm::vec3 viewport) const;

    /// Draws now, into its target. Does nothing when nothing can draw (no window).
    void Render();

    /// True when `layer` is in the culling mask.
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tf
