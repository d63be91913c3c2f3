#pragma once

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace tf {

class AudioClip;
struct Color;
class Scene;
class TypeInfo;
class Vector2z;

namespace detail {
/// The active scene, or nullptr when there is none.
Scene* ActiveScene();
}  // namespace detail

/// Ground-plane geometry, angles, waves, cones of vision and walks over transform trees, and the
/// search for the active components of a kind. Angles are in degrees.
class Helper {
public:
    /// (cos ang, sin ang) x scale.
    static glm::vec2 AngleVec(float ang, float scale);
    /// Turned counter-clockwise by ang.
    static glm::vec2 RotateVector(glm::vec2 v, float ang);
    /// A quarter turn counter-clockwise.
    static glm::vec2 Ortho(glm::vec2 v) { return {-v.y, v.x}; }
    static float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }
    /// About z, to the direction of v, plus shift.
    static glm::quat RotateTo(glm::vec2 v, float shift);
    /// About y, to the direction of v (measured from x toward z), plus shift, all times k.
    static glm::quat RotateTo(const Vector2z& v, float shift, float k);
    static glm::quat EulerZ(float z);
    /// Turns ang by delta toward tar, the shorter way round, snapping when closer than delta.
    static void RotToTar(float& ang, float tar, float delta);

    /// Within `distance` of the apex and less than half of the whole opening `ang` away from
    /// `forward`; `point` is relative to the apex. The apex itself is inside any open cone.
    static bool InCone(float distance, float ang, glm::vec2 point, glm::vec2 forward);
    static bool InCone(float distance, float ang, glm::vec3 point, glm::vec3 forward);
    /// The same on the ground plane: height is ignored.
    static bool InConeXZ(float distance, float ang, glm::vec3 point, glm::vec3 forward);

    /// One full period every 2 / frequency time units.
    static float WaveSin(float time, float average, float amplitude, float frequency);
    static float WaveCos(float time, float average, float amplitude, float frequency);
    /// In [-0.5, 0.5].
    static float crnd();
    /// A random direction; zero when the draw is too short to have one.
    static glm::vec2 rndVec();

    template <class F>
    static void RunActionToChildren(Transform& parent, F&& action) {
        for (std::size_t i = 0; i < parent.childCount(); ++i) action(parent.GetChild(i));
    }
    /// Every descendant, depth first, each before its own children; not the parent itself.
    template <class F>
    static void RunActionToAllChildren(Transform& parent, F&& action) {
        for (std::size_t i = 0; i < parent.childCount(); ++i) {
            Transform& child = parent.GetChild(i);
            action(child);
            RunActionToAllChildren(child, action);
        }
    }
    template <class A, class F>
    static void DoFunctionForAllChilds(Transform& t, const A& f, F&& func) {
        RunActionToAllChildren(t, [&](Transform& child) { func(child, f); });
    }
    /// The parent, then its parent, up to the root; not the start itself.
    template <class F>
    static void RunActionToAllParents(Transform& startPoint, F&& action) {
        for (Transform* at = startPoint.parent(); at; at = at->parent()) action(*at);
    }
    /// `probParent` is `probChild` itself or one of its ancestors.
    static bool isDirectParent(const Transform& probParent, const Transform& probChild);

    /// Whether the registered class is `typeName` or has it among its (at most seven) bases.
    static bool isThereInheritance(const TypeInfo& type, std::string_view typeName);
    static bool _isThereParent(const TypeInfo& type, std::string_view typeName, int deepness);

    /// The object at the path up to its last "/", found by the scene search; `parentPath` gets
    /// that part of the path.
    static Transform* GetParent(std::string_view path, std::string& parentPath);

    /// A one-shot sound on a new object "snd" under the object named "MainCamera", which destroys
    /// itself once the clip has played (0.1 s after its length).
    static SceneObject& PlaySound(AudioClip& clip, float volume);
    static void StopSound(SceneObject& object);

    /// Debug lines 100 units from `pos` along the world's forward (z) and up (y) axis.
    static void DrawPointZ(glm::vec3 pos, const Color& color, float time);
    static void DrawPointY(glm::vec3 pos, const Color& color, float time);

    /// Stretches a line object between two points: placed at their middle, turned along them,
    /// as long as they are apart and `lineWidth` thick.
    static void UpdateLine(Transform& line, glm::vec2 start, glm::vec2 end, float lineWidth, bool global);

    /// "{key : value, key : value, " (no closing brace), in the map's own order.
    template <class Map>
    static std::string DictionaryToString(const Map& dictionary) {
        std::string text = "{";
        for (const auto& [key, value] : dictionary) text += fmt::format("{} : {}, ", key, value);
        return text;
    }

    /// Every component of kind T under the roots of the active scene that is enabled and whose
    /// object is active, roots in scene order, each tree depth first. The pointers are for use
    /// within the call; keep `Ref`s of what is kept.
    template <class T>
    static std::vector<T*> Find() {
        std::vector<T*> found;
        Scene* scene = detail::ActiveScene();
        if (!scene) return found;
        for (Transform* root : scene->roots())
            for (T* candidate : root->object().template GetAllInChildren<T>(false)) {
                const auto* component = dynamic_cast<const Component*>(candidate);
                if (component && component->enabled() && component->object().activeSelf() &&
                    component->object().activeInHierarchy())
                    found.push_back(candidate);
            }
        return found;
    }
};

}  // namespace tf
