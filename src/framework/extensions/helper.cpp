/*
 * Collects angle and cone tests, waves, random offsets, ancestry checks, path lookups, one-shot
 * sounds and marker lines. Angles are passed in degrees and become radians just around the
 * trigonometry. The cone tests share AngleBetween, and InConeXZ drops y and uses the flat version.
 * The helpers keep no state of their own; sounds and lookups work on the objects Search finds.
 */
#include "framework/extensions/helper.h"

#include "engine/application.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/type.h"
#include "engine/render/debug_lines.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "framework/extensions/vector2z.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tf {
namespace {

constexpr float kPi = 3.1415927f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr int kMaxBaseDepth = 6;    // the deepest base class examined
constexpr float kSoundTail = 0.1f;  // seconds a one-shot sound's object outlives its clip
constexpr float kPointLine = 100;   // length of a point's marker line

// Taking the product of the squared lengths means one square root serves both vectors, and neither
// has to be normalised. The result is in degrees, from 0 to 180.
float AngleBetween(float dot, float squaredProduct) {
    const float d = std::sqrt(squaredProduct);
    // A zero vector has no direction and counts as 0 degrees, so a point at the cone's tip lies
    // inside any cone with a positive angle.
    if (d < 1e-15f) return 0;
    // Rounding can push the quotient slightly past 1, where acos would return NaN.
    return std::acos(std::clamp(dot / d, -1.0f, 1.0f)) / kDegToRad;
}

}  // namespace

namespace detail {

Scene* ActiveScene() {
    const SceneId active = Scenes::Active();
    for (Scene* scene : Search::LoadedScenes())
        if (scene->id() == active) return scene;
    return nullptr;
}

}  // namespace detail

glm::vec2 Helper::AngleVec(float ang, float scale) {
    const float radians = ang * kDegToRad;
    return {std::cos(radians) * scale, std::sin(radians) * scale};
}

// Positive angles turn x towards y: (1, 0) by 90 gives about (0, 1).
glm::vec2 Helper::RotateVector(glm::vec2 v, float ang) {
    const float radians = ang * kDegToRad;
    const float c = std::cos(radians), s = std::sin(radians);
    return {c * v.x - s * v.y, c * v.y + s * v.x};
}

glm::quat Helper::RotateTo(glm::vec2 v, float shift) {
    return EulerZ(std::atan2(v.y, v.x) * 180 / kPi + shift);
}

// k scales the sum, shift included: x = 0, z = 1 with shift 10 and k = -1 gives -100 degrees about
// y.
glm::quat Helper::RotateTo(const Vector2z& v, float shift, float k) {
    return Euler(0, (std::atan2(v.z, v.x) * 180 / kPi + shift) * k, 0);
}

glm::quat Helper::EulerZ(float z) {
    return Euler(0, 0, z);
}

// Moves ang one step of delta degrees towards tar by the shorter way. The result may pass 360 and
// is brought back by the next call.
void Helper::RotToTar(float& ang, float tar, float delta) {
    if (ang < 0) ang += 360;
    if (ang > 360) ang -= 360;
    if (tar < 0) tar += 360;
    // Snapping when less than a step remains stops the angle from swinging to and fro around the
    // target.
    if (std::fabs(ang - tar) < delta) {
        ang = tar;
        return;
    }
    float direction = tar > ang ? 1.0f : -1.0f;
    // From 350 to 10 the plain difference points down, but 340 is more than half a turn, so the
    // step goes up through 360.
    if (std::fabs(tar - ang) > 180) direction = -direction;
    ang += direction * delta;
}

bool Helper::InCone(float distance, float ang, glm::vec2 point, glm::vec2 forward) {
    if (glm::length(point) > distance) return false;
    // ang is the full opening, so 90 accepts points less than 45 degrees off forward. The point is
    // relative to the cone's tip.
    return AngleBetween(glm::dot(forward, point), glm::dot(forward, forward) * glm::dot(point, point)) < ang * 0.5f;
}

bool Helper::InCone(float distance, float ang, glm::vec3 point, glm::vec3 forward) {
    if (glm::length(point) > distance) return false;
    return AngleBetween(glm::dot(forward, point), glm::dot(forward, forward) * glm::dot(point, point)) < ang * 0.5f;
}

bool Helper::InConeXZ(float distance, float ang, glm::vec3 point, glm::vec3 forward) {
    return InCone(distance, ang, glm::vec2(point.x, point.z), glm::vec2(forward.x, forward.z));
}

float Helper::WaveSin(float time, float average, float amplitude, float frequency) {
    // The factor is pi, not two pi, so a frequency of 1 repeats every 2 units of time.
    return std::sin(frequency * kPi * time) * amplitude + average;
}

float Helper::WaveCos(float time, float average, float amplitude, float frequency) {
    return std::cos(frequency * kPi * time) * amplitude + average;
}

float Helper::crnd() {
    return Application::Get().random().Range(0.0f, 1.0f) - 0.5f;
}

glm::vec2 Helper::rndVec() {
    const float x = crnd();
    const float y = crnd();
    const glm::vec2 v{x, y};
    const float length = glm::length(v);
    // A draw too close to the centre gives the zero vector, so the result is not always of unit
    // length.
    return length > 0.00001f ? v / length : glm::vec2(0);
}

bool Helper::isDirectParent(const Transform& probParent, const Transform& probChild) {
    // The climb starts at probChild itself, so a transform counts as its own parent, and so does
    // an ancestor at any height.
    for (const Transform* at = &probChild; at; at = at->parent())
        if (at == &probParent) return true;
    return false;
}

bool Helper::isThereInheritance(const TypeInfo& type, std::string_view typeName) {
    return type.name == typeName || _isThereParent(type, typeName, 0);
}

bool Helper::_isThereParent(const TypeInfo& type, std::string_view typeName, int deepness) {
    const TypeInfo* base = type.base;
    if (!base) return false;
    if (base->name == typeName) return true;
    // Tested after the comparison, so deepness 0 to 6 examines up to seven bases before giving up.
    if (deepness >= kMaxBaseDepth) return false;
    return _isThereParent(*base, typeName, deepness + 1);
}

Transform* Helper::GetParent(std::string_view path, std::string& parentPath) {
    const std::size_t slash = path.rfind('/');
    // "/Root/Child" gives "/Root", and a path without a slash is kept whole. parentPath is set
    // even when the search then finds nothing.
    parentPath = std::string(path.substr(0, slash == std::string_view::npos ? path.size() : slash));
    SceneObject* found = Search::Find(parentPath);
    return found ? &found->transform() : nullptr;
}

SceneObject& Helper::PlaySound(AudioClip& clip, float volume) {
    SceneObject* listener = Search::Find("MainCamera");
    // Thrown before the sound object is created, so a failure leaves nothing behind.
    if (!listener) throw std::logic_error("PlaySound needs an object named MainCamera to hang the sound on");
    SceneObject& sound = SceneObject::Create("snd", listener->transform());
    sound.transform().SetLocalPosition(glm::vec3(0));
    AudioSource& source = sound.Add<AudioSource>();
    source.SetClip(&clip);
    source.Play();
    source.SetVolume(volume);
    // A clip of 2 seconds has its object destroyed after 2.1, so the returned reference must not
    // be kept beyond that.
    SceneObject::Destroy(sound, clip.length() + kSoundTail);
    return sound;
}

void Helper::StopSound(SceneObject& object) {
    if (AudioSource* source = object.Get<AudioSource>()) source->Stop();
}

void Helper::DrawPointZ(glm::vec3 pos, const Color& color, float time) {
    DebugLines::Draw(pos, pos + glm::vec3(0, 0, kPointLine), color, time);
}

void Helper::DrawPointY(glm::vec3 pos, const Color& color, float time) {
    DebugLines::Draw(pos, pos + glm::vec3(0, kPointLine, 0), color, time);
}

// Lays an object along the segment: from (0, 0) to (3, 4) it is centred at (1.5, 2) with an x
// scale of 5. Its z position becomes 0, and global affects the position alone.
void Helper::UpdateLine(Transform& line, glm::vec2 start, glm::vec2 end, float lineWidth, bool global) {
    const glm::vec2 middle = (start + end) / 2.0f;
    if (global)
        line.SetPosition({middle.x, middle.y, 0});
    else
        line.SetLocalPosition({middle.x, middle.y, 0});
    line.SetRotation(RotateTo(end - start, 0));
    line.SetLocalScale({glm::length(end - start), lineWidth, 1});
}

}  // namespace tf
