#pragma once

#include "engine/render/bounds.h"

#include <glm/glm.hpp>

namespace tf {

class Camera;
class SceneObject;
class Texture;
template <class T>
class Type;

/// Framing a camera on an object, and taking a picture of an object alone.
class RenderingUtils {
public:
    /// How the picture of `RenderObjectToTexture` is taken.
    struct RenderingSettings {
        static void Describe(Type<RenderingSettings>& type);

        glm::vec3 cameraAngle{0};  // the camera's rotation, Euler degrees
        bool orthographic = false;
        float fov = 60;              // vertical, degrees (perspective)
        float orthographicSize = 5;  // half the view's height (orthographic)
    };

    /// A new texture of `size` pixels holding a picture of `go` and its active descendants alone,
    /// framed by `PlaceCameraToFitObject` with a distance of 2. Needs a layer named "Render to
    /// texture", which the object is moved to while the picture is taken. The texture lives for the
    /// run unless released; without a window it stays blank.
    static Texture& RenderObjectToTexture(SceneObject& go, glm::vec2 size, const RenderingSettings& renderingSettings);

    /// Moves `camera`, without turning it, so that the box of `go`'s renderers fills its view.
    /// `cameraDistance` scales a perspective camera's distance; an orthographic one is sized instead.
    static void PlaceCameraToFitObject(Camera& camera, SceneObject& go, float cameraDistance);
    /// The same for a given box.
    static void PlaceCameraToFitObject(Camera& camera, SceneObject& go, const Bounds& bounds, float cameraDistance);

    /// The world box round the enabled renderers of `obj` and its active descendants; an empty box at
    /// the origin when there are none.
    static Bounds GetBounds(SceneObject& obj);
};

}  // namespace tf
