/*
 * Works out what a camera sees: the size of its target, its view and projection matrices, and the
 * conversions between world, viewport and screen points. Screen conversions go through viewport
 * points, and those through the combined matrix, so a change of the target's size reaches points
 * and rays alike. Enabled cameras are listed in a shared registry, which the static lookups read.
 * No matrix or size is cached here, so a changed field counts from the next call.
 */
#include "engine/render/camera.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/input/input.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_service.h"
#include "engine/render/value_codecs.h"
#include "engine/render/window.h"
#include "engine/scene/scene_object.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace tf {

void Camera::Describe(Type<Camera>& type) {
    type.Field("fieldOfView", &Camera::fieldOfView);
    type.Field("keepWidthBelowAspect", &Camera::keepWidthBelowAspect);
    type.Field("orthographic", &Camera::orthographic);
    type.Field("orthographicSize", &Camera::orthographicSize);
    type.Field("nearClipPlane", &Camera::nearClipPlane);
    type.Field("farClipPlane", &Camera::farClipPlane);
    type.Field("depth", &Camera::depth);
    type.Field("cullingMask", &Camera::cullingMask);
    type.Field("clearFlags", &Camera::clearFlags);
    type.Field("backgroundColor", &Camera::backgroundColor);
    type.Field("targetTexture", &Camera::targetTexture);
}

// Leaves the registry here as well as in OnDisable, so that no pointer to a destroyed camera stays
// listed. Delist can therefore run for a camera that has already left.
Camera::~Camera() {
    Delist(Registry().cameras, this);
}

void Camera::OnEnable() {
    Enlist(Registry().cameras, this);
}

void Camera::OnDisable() {
    Delist(Registry().cameras, this);
}

// With several tagged cameras the first in registry order wins, whatever their depth.
Camera* Camera::main() {
    for (Camera* camera : Registry().cameras)
        if (camera->object().tag() == "MainCamera") return camera;
    return nullptr;
}

// Sorts a copy, so the registry keeps its own order. The sort is stable: depths 1, 0, 1 give the
// second camera, then the first, then the third.
std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras = Registry().cameras;
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

// A texture comes before the window, and the window before the input's screen size. Without an
// application the answer is 1, which still serves as a divisor.
int Camera::pixelWidth() const {
    if (RenderTexture* texture = targetTexture.get()) return texture->width();
    if (!Application::Exists()) return 1;
    Application& app = Application::Get();
    if (Window* window = app.window()) return window->size().x;
    return std::max(app.input().screenSize().x, 1);
}

int Camera::pixelHeight() const {
    if (RenderTexture* texture = targetTexture.get()) return texture->height();
    if (!Application::Exists()) return 1;
    Application& app = Application::Get();
    if (Window* window = app.window()) return window->size().y;
    return std::max(app.input().screenSize().y, 1);
}

float Camera::aspect() const {
    return static_cast<float>(std::max(pixelWidth(), 1)) / static_cast<float>(std::max(pixelHeight(), 1));
}

// Inverts position and rotation only; the transform's scale is left out, so a scaled object does
// not distort the view. After the flip a point 5 units ahead has z = -5.
glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    const glm::mat4 placement = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    // Our world is left-handed with the camera looking along +z; the projection expects -z.
    return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(placement);
}

// The planes are clamped in local copies, so that near stays above zero and far beyond near; equal
// planes would divide by zero in the matrix.
glm::mat4 Camera::projectionMatrix() const {
    const float near = std::max(nearClipPlane, 1e-4f);
    const float far = std::max(farClipPlane, near + 1e-3f);
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, near, far);
    }
    return glm::perspective(glm::radians(verticalFieldOfView()), aspect(), near, far);
}

float Camera::verticalFieldOfView() const {
    const float shape = aspect();
    if (keepWidthBelowAspect <= 0 || shape >= keepWidthBelowAspect) return fieldOfView;
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * keepWidthBelowAspect / shape;
    return glm::degrees(2.0f * std::atan(halfHeight));
}

// The z returned is the distance along the forward axis, not clip depth, and it is negative behind
// the camera. In perspective x and y come out mirrored there, so check z before using them.
glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const glm::vec4 clip = viewProjection() * glm::vec4(world, 1);
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    const float distance = glm::dot(world - transform().position(), transform().forward());
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, distance};
}

// Takes two points on the sight line and slides along it until the forward distance equals
// viewport.z. With points at 0.3 and 1000, a z of 10 gives t = 9.7 / 999.7. This holds for both
// projections, and a z outside the two extrapolates.
glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    const glm::mat4 inverse = glm::inverse(viewProjection());
    const glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1, 1);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1, 1);
    const glm::vec3 n = glm::vec3(nearPoint) / nearPoint.w, f = glm::vec3(farPoint) / farPoint.w;
    const glm::vec3 eye = transform().position(), forward = transform().forward();
    const float dn = glm::dot(n - eye, forward), df = glm::dot(f - eye, forward);
    const float t = std::abs(df - dn) > 1e-12f ? (viewport.z - dn) / (df - dn) : 0.0f;
    return n + (f - n) * t;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

// The ray starts on the near plane, not at the camera's position, so distances along it count from
// there.
Ray Camera::ViewportPointToRay(glm::vec3 viewport) const {
    const glm::vec3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    const glm::vec3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, farClipPlane});
    return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(glm::vec3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::Render() {
    if (!Application::Exists()) return;
    if (RenderService* service = Application::Get().FindService<RenderService>()) service->RenderCamera(*this);
}

}  // namespace tf
