/*
 * Measures an object by the boxes of its renderers, stands a camera back until that box is in
 * view, and builds on both to take a picture of the object. CollectActive lists the objects for
 * the measuring and for the picture, so both cover the same set. For the picture those objects
 * move to one layer, the only one a temporary camera sees; it draws once, the pixels are copied
 * out, and a scope guard undoes the rest.
 */
#include "framework/rendering/rendering_utils.h"

#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/core/type.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/resources.h"
#include "engine/render/texture.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tf {
namespace {

constexpr const char* kPictureLayer = "Render to texture";
constexpr int kPictureDepthBits = 32;
// Pi / 360, which halves an angle and turns it into radians in one step: 60 degrees become about
// 0.5236, the half angle that the tangent needs.
constexpr float kHalfDegreeToRadians = 0.008726646f;

// The object and those of its descendants that are active themselves, each before its children.
void CollectActive(SceneObject& object, std::vector<SceneObject*>& out) {
    // The root is taken whether or not it is active; only descendants are tested, and an inactive
    // one leaves out its whole subtree.
    out.push_back(&object);
    for (Transform* child : object.transform().children())
        if (child->object().activeSelf()) CollectActive(child->object(), out);
}

}  // namespace

void RenderingUtils::RenderingSettings::Describe(Type<RenderingSettings>& type) {
    type.Field("cameraAngle", &RenderingSettings::cameraAngle);
    type.Field("orthographic", &RenderingSettings::orthographic);
    type.Field("fov", &RenderingSettings::fov);
    type.Field("orthographicSize", &RenderingSettings::orthographicSize);
}

Bounds RenderingUtils::GetBounds(SceneObject& obj) {
    std::vector<SceneObject*> objects;
    CollectActive(obj, objects);
    bool found = false;
    Bounds box;
    for (SceneObject* object : objects)
        for (Renderer* renderer : object->GetAll<Renderer>()) {
            if (!renderer->enabled()) continue;
            // The first box replaces the default one instead of growing it, since growing would
            // stretch the result to the origin.
            if (!found) {
                box = renderer->bounds();
                found = true;
            }
            box.Encapsulate(renderer->bounds());
        }
    return box;
}

void RenderingUtils::PlaceCameraToFitObject(Camera& camera, SceneObject& go, float cameraDistance) {
    PlaceCameraToFitObject(camera, go, GetBounds(go), cameraDistance);
}

void RenderingUtils::PlaceCameraToFitObject(Camera& camera, SceneObject& go, const Bounds& bounds,
                                            float cameraDistance) {
    (void)go;
    const glm::vec3 sides = bounds.max() - bounds.min();
    const float size = std::max({sides.x, sides.y, sides.z});
    float distance = 0;
    if (camera.orthographic) {
        // The size is half the view's height, so a box whose longest side is 3 gets a view 6 high
        // and a camera 6 away from its centre.
        camera.orthographicSize = size;
        distance = 2 * size;
    } else {
        // Half the size reaches from the centre to the near face; the rest is the distance at
        // which the size spans the view's height, times cameraDistance. A size of 2, a field of 60
        // and a cameraDistance of 2 give 1 + 4 / 1.1547, about 4.46.
        distance = size * 0.5f + size * cameraDistance / (2 * std::tan(camera.fieldOfView * kHalfDegreeToRadians));
    }
    Transform& place = camera.transform();
    place.SetPosition(bounds.center - place.forward() * distance);
}

Texture& RenderingUtils::RenderObjectToTexture(SceneObject& go, glm::vec2 size,
                                               const RenderingSettings& renderingSettings) {
    const int layer = Layers::NameToLayer(kPictureLayer);
    if (layer < 0)
        throw std::runtime_error(std::string("a picture of ") + go.name() + " needs a layer named \"" + kPictureLayer +
                                 "\" in layers.yaml");
    const int width = static_cast<int>(size.x);
    const int height = static_cast<int>(size.y);

    // Whatever happens while the picture is taken, nothing is left behind but the picture.
    struct Scaffold {
        RenderTexture* target = nullptr;
        SceneObject* cameraObject = nullptr;
        std::vector<std::pair<Ref<SceneObject>, int>> layers;
        // Runs on a throw as well as on a normal return. Objects that are gone by then are
        // skipped, and the camera goes before the texture it draws into.
        ~Scaffold() {
            for (auto& [object, old] : layers)
                if (SceneObject* back = object.get()) back->SetLayer(old);
            if (cameraObject) SceneObject::Destroy(*cameraObject);
            if (target) Resources::Destroy(*target);
        }
    } scaffold;
    RenderTexture& target = RenderTexture::Create(width, height, kPictureDepthBits);
    scaffold.target = &target;
    SceneObject& cameraObject = SceneObject::Create("Render Camera", go.scene());
    scaffold.cameraObject = &cameraObject;
    Camera& camera = cameraObject.Add<Camera>();
    camera.SetEnabled(false);  // it draws once, when told to
    camera.targetTexture = target;
    camera.clearFlags = CameraClearFlags::Depth;

    std::vector<SceneObject*> objects;
    CollectActive(go, objects);
    scaffold.layers.reserve(objects.size());
    for (SceneObject* object : objects) {
        // The old layer is noted before it is changed, so a throw between the two steps cannot
        // lose it.
        scaffold.layers.emplace_back(*object, object->layer());
        object->SetLayer(layer);
    }
    camera.cullingMask = 1 << layer;

    cameraObject.transform().SetRotation(Euler(renderingSettings.cameraAngle));
    camera.orthographic = renderingSettings.orthographic;
    camera.orthographicSize = renderingSettings.orthographicSize;
    camera.fieldOfView = renderingSettings.fov;
    // Comes after the rotation and the lens, because the fit steps back along the camera's forward
    // axis and reads orthographic and fieldOfView.
    PlaceCameraToFitObject(camera, go, 2);

    camera.Render();
    Image picture = target.ReadPixels();
    // When no pixels come back, the picture is filled with zeros at the asked size, four values a
    // pixel: 64 by 32 takes 8192.
    if (picture.rgba.empty()) {
        picture.width = width;
        picture.height = height;
        picture.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    }
    camera.targetTexture = nullptr;
    Texture& texture = Texture::Create(std::move(picture));
    texture.SetName(go.name());
    return texture;
}

}  // namespace tf
