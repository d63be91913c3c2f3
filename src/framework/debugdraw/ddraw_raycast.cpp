/*
 * Runs the 3D and 2D ray casts and queues debug shapes that show what each one did. A public
 * overload turns its input into origin, direction, length and layer mask, has Resolve settle the
 * colours and lifetime, and passes everything to one of four cores. The core asks the physics
 * engine first, then draws through DrawRay and DrawPoint, and returns the engine's answer
 * unchanged. Without a drawing instance the casts still run and only the drawing is left out.
 */
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "framework/debugdraw/ddraw.h"

namespace tf {

/// What a cast draws with, settled once per call. `draw` is false without a drawing instance, and
/// then nothing else here is looked at.
struct DDraw::RayColors {
    // Off by default, so a RayColors that Resolve leaves early already means no drawing.
    bool draw = false;
    bool addHitPoint = false;
    // afterHit colours the stretch beyond a hit, miss the whole ray when nothing was hit; one cast
    // uses one or the other. point matters only with addHitPoint set.
    Color hit, miss, afterHit, point;
    // Seconds, already scaled by the lifetime share where the caller gave no time.
    float existTime = 0;
};

namespace {

// The share of the frame time that the line-of-sight casts' lines last: a little less than the
// other casts', so that they are surely gone by the next frame.
constexpr float kSightLifetime = DDraw::dtRedux * DDraw::dtRedux;
constexpr float kOtherLifetime = DDraw::dtRedux;

// Inverts the three colour channels and takes alpha separately, so the miss line can keep the hit
// colour's alpha while the part beyond a hit turns faint. Cyan (0, 1, 1) becomes red (1, 0, 0),
// which matches the default hit and miss colours.
Color Complement(Color c, float alpha) {
    return Color(1 - c.r, 1 - c.g, 1 - c.b, alpha);
}

// The end form as a direction form: unit direction and length. False when the two points meet,
// which leaves no direction to cast along.
bool TowardsEnd(glm::vec3 origin, glm::vec3 end, glm::vec3& direction, float& maxDistance) {
    const glm::vec3 v = end - origin;
    maxDistance = glm::length(v);
    // Tested before the division, which would otherwise divide by zero when the points coincide.
    // On this path maxDistance has been written but direction has not, so callers must return
    // without using it.
    if (maxDistance <= kEpsilon) return false;
    direction = v / maxDistance;
    return true;
}

// Lifts a flat point or direction into 3D, since the drawing helpers shared with the 3D casts take
// only vec3.
glm::vec3 Flat(glm::vec2 v) {
    return glm::vec3(v, 0);
}

// The line-of-sight form given no colours and no lifetime is the one the game calls.
bool Bare(const RaycastDrawOptions& options) {
    // An option counts as given even when it equals the default, so passing cyan explicitly is
    // enough to make this false.
    return !options.colorHit && !options.colorMiss && !options.colorPoint && !options.existTime;
}

}  // namespace

// Called while the overloads build a core's arguments, so it finishes before the physics cast
// starts. lifetimeShare counts only when the options carry no existTime.
DDraw::RayColors DDraw::Resolve(const RayOptions& options, bool addHitPoint, float lifetimeShare) {
    RayColors colors;
    colors.draw = instance().get() != nullptr;
    // Skips the frame time and colour work; the remaining fields keep their defaults, and the
    // cores return before reading them.
    if (!colors.draw) return colors;
    colors.addHitPoint = addHitPoint;
    colors.hit = options.colorHit ? *options.colorHit : defaultColorRaycast;
    // An explicit miss colour wins for both lines and keeps its own alpha, so the part beyond a
    // hit is then as strong as a miss line.
    if (options.colorMiss) {
        colors.miss = colors.afterHit = *options.colorMiss;
    } else if (options.colorHit) {
        // With colorHit (1, 0.5, 0, 1) the miss line is (0, 0.5, 1, 1), and the part beyond a hit
        // is the same colour at alpha 0.05.
        colors.miss = Complement(*options.colorHit, options.colorHit->a);
        colors.afterHit = Complement(*options.colorHit, 0.05f);
    } else {
        colors.miss = defaultColorRaycastMiss;
        colors.afterHit = defaultColorRaycastAfterHit;
    }
    colors.point = options.colorPoint ? *options.colorPoint : defaultColorPoint;
    // A lifetime from the caller is used as given, in seconds. Otherwise it is a share below 1 of
    // the current frame time, so it stays shorter than that frame.
    colors.existTime = options.existTime ? *options.existTime : Time::deltaTime() * lifetimeShare;
    return colors;
}

// hitDistance doubles as the hit flag: null means a miss. It is read only during the call, so it
// may point into the caller's local result. With direction (0, 0, 1), maxDistance 10 and a hit at
// 4, the first line covers 0 to 4 and the second 4 to 10.
void DDraw::DrawRay(glm::vec3 origin, glm::vec3 direction, float maxDistance, const float* hitDistance,
                    const RayColors& colors) {
    const glm::vec3 end = origin + direction * maxDistance;
    if (!hitDistance) {
        // The braces fill DrawOptions by position, colour first and then lifetime, so the order of
        // its fields matters here.
        DrawLine(origin, end, {colors.miss, colors.existTime});
        return;
    }
    const glm::vec3 at = origin + direction * *hitDistance;
    DrawLine(origin, at, {colors.hit, colors.existTime});
    // Starts exactly where the hit line ends; a hit at the full distance leaves this line with no
    // length.
    DrawLine(at, end, {colors.afterHit, colors.existTime});
}

// Every 3D first-hit overload ends here. hitInfo is the caller's own object, filled by the engine
// and only read by the drawing.
bool DDraw::CastCore(glm::vec3 origin, glm::vec3 direction, RaycastHit& hitInfo, float maxDistance, int layerMask,
                     const RayColors& colors) {
    // Cast before the draw check, so gameplay gets the same result with or without a drawing
    // instance.
    const bool hit = Physics::Raycast(origin, direction, hitInfo, maxDistance, layerMask);
    if (!colors.draw) return hit;
    // The distance is handed over only on a hit; after a miss hitInfo is not consulted.
    DrawRay(origin, direction, maxDistance, hit ? &hitInfo.distance : nullptr, colors);
    if (hit && colors.addHitPoint) DrawPoint(hitInfo.point, {colors.point, colors.existTime});
    return hit;
}

std::vector<RaycastHit> DDraw::CastAllCore(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                                           const RayColors& colors) {
    std::vector<RaycastHit> hits = Physics::RaycastAll(origin, direction, maxDistance, layerMask);
    if (!colors.draw) return hits;
    // The empty check must come before front(), which is undefined on an empty vector. The pointer
    // refers into hits, which stays unchanged while DrawRay runs.
    DrawRay(origin, direction, maxDistance, hits.empty() ? nullptr : &hits.front().distance, colors);
    // Each hit gets its own point, although the lines split only at the first one.
    if (colors.addHitPoint)
        for (const RaycastHit& hit : hits) DrawPoint(hit.point, {colors.point, colors.existTime});
    return hits;
}

// The flat counterpart of CastCore: the cast runs on 2D vectors, and they are lifted to 3D only
// for drawing.
RaycastHit2D DDraw::Cast2DCore(glm::vec2 origin, glm::vec2 direction, float maxDistance, int layerMask,
                               const RayColors& colors) {
    const RaycastHit2D hit = Physics2D::Raycast(origin, direction, maxDistance, layerMask);
    if (!colors.draw) return hit;
    // The result itself is tested as a condition to tell a hit from a miss, since this cast has no
    // separate bool.
    DrawRay(Flat(origin), Flat(direction), maxDistance, hit ? &hit.distance : nullptr, colors);
    if (hit && colors.addHitPoint) DrawPoint(Flat(hit.point), {colors.point, colors.existTime});
    return hit;
}

std::vector<RaycastHit2D> DDraw::CastAll2DCore(glm::vec2 origin, glm::vec2 direction, float maxDistance, int layerMask,
                                               const RayColors& colors) {
    std::vector<RaycastHit2D> hits = Physics2D::RaycastAll(origin, direction, maxDistance, layerMask);
    if (!colors.draw) return hits;
    // As in the 3D version, an empty list draws the whole ray in the miss colour.
    DrawRay(Flat(origin), Flat(direction), maxDistance, hits.empty() ? nullptr : &hits.front().distance, colors);
    if (colors.addHitPoint)
        for (const RaycastHit2D& hit : hits) DrawPoint(Flat(hit.point), {colors.point, colors.existTime});
    return hits;
}

// 3D, first hit.

bool DDraw::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask) {
    RaycastHit hitInfo;
    // The hit details are dropped with the local hitInfo. Empty options give the default colours
    // and the shorter sight lifetime.
    return CastCore(origin, direction, hitInfo, maxDistance, layerMask, Resolve({}, false, kSightLifetime));
}
bool DDraw::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hitInfo, float maxDistance, int layerMask,
                    const RayOptions& options) {
    // Only a call without any option gets the sight lifetime; one given just a colour lasts the
    // usual share.
    return CastCore(origin, direction, hitInfo, maxDistance, layerMask,
                    Resolve(options, false, Bare(options) ? kSightLifetime : kOtherLifetime));
}
bool DDraw::Raycast(glm::vec3 origin, To end, RaycastHit& hitInfo, int layerMask, const RayOptions& options) {
    glm::vec3 direction;
    float maxDistance = 0;
    // Coinciding points count as a miss: no cast is made, nothing is drawn and hitInfo keeps
    // whatever the caller had in it.
    if (!TowardsEnd(origin, end.end, direction, maxDistance)) return false;
    return CastCore(origin, direction, hitInfo, maxDistance, layerMask, Resolve(options, false, kOtherLifetime));
}
bool DDraw::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hitInfo, float maxDistance,
                    const RayOptions& options) {
    // The default mask -5 has every bit set except bit 2. Unlike the overload that takes a mask,
    // this one uses the usual lifetime even without options.
    return CastCore(origin, direction, hitInfo, maxDistance, kDefaultLayerMask,
                    Resolve(options, false, kOtherLifetime));
}

bool DDraw::RaycastP(glm::vec3 origin, glm::vec3 direction, RaycastHit& hitInfo, float maxDistance, int layerMask,
                     const RayOptions& options) {
    // The P forms differ from their plain twins only in the true passed here, which turns on the
    // hit points.
    return CastCore(origin, direction, hitInfo, maxDistance, layerMask, Resolve(options, true, kOtherLifetime));
}
bool DDraw::RaycastP(glm::vec3 origin, To end, RaycastHit& hitInfo, int layerMask, const RayOptions& options) {
    glm::vec3 direction;
    float maxDistance = 0;
    if (!TowardsEnd(origin, end.end, direction, maxDistance)) return false;
    return CastCore(origin, direction, hitInfo, maxDistance, layerMask, Resolve(options, true, kOtherLifetime));
}
bool DDraw::RaycastP(glm::vec3 origin, glm::vec3 direction, RaycastHit& hitInfo, float maxDistance,
                     const RayOptions& options) {
    return CastCore(origin, direction, hitInfo, maxDistance, kDefaultLayerMask, Resolve(options, true, kOtherLifetime));
}

// 3D, every hit.

std::vector<RaycastHit> DDraw::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                                          const RayOptions& options) {
    return CastAllCore(origin, direction, maxDistance, layerMask, Resolve(options, false, kOtherLifetime));
}
std::vector<RaycastHit> DDraw::RaycastAll(glm::vec3 origin, To end, int layerMask, const RayOptions& options) {
    glm::vec3 direction;
    float maxDistance = 0;
    // Coinciding points give an empty list, the same answer as a cast that hits nothing, but no
    // miss line is drawn.
    if (!TowardsEnd(origin, end.end, direction, maxDistance)) return {};
    return CastAllCore(origin, direction, maxDistance, layerMask, Resolve(options, false, kOtherLifetime));
}
std::vector<RaycastHit> DDraw::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                          const RayOptions& options) {
    return CastAllCore(origin, direction, maxDistance, kDefaultLayerMask, Resolve(options, false, kOtherLifetime));
}
std::vector<RaycastHit> DDraw::RaycastAllP(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                                           const RayOptions& options) {
    return CastAllCore(origin, direction, maxDistance, layerMask, Resolve(options, true, kOtherLifetime));
}
std::vector<RaycastHit> DDraw::RaycastAllP(glm::vec3 origin, To end, int layerMask, const RayOptions& options) {
    glm::vec3 direction;
    float maxDistance = 0;
    if (!TowardsEnd(origin, end.end, direction, maxDistance)) return {};
    return CastAllCore(origin, direction, maxDistance, layerMask, Resolve(options, true, kOtherLifetime));
}
std::vector<RaycastHit> DDraw::RaycastAllP(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                           const RayOptions& options) {
    return CastAllCore(origin, direction, maxDistance, kDefaultLayerMask, Resolve(options, true, kOtherLifetime));
}

// 2D, first hit. The end form measures in 3D and only then drops z, as a flat cast from 3D points
// always has.

RaycastHit2D DDraw::Raycast2D(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                              const RayOptions& options) {
    // The vec2 conversions keep x and y, so an origin of (1, 2, 7) casts and draws from (1, 2).
    return Cast2DCore(glm::vec2(origin), glm::vec2(direction), maxDistance, layerMask,
                      Resolve(options, false, kOtherLifetime));
}
RaycastHit2D DDraw::Raycast2D(glm::vec3 origin, To end, int layerMask, const RayOptions& options) {
    glm::vec3 direction;
    float maxDistance = 0;
    if (!TowardsEnd(origin, end.end, direction, maxDistance)) return {};
    // From (0, 0, 0) to (3, 0, 4) the length is 5 and the direction (0.6, 0, 0.8), flattened to
    // (0.6, 0). The drawn ray then ends at 0.6 * 5 = 3, right below the 3D end point.
    return Cast2DCore(glm::vec2(origin), glm::vec2(direction), maxDistance, layerMask,
                      Resolve(options, false, kOtherLifetime));
}
RaycastHit2D DDraw::Raycast2D(glm::vec3 origin, glm::vec3 direction, float maxDistance, const RayOptions& options) {
    return Cast2DCore(glm::vec2(origin), glm::vec2(direction), maxDistance, kDefaultLayerMask,
                      Resolve(options, false, kOtherLifetime));
}
RaycastHit2D DDraw::Raycast2DP(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                               const RayOptions& options) {
    return Cast2DCore(glm::vec2(origin), glm::vec2(direction), maxDistance, layerMask,
                      Resolve(options, true, kOtherLifetime));
}
RaycastHit2D DDraw::Raycast2DP(glm::vec3 origin, To end, int layerMask, const RayOptions& options) {
    glm::vec3 direction;
    float maxDistance = 0;
    // Tests the 3D distance, before z is dropped; a default-constructed result is returned without
    // a cast.
    if (!TowardsEnd(origin, end.end, direction, maxDistance)) return {};
    return Cast2DCore(glm::vec2(origin), glm::vec2(direction), maxDistance, layerMask,
                      Resolve(options, true, kOtherLifetime));
}
RaycastHit2D DDraw::Raycast2DP(glm::vec3 origin, glm::vec3 direction, float maxDistance, const RayOptions& options) {
    return Cast2DCore(glm::vec2(origin), glm::vec2(direction), maxDistance, kDefaultLayerMask,
                      Resolve(options, true, kOtherLifetime));
}

// 2D, every hit.

std::vector<RaycastHit2D> DDraw::RaycastAll2D(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                                              const RayOptions& options) {
    // The options are resolved once, so the lines and points of one call share a single lifetime.
    return CastAll2DCore(glm::vec2(origin), glm::vec2(direction), maxDistance, layerMask,
                         Resolve(options, false, kOtherLifetime));
}
std::vector<RaycastHit2D> DDraw::RaycastAll2D(glm::vec3 origin, To end, int layerMask, const RayOptions& options) {
    glm::vec3 direction;
    float maxDistance = 0;
    if (!TowardsEnd(origin, end.end, direction, maxDistance)) return {};
    return CastAll2DCore(glm::vec2(origin), glm::vec2(direction), maxDistance, layerMask,
                         Resolve(options, false, kOtherLifetime));
}
std::vector<RaycastHit2D> DDraw::RaycastAll2D(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                              const RayOptions& options) {
    return CastAll2DCore(glm::vec2(origin), glm::vec2(direction), maxDistance, kDefaultLayerMask,
                         Resolve(options, false, kOtherLifetime));
}
std::vector<RaycastHit2D> DDraw::RaycastAll2DP(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                                               const RayOptions& options) {
    return CastAll2DCore(glm::vec2(origin), glm::vec2(direction), maxDistance, layerMask,
                         Resolve(options, true, kOtherLifetime));
}
std::vector<RaycastHit2D> DDraw::RaycastAll2DP(glm::vec3 origin, To end, int layerMask, const RayOptions& options) {
    glm::vec3 direction;
    float maxDistance = 0;
    if (!TowardsEnd(origin, end.end, direction, maxDistance)) return {};
    // The direction is flattened without being scaled back to unit length, and maxDistance stays
    // the 3D length; together they place the drawn end at the x and y of the given end point.
    return CastAll2DCore(glm::vec2(origin), glm::vec2(direction), maxDistance, layerMask,
                         Resolve(options, true, kOtherLifetime));
}
std::vector<RaycastHit2D> DDraw::RaycastAll2DP(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                               const RayOptions& options) {
    return CastAll2DCore(glm::vec2(origin), glm::vec2(direction), maxDistance, kDefaultLayerMask,
                         Resolve(options, true, kOtherLifetime));
}

}  // namespace tf
