#pragma once

#include "engine/core/color.h"
#include "engine/core/curve.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_2d.h"
#include "framework/timers/singleton_mono.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace tf {

class Transform;

/// Colour and lifetime of a debug shape; left out, the shape's own colour and this frame only.
struct DebugDrawOptions {
    std::optional<Color> color = std::nullopt;
    std::optional<float> existTime = std::nullopt;  // seconds of game time
};

/// Colours and lifetime of a ray cast's lines. Without `colorHit` the part up to the hit is cyan; the
/// miss line is `colorMiss`, else the complement of `colorHit`, else red; the part beyond a hit is
/// `colorMiss`, else the complement of `colorHit` at alpha 0.05, else faint red. `colorPoint` marks
/// hit points in the P families (magenta by default).
struct RaycastDrawOptions {
    std::optional<Color> colorHit = std::nullopt;
    std::optional<Color> colorMiss = std::nullopt;
    std::optional<Color> colorPoint = std::nullopt;
    std::optional<float> existTime = std::nullopt;
};

/// The scene's debug drawing: a queue of timed shapes (points, lines, arrows, directions) that is
/// drawn as straight debug lines once per frame, late, and the ray casts that gameplay uses for line
/// of sight and shooting, which draw what they did. Shapes are queued and issued in every run; the
/// engine's debug lines show them only in a development run (`--debug`).
///
/// An end given as a transform anchors the shape: its offset is in the anchor's local space and the
/// shape follows the anchor each frame until the anchor is destroyed. An anchor that is none or gone
/// when the shape is queued leaves the offset as a world position.
class DDraw : public SingletonMono<DDraw> {
public:
    enum class DType { Point = 0, Line = 1, Arrow = 2, Direction = 3 };

    /// One queued shape.
    struct DebugObject {
        DType type = DType::Line;
        Color color;
        bool localFrom = false;  // `from` anchors the start
        bool localTo = false;    // `to` anchors the end (for a direction: turns it)
        Ref<Transform> from;
        Ref<Transform> to;
        glm::vec3 fromPos{0};
        glm::vec3 toPos{0};  // a direction's unit vector
        float timeLeft = -1;
    };

    /// The number recorder's curves of one component.
    struct NumberCurves {
        Ref<Component> mono;
        std::vector<AnimationCurve> curves;
    };

    using DrawOptions = DebugDrawOptions;
    using RayOptions = RaycastDrawOptions;

    /// The end form's end point: the ray runs from the origin to here and stops.
    struct To {
        glm::vec3 end{0};
    };

    static constexpr Color defaultColorLine{1, 1, 1, 1};
    static constexpr Color defaultColorPoint{1, 0, 1, 1};
    static constexpr Color defaultColorArrow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    static constexpr Color defaultColorDirection{0, 1, 0, 1};
    static constexpr Color defaultColorRaycast{0, 1, 1, 1};
    static constexpr Color defaultColorRaycastMiss{1, 0, 0, 1};
    static constexpr Color defaultColorRaycastAfterHit{1, 0, 0, 0.05f};
    static constexpr float dtRedux = 0.95f;  // share of the frame time a default lifetime lasts
    static constexpr float pointSize = 0.2f;
    static constexpr float arrowLength = 1;
    static constexpr float arrowCavity = 0.8f;
    static constexpr float arrowHeight = 0.3f;
    static constexpr float directionLength = 2;
    static constexpr float directionArrowLength = 1;
    static constexpr float directionArrowCavity = 0.8f;
    static constexpr float directionArrowHeight = 0.3f;
    /// The layers of a cast that names none: all but the one that ray casts ignore.
    static constexpr int kDefaultLayerMask = -5;
    /// Shapes beyond this many wait for a free slot; only a long pause with casts running fills it.
    static constexpr std::size_t kMaxQueued = 4096;

    // Lines and arrows (the arrow's head sits at the `to` end).
    static void DrawLine(glm::vec3 from, glm::vec3 to, const DrawOptions& options = {});
    static void DrawLine(Transform* from, glm::vec3 to, const DrawOptions& options = {});
    static void DrawLine(glm::vec3 from, Transform* to, const DrawOptions& options = {});
    static void DrawLine(Transform* from, Transform* to, const DrawOptions& options = {});
    static void DrawLine(Transform* from, Transform* to, glm::vec3 toPos, const DrawOptions& options = {});
    static void DrawLine(Transform* from, glm::vec3 fromPos, Transform* to, glm::vec3 toPos,
                         const DrawOptions& options = {});
    static void DrawLine(Transform* from, glm::vec3 fromPos, glm::vec3 to, const DrawOptions& options = {});

    static void DrawArrow(glm::vec3 from, glm::vec3 to, const DrawOptions& options = {});
    static void DrawArrow(Transform* from, glm::vec3 to, const DrawOptions& options = {});
    static void DrawArrow(glm::vec3 from, Transform* to, const DrawOptions& options = {});
    static void DrawArrow(Transform* from, Transform* to, const DrawOptions& options = {});
    static void DrawArrow(Transform* from, Transform* to, glm::vec3 toPos, const DrawOptions& options = {});
    static void DrawArrow(Transform* from, glm::vec3 fromPos, Transform* to, glm::vec3 toPos,
                          const DrawOptions& options = {});
    static void DrawArrow(Transform* from, glm::vec3 fromPos, glm::vec3 to, const DrawOptions& options = {});

    // Points: a cross of the three world axes with an octahedron round it, `pointSize` each way.
    static void DrawPoint(glm::vec3 from, const DrawOptions& options = {});
    static void DrawPoint(Transform* from, const DrawOptions& options = {});
    static void DrawPoint(Transform* from, glm::vec3 fromPos, const DrawOptions& options = {});

    // Directions: an arrow `directionLength` long from the start along `direction`, which is turned
    // by the anchor's rotation when it is given relative to an anchor.
    static void DrawDirection(glm::vec3 direction, Transform* from, const DrawOptions& options = {});
    static void DrawDirection(glm::vec3 direction, Transform* from, glm::vec3 fromShift,
                              const DrawOptions& options = {});
    static void DrawDirection(glm::vec3 direction, glm::vec3 fromPos, const DrawOptions& options = {});
    /// With `local`, the direction turns with `from`; otherwise it keeps the world axes.
    static void DrawDirection(glm::vec3 direction, Transform* from, glm::vec3 fromShift, bool local,
                              const DrawOptions& options);

    // Ray casts. Each hands back exactly what the engine's cast gave, and draws the ray up to its
    // hit, the rest beyond it (or the whole ray on a miss) and, in the P families, the hit points.
    // A direction need not be of unit length, but the lines are placed along it as given.

    /// The line-of-sight test: true on a hit within `maxDistance` on `layerMask`.
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask);
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hitInfo, float maxDistance, int layerMask,
                        const RayOptions& options = {});
    static bool Raycast(glm::vec3 origin, To end, RaycastHit& hitInfo, int layerMask, const RayOptions& options = {});
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hitInfo, float maxDistance,
                        const RayOptions& options = {});

    static bool RaycastP(glm::vec3 origin, glm::vec3 direction, RaycastHit& hitInfo, float maxDistance, int layerMask,
                         const RayOptions& options = {});
    static bool RaycastP(glm::vec3 origin, To end, RaycastHit& hitInfo, int layerMask, const RayOptions& options = {});
    static bool RaycastP(glm::vec3 origin, glm::vec3 direction, RaycastHit& hitInfo, float maxDistance,
                         const RayOptions& options = {});

    /// Every hit, in the engine's order; the lines go to the first of them.
    static std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                                              const RayOptions& options = {});
    static std::vector<RaycastHit> RaycastAll(glm::vec3 origin, To end, int layerMask, const RayOptions& options = {});
    static std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                              const RayOptions& options = {});
    static std::vector<RaycastHit> RaycastAllP(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                                               const RayOptions& options = {});
    static std::vector<RaycastHit> RaycastAllP(glm::vec3 origin, To end, int layerMask, const RayOptions& options = {});
    static std::vector<RaycastHit> RaycastAllP(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                               const RayOptions& options = {});

    /// The flat world's casts, from 3D vectors whose z is dropped; the lines lie in the plane z = 0.
    static RaycastHit2D Raycast2D(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                                  const RayOptions& options = {});
    static RaycastHit2D Raycast2D(glm::vec3 origin, To end, int layerMask, const RayOptions& options = {});
    static RaycastHit2D Raycast2D(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  const RayOptions& options = {});
    static RaycastHit2D Raycast2DP(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                                   const RayOptions& options = {});
    static RaycastHit2D Raycast2DP(glm::vec3 origin, To end, int layerMask, const RayOptions& options = {});
    static RaycastHit2D Raycast2DP(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                   const RayOptions& options = {});

    static std::vector<RaycastHit2D> RaycastAll2D(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                  int layerMask, const RayOptions& options = {});
    static std::vector<RaycastHit2D> RaycastAll2D(glm::vec3 origin, To end, int layerMask,
                                                  const RayOptions& options = {});
    static std::vector<RaycastHit2D> RaycastAll2D(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                  const RayOptions& options = {});
    static std::vector<RaycastHit2D> RaycastAll2DP(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                   int layerMask, const RayOptions& options = {});
    static std::vector<RaycastHit2D> RaycastAll2DP(glm::vec3 origin, To end, int layerMask,
                                                   const RayOptions& options = {});
    static std::vector<RaycastHit2D> RaycastAll2DP(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                   const RayOptions& options = {});

    // The number recorder, for watching values during development.

    /// The index of `mono`'s entry in the recorder, or -1.
    int GetNumberCurveID(const Component* mono) const;
    /// Appends `number` to curve `index` of `mono`, at the real time since start or 0.01 after the
    /// curve's last key. Missing curves up to `index` are added flat at 0.
    static void ControlNumber(Component& mono, float number, int index, bool timeSinceStartup);

    /// The queue; empty slots are free for the next shapes.
    const std::vector<std::optional<DebugObject>>& objects() const { return objects_; }
    const std::vector<NumberCurves>& curves() const { return curves_; }

protected:
    void OnLateFrame() override;

private:
    /// Ages every shape by `deltaTime`, drops the expired and those whose anchor is gone, and draws
    /// the rest for one frame.
    void Pass(float deltaTime);
    struct RayColors;

    static void DrawSomething(DType dtype, Transform* from, glm::vec3 fromPos, Transform* to, glm::vec3 toPos,
                              Color color, float existTime);
    void Queue(const DebugObject& record);
    /// Draws one shape; false when it is gone.
    static bool Step(DebugObject& record, float deltaTime);

    static RayColors Resolve(const RayOptions& options, bool addHitPoint, float lifetimeShare);
    static void DrawRay(glm::vec3 origin, glm::vec3 direction, float maxDistance, const float* hitDistance,
                        const RayColors& colors);
    static bool CastCore(glm::vec3 origin, glm::vec3 direction, RaycastHit& hitInfo, float maxDistance, int layerMask,
                         const RayColors& colors);
    static std::vector<RaycastHit> CastAllCore(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                                               const RayColors& colors);
    static RaycastHit2D Cast2DCore(glm::vec2 origin, glm::vec2 direction, float maxDistance, int layerMask,
                                   const RayColors& colors);
    static std::vector<RaycastHit2D> CastAll2DCore(glm::vec2 origin, glm::vec2 direction, float maxDistance,
                                                   int layerMask, const RayColors& colors);

    std::vector<std::optional<DebugObject>> objects_;
    std::size_t queued_ = 0;
    std::size_t firstFree_ = 0;  // no slot below this one is free
    std::vector<NumberCurves> curves_;
};

}  // namespace tf
