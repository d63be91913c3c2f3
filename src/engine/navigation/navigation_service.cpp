/*
 * Recast turns a scene's colliders into one navigation mesh, and a Detour crowd moves the agents
 * over it. Surfaces wait in pending_ until the next Update, or an earlier query or order, bakes
 * them; a bake drops the old mesh, query and crowd together, makes new ones and puts the known
 * agents back. Obstacles get polygons of their own, so opening or shutting one changes flags and
 * needs no bake. Paths are planned as polygons and then pulled into corners. Update takes in
 * outside moves, steps the crowd and writes the transforms, in that order.
 */
#include "engine/navigation/navigation_service.h"

#include "engine/core/fault.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace tf {
namespace {

// The service built last. It is not owned here.
NavigationService* current = nullptr;

// These are bits in a polygon's flags: open ground has 1, barred ground 1 | 2 = 3. The filters
// include the first and exclude the second, and exclusion wins.
constexpr unsigned short kWalkable = 1;
constexpr unsigned short kBlocked = 2;  // the polygons of an obstacle that bars the way
constexpr int kMaxAgents = 128;
// The limit for the polygons and for the corners of one path. A longer route is cut off there, and
// Plan then reports it as partial.
constexpr int kMaxPath = 512;
constexpr int kMaxNodes = 4096;
constexpr int kFirstObstacleArea = 1;  // obstacles mark areas 1..62; 63 is plain ground
// Past 62 obstacles the numbers repeat: index 62 gets area 1 again, like index 0, and the bake
// tells the two apart by where their polygons lie.
constexpr int kObstacleAreas = 62;
constexpr unsigned char kSteering = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
// Half sizes of the box that is searched, so this one reaches 1 unit to each side and 2 units up
// and down.
const glm::vec3 kAgentReach(1.0f, 2.0f, 1.0f);  // how far off the mesh an agent may stand
const glm::vec3 kGoalReach(2.0f, 4.0f, 2.0f);   // how far off the mesh a destination may lie

/// The triangles of the bake and the box that holds them.
struct BakeInput {
    std::vector<float> vertices;
    std::vector<int> triangles;
    // The limits start inside out, so the first point given to Grow sets both.
    glm::vec3 low{std::numeric_limits<float>::max()};
    glm::vec3 high{std::numeric_limits<float>::lowest()};

    void Grow(glm::vec3 p) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    void AddBox(const std::array<glm::vec3, 8>& corners) {
        // Three floats make a vertex, so a second box starts at index 8.
        const int base = static_cast<int>(vertices.size() / 3);
        glm::vec3 middle(0);
        for (const glm::vec3& c : corners) {
            vertices.insert(vertices.end(), {c.x, c.y, c.z});
            middle += c / 8.0f;
            Grow(c);
        }
        // Corner i has bit 0 for x, bit 1 for y, bit 2 for z; each face is two triangles.
        static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                             {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
        for (const auto& face : kFaces) {
            // The four corners go round the face, which lets the cross product of two sides give
            // its normal. For a unit cube the face {0, 2, 6, 4} at x = 0 gives (1, 0, 0), which
            // points inward, so it becomes {0, 4, 6, 2}. Recast judges slope by the way a triangle
            // faces, so a top wound the wrong way would not count as ground.
            int q[4] = {face[0], face[1], face[2], face[3]};
            const glm::vec3 normal =
                glm::cross(corners[static_cast<std::size_t>(q[1])] - corners[static_cast<std::size_t>(q[0])],
                           corners[static_cast<std::size_t>(q[2])] - corners[static_cast<std::size_t>(q[0])]);
            glm::vec3 centre(0);
            for (int k : q) centre += corners[static_cast<std::size_t>(k)] / 4.0f;
            if (glm::dot(normal, centre - middle) < 0) std::swap(q[1], q[3]);  // face outward
            triangles.insert(triangles.end(),
                             {base + q[0], base + q[1], base + q[2], base + q[0], base + q[2], base + q[3]});
        }
    }
};

// Uses the bit order that AddBox relies on: corner 5 has bits 0 and 2, so it is at +x, -y, +z.
std::array<glm::vec3, 8> CornersOf(const Bounds& bounds) {
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i)
        corners[static_cast<std::size_t>(i)] =
            bounds.center + bounds.extents * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    return corners;
}

// The corners go round the box at the height of its centre, since InsideFootprint needs neighbours
// in the list to share an edge.
std::array<glm::vec3, 4> Footprint(const NavMeshObstacle& obstacle) {
    const Transform& t = obstacle.transform();
    const glm::vec3 h = obstacle.size * 0.5f;
    return {t.TransformPoint(obstacle.center + glm::vec3(-h.x, 0, -h.z)),
            t.TransformPoint(obstacle.center + glm::vec3(h.x, 0, -h.z)),
            t.TransformPoint(obstacle.center + glm::vec3(h.x, 0, h.z)),
            t.TransformPoint(obstacle.center + glm::vec3(-h.x, 0, h.z))};
}

bool InsideFootprint(const std::array<glm::vec3, 4>& corners, glm::vec3 p) {
    // A convex quad: the point lies on the same side of every edge.
    int sign = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec3 a = corners[i], b = corners[(i + 1) % 4];
        // For the square from (-1, -1) to (1, 1) in x and z, the point (0, 0) gives 2 on each edge
        // and is inside. The point (2, 0) gives 2 on the first edge and -2 on the second, so it is
        // out.
        const float cross = (b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x);
        const int s = cross > 1e-6f ? 1 : cross < -1e-6f ? -1 : 0;
        // A point on the line of an edge takes no side, so the border counts as inside.
        if (s == 0) continue;
        // The first edge with a side sets the one the rest must match, so either winding of the
        // corners works.
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return true;
}

/// Frees Recast's intermediate results at the end of a bake.
struct BakeParts {
    rcHeightfield* heightfield = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    // Runs on whichever return Bake takes; the Recast free functions accept null.
    ~BakeParts() {
        rcFreeHeightField(heightfield);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

}  // namespace

NavigationService::NavigationService() {
    current = this;
    filter_.setIncludeFlags(kWalkable);
    filter_.setExcludeFlags(kBlocked);
}

NavigationService::~NavigationService() {
    Clear();
    // A newer service may have taken over `current`, and then it must stay.
    if (current == this) current = nullptr;
}

NavigationService* NavigationService::Current() {
    return current;
}

void NavigationService::Clear() {
    // The indices point into the crowd that is about to go. hasPath_ and destination_ stay as they
    // are, so that the next bake can plan the walk again.
    for (const Ref<NavMeshAgent>& ref : agents_)
        if (NavMeshAgent* agent = ref.get()) agent->crowdIndex_ = -1;
    // The crowd and the query hold pointers to the mesh, so the mesh goes last. All three frees
    // accept null.
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    crowd_ = nullptr;
    query_ = nullptr;
    mesh_ = nullptr;
    // Polygon references mean nothing without the mesh they came from.
    for (ObstacleState& state : obstacles_) state.polys.clear();
}

void NavigationService::RequestBake(NavMeshSurface& surface) {
    pending_.emplace_back(surface);
}

void NavigationService::SurfaceGone(NavMeshSurface& surface) {
    std::erase_if(pending_, [&](const Ref<NavMeshSurface>& ref) { return ref.get() == &surface || !ref; });
    // Only the surface that the present mesh was baked from takes it along; another one just
    // leaves the queue.
    if (owner_.get() == &surface) {
        Clear();
        owner_.Reset();
    }
}

void NavigationService::BakePending() {
    if (pending_.empty()) return;
    std::vector<Ref<NavMeshSurface>> batch;
    // Bake removes entries from pending_, so the loop walks a list of its own, and a request made
    // meanwhile waits for the next call. With several surfaces queued, each bake replaces the one
    // before.
    batch.swap(pending_);
    for (const Ref<NavMeshSurface>& ref : batch)
        if (NavMeshSurface* surface = ref.get(); surface && surface->isActiveAndEnabled())
            Guarded("navigation bake", [&] { Bake(*surface); });
}

// The old mesh goes first, so a bake that fails leaves the scene with none. The agents stay listed
// with index -1 and join at the next bake that succeeds.
void NavigationService::Bake(NavMeshSurface& surface) {
    const auto started = std::chrono::steady_clock::now();
    std::erase_if(pending_, [&](const Ref<NavMeshSurface>& ref) { return ref.get() == &surface; });
    Clear();
    owner_ = Ref<NavMeshSurface>(surface);

    // Gather the static solids of the scene, leaving out what obstacles stand for.
    Scene& scene = surface.object().scene();
    std::vector<NavMeshObstacle*> obstacles;
    for (SceneObject* root : scene.GetRootObjects())
        for (NavMeshObstacle* obstacle : root->GetAllInChildren<NavMeshObstacle>()) obstacles.push_back(obstacle);
    BakeInput input;
    for (SceneObject* root : scene.GetRootObjects())
        for (Collider* collider : root->GetAllInChildren<Collider>()) {
            // Triggers do not stop anyone, and a collider with a rigidbody may move away, so
            // neither shapes the mesh.
            if (!collider->enabled() || collider->isTrigger() || collider->attachedRigidbody()) continue;
            // The layer picks a bit of the mask: layer 8 counts when the bit worth 256 is set. The
            // & 31 keeps the shift within the word.
            if (!((surface.layerMask.value >> (collider->object().layer() & 31)) & 1)) continue;
            const bool underObstacle = std::any_of(obstacles.begin(), obstacles.end(), [&](NavMeshObstacle* o) {
                return collider->transform().IsChildOf(o->transform());
            });
            // Baked as a solid, a shut door would leave a hole in the mesh that opening it could
            // not fill.
            if (underObstacle) continue;
            // AddBox needs WorldCorners to come in its own bit order. Other shapes count as the
            // box of their bounds, so a round pillar takes up a square of ground.
            if (auto* box = dynamic_cast<BoxCollider*>(collider))
                input.AddBox(box->WorldCorners());
            else
                input.AddBox(CornersOf(collider->bounds()));
        }
    // Obstacles add no triangles, but the floor must reach under them for their footprints to
    // become polygons.
    for (NavMeshObstacle* obstacle : obstacles)
        for (const glm::vec3& corner : Footprint(*obstacle)) input.Grow(corner);
    // With no colliders there is still ground: at least 10 units each way from the surface, plus
    // the margin of 1 added below, so 22 by 22 when no obstacle lies further out.
    if (input.vertices.empty()) {
        const glm::vec3 at = surface.transform().position();
        input.Grow(at - glm::vec3(10, 0, 10));
        input.Grow(at + glm::vec3(10, 0, 10));
    }
    // The floor: the plane y = 0 under everything, a little beyond it.
    const glm::vec3 low(input.low.x - 1, 0, input.low.z - 1), high(input.high.x + 1, 0, input.high.z + 1);
    {
        const int base = static_cast<int>(input.vertices.size() / 3);
        input.vertices.insert(input.vertices.end(),
                              {low.x, 0, low.z, low.x, 0, high.z, high.x, 0, high.z, high.x, 0, low.z});
        // Both triangles are wound so that their normals point up; the other way round the floor
        // would not be walkable.
        input.triangles.insert(input.triangles.end(), {base, base + 1, base + 3, base + 1, base + 2, base + 3});
    }

    rcConfig config{};
    config.cs = surface.cellSize;
    config.ch = surface.cellHeight;
    config.walkableSlopeAngle = surface.maxSlope;
    // Recast counts in cells, and the rounding goes to the strict side: height and radius up,
    // climb down. The defaults give 36 cells of headroom, 5 of climb, and 0.35 / 0.15 = 2.33, so 3
    // cells or 0.45 units, kept clear of walls.
    config.walkableHeight = static_cast<int>(std::ceil(surface.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(surface.maxClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(surface.agentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(12 / config.cs);
    config.maxSimplificationError = 1.3f;
    // Region areas are in cells. With cells of 0.15, separate patches under 64 cells (1.44 square
    // units) are dropped, and regions under 400 (9 square units) are merged into neighbours where
    // possible.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    // Detour takes polygons of at most six corners.
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = 3;  // units: the ground is flat, so a coarse height sampling does
    config.detailSampleMaxError = config.ch;
    const float top = std::max(input.high.y, 0.0f) + 1;
    // The floor lands just above a cell boundary, so the mesh lies at y = 0 and not a cell higher.
    const float bmin[3] = {low.x, -1.0f + 1e-3f, low.z}, bmax[3] = {high.x, top, high.z};
    // With cells of 0.05 the floor is 0.999 / 0.05 = 19.98 cells up, which rounds up to 20, so the
    // mesh lies at 0.001. From a bottom of exactly -1 it would be at 20 and be pushed to 21, a
    // full cell too high.
    rcVcopy(config.bmin, bmin);
    rcVcopy(config.bmax, bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    rcContext context(false);
    BakeParts parts;
    const int vertexCount = static_cast<int>(input.vertices.size() / 3);
    const int triangleCount = static_cast<int>(input.triangles.size() / 3);
    // The marking below sets the gentle slopes and leaves the rest untouched, so all must start at
    // 0, which means not walkable.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), 0);
    parts.heightfield = rcAllocHeightfield();
    parts.compact = rcAllocCompactHeightfield();
    parts.contours = rcAllocContourSet();
    parts.polys = rcAllocPolyMesh();
    parts.detail = rcAllocPolyMeshDetail();
    // From here each stage runs only if those before it succeeded, and every failure ends in the
    // one report below.
    bool built = rcCreateHeightfield(&context, *parts.heightfield, config.width, config.height, config.bmin,
                                     config.bmax, config.cs, config.ch);
    if (built) {
        rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, input.vertices.data(), vertexCount,
                                input.triangles.data(), triangleCount, areas.data());
        built = rcRasterizeTriangles(&context, input.vertices.data(), vertexCount, input.triangles.data(), areas.data(),
                                     triangleCount, *parts.heightfield, config.walkableClimb);
    }
    if (built) {
        // The first filter adds ground on low steps, and the next two take away ledges and places
        // without headroom, so they must also judge what the first one added.
        rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *parts.heightfield);
        rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *parts.heightfield);
        rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *parts.heightfield);
        // The erosion takes the agent's radius off the edges of the ground, which lets path
        // planning treat an agent as a point.
        built = rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *parts.heightfield,
                                          *parts.compact) &&
                rcErodeWalkableArea(&context, config.walkableRadius, *parts.compact);
    }
    if (built) {
        // Each obstacle's footprint becomes polygons of its own, whose flags can bar the way later.
        for (std::size_t i = 0; i < obstacles.size(); ++i) {
            const auto footprint = Footprint(*obstacles[i]);
            float verts[12];
            for (std::size_t k = 0; k < 4; ++k) {
                verts[k * 3] = footprint[k].x;
                verts[k * 3 + 1] = footprint[k].y;
                verts[k * 3 + 2] = footprint[k].z;
            }
            // Marked after the erosion, so ground already taken away stays away. The height range
            // covers the whole bake, so the footprint's own height does not matter, and where two
            // footprints overlap the later obstacle gets the cells.
            rcMarkConvexPolyArea(&context, verts, 4, -1.0f, top,
                                 static_cast<unsigned char>(kFirstObstacleArea + static_cast<int>(i) % kObstacleAreas),
                                 *parts.compact);
        }
        // Growing the regions reads the distance field, so that comes first. A region keeps to one
        // area number, which is what splits an obstacle's ground from the ground around it.
        built = rcBuildDistanceField(&context, *parts.compact) &&
                rcBuildRegions(&context, *parts.compact, 0, config.minRegionArea, config.mergeRegionArea) &&
                rcBuildContours(&context, *parts.compact, config.maxSimplificationError, config.maxEdgeLen,
                                *parts.contours) &&
                rcBuildPolyMesh(&context, *parts.contours, config.maxVertsPerPoly, *parts.polys) &&
                rcBuildPolyMeshDetail(&context, *parts.polys, *parts.compact, config.detailSampleDist,
                                      config.detailSampleMaxError, *parts.detail);
    }
    if (!built || parts.polys->npolys == 0) {
        faults::Report("navigation bake", "the scene gave no walkable ground");
        return;
    }
    // Polygons come out of Recast with no flags, and the filters would pass over every one of
    // them.
    for (int i = 0; i < parts.polys->npolys; ++i)
        parts.polys->flags[i] = parts.polys->areas[i] != RC_NULL_AREA ? kWalkable : 0;

    dtNavMeshCreateParams params{};
    params.verts = parts.polys->verts;
    params.vertCount = parts.polys->nverts;
    params.polys = parts.polys->polys;
    params.polyAreas = parts.polys->areas;
    params.polyFlags = parts.polys->flags;
    params.polyCount = parts.polys->npolys;
    params.nvp = parts.polys->nvp;
    params.detailMeshes = parts.detail->meshes;
    params.detailVerts = parts.detail->verts;
    params.detailVertsCount = parts.detail->nverts;
    params.detailTris = parts.detail->tris;
    params.detailTriCount = parts.detail->ntris;
    // These three are in world units, unlike the cell counts in config.
    params.walkableHeight = surface.agentHeight;
    params.walkableRadius = surface.agentRadius;
    params.walkableClimb = surface.maxClimb;
    rcVcopy(params.bmin, parts.polys->bmin);
    rcVcopy(params.bmax, parts.polys->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        faults::Report("navigation bake", "the mesh could not be made");
        return;
    }
    mesh_ = dtAllocNavMesh();
    query_ = dtAllocNavMeshQuery();
    crowd_ = dtAllocCrowd();
    // DT_TILE_FREE_DATA hands the data over to the mesh, which frees it with its tile. The order
    // counts, as the query and the crowd are set up on a mesh that has been loaded.
    if (dtStatusFailed(mesh_->init(data, size, DT_TILE_FREE_DATA)) || dtStatusFailed(query_->init(mesh_, kMaxNodes)) ||
        !crowd_->init(kMaxAgents, std::max(surface.agentRadius * 2, 1.0f), mesh_)) {
        faults::Report("navigation bake", "the mesh could not be loaded");
        Clear();
        return;
    }
    // Filter 0 is the one JoinCrowd gives to agents. It must agree with filter_, or the crowd
    // would steer over ground that planning avoids.
    crowd_->getEditableFilter(0)->setIncludeFlags(kWalkable);
    crowd_->getEditableFilter(0)->setExcludeFlags(kBlocked);

    // Which polygons each obstacle covers.
    obstacles_.clear();
    for (NavMeshObstacle* obstacle : obstacles) obstacles_.push_back({Ref<NavMeshObstacle>(obstacle), {}, false});
    const dtNavMesh& mesh = *mesh_;
    // The mesh was loaded as a single tile, so tile 0 holds every polygon, and its base joined
    // with an index makes a reference.
    const dtMeshTile* tile = mesh.getTile(0);
    const dtPolyRef base = mesh.getPolyRefBase(tile);
    for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        const int area = poly.getArea();
        if (area < kFirstObstacleArea || area >= kFirstObstacleArea + kObstacleAreas) continue;
        glm::vec3 centre(0);
        for (int k = 0; k < poly.vertCount; ++k) {
            const float* v = &tile->verts[poly.verts[k] * 3];
            centre += glm::vec3(v[0], v[1], v[2]) / static_cast<float>(poly.vertCount);
        }
        // The area number narrows the choice, and the polygon's centre settles it between
        // obstacles that share a number.
        for (std::size_t o = 0; o < obstacles.size(); ++o)
            if (kFirstObstacleArea + static_cast<int>(o) % kObstacleAreas == area &&
                InsideFootprint(Footprint(*obstacles[o]), centre))
                obstacles_[o].polys.push_back(base | static_cast<dtPolyRef>(i));
    }
    RefreshObstacles();

    for (const Ref<NavMeshAgent>& ref : agents_)
        if (NavMeshAgent* agent = ref.get()) {
            JoinCrowd(*agent, agent->transform().position());
            // The old corridor belonged to the old mesh, so the walk is planned again from where
            // the agent now stands.
            if (agent->hasPath_) SetDestination(*agent, agent->destination_);
        }
    surface.lastBakeMilliseconds_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

void NavigationService::AddObstacle(NavMeshObstacle& obstacle) {
    // Its footprint joins at the next bake; until then it has no polygons.
    for (const ObstacleState& state : obstacles_)
        if (state.obstacle.get() == &obstacle) return;
    obstacles_.push_back({Ref<NavMeshObstacle>(obstacle), {}, false});
}

void NavigationService::RemoveObstacle(NavMeshObstacle& obstacle) {
    (void)obstacle;  // the state stays, so that re-enabling finds its polygons; it stops blocking
    RefreshObstacles();
}

void NavigationService::RefreshObstacles() {
    if (!mesh_) return;
    for (ObstacleState& state : obstacles_) {
        const NavMeshObstacle* obstacle = state.obstacle.get();
        // An obstacle that has been destroyed counts as open, so its ground becomes free.
        const bool blocking = obstacle && obstacle->blocking();
        // Flags are written only on a change, so calling this before each query costs little.
        if (blocking == state.blocking) continue;
        state.blocking = blocking;
        for (dtPolyRef ref : state.polys) mesh_->setPolyFlags(ref, kWalkable | (blocking ? kBlocked : 0));
    }
}

dtPolyRef NavigationService::Nearest(glm::vec3 point, glm::vec3 extents, glm::vec3& onMesh) const {
    if (!query_) return 0;
    dtPolyRef ref = 0;
    float nearest[3];
    // The search also succeeds when the box holds no polygon and then gives reference 0, so both
    // are checked. The filter leaves out barred ground, so a point under a shut door lands beside
    // it or finds nothing.
    if (dtStatusFailed(query_->findNearestPoly(&point.x, &extents.x, &filter_, &ref, nearest)) || !ref) return 0;
    onMesh = {nearest[0], nearest[1], nearest[2]};
    return ref;
}

bool NavigationService::SamplePosition(glm::vec3 source, NavMeshHit& hit, float maxDistance) {
    BakePending();
    RefreshObstacles();
    hit = NavMeshHit{};
    // Written as a negation so that NaN is refused too.
    if (!query_ || !(maxDistance > 0)) return false;
    glm::vec3 onMesh;
    if (!Nearest(source, glm::vec3(maxDistance), onMesh)) return false;
    const float distance = glm::distance(source, onMesh);
    // The search covers a box, which reaches further at its corners. With maxDistance 1, a mesh
    // point 0.9 away in both x and z is in the box but 1.27 away, so it does not count.
    if (distance > maxDistance) return false;
    hit.position = onMesh;
    hit.distance = distance;
    hit.hit = true;
    return true;
}

bool NavigationService::Plan(dtPolyRef start, glm::vec3 startPos, glm::vec3 goal, std::vector<dtPolyRef>& polys,
                             glm::vec3& end, bool& partial) {
    glm::vec3 goalOnMesh;
    const dtPolyRef goalRef = Nearest(goal, kGoalReach, goalOnMesh);
    // Room for findPath to write into. The list is cut to its real length only on success, so
    // callers must not read it after false.
    polys.resize(kMaxPath);
    int count = 0;
    if (!goalRef) {
        // No mesh near the goal: walk toward it as far as the mesh allows.
        partial = true;
        return false;
    }
    const dtStatus status =
        query_->findPath(start, goalRef, &startPos.x, &goalOnMesh.x, &filter_, polys.data(), &count, kMaxPath);
    if (dtStatusFailed(status) || count == 0) return false;
    polys.resize(static_cast<std::size_t>(count));
    // Detour leads to the polygon nearest the goal when it cannot get there. Comparing the last
    // polygon also catches a route that was cut at kMaxPath.
    partial = polys.back() != goalRef || dtStatusDetail(status, DT_PARTIAL_RESULT);
    end = goalOnMesh;
    if (partial) {
        // The end has to lie on the last polygon of the route, so it moves to the point there that
        // is closest to the goal.
        float closest[3];
        query_->closestPointOnPoly(polys.back(), &goal.x, closest, nullptr);
        end = {closest[0], closest[1], closest[2]};
    }
    return true;
}

void NavigationService::StraightPath(glm::vec3 start, glm::vec3 end, const dtPolyRef* polys, int count,
                                     std::vector<glm::vec3>& corners) const {
    corners.clear();
    if (!query_ || count <= 0) return;
    std::vector<float> points(static_cast<std::size_t>(kMaxPath) * 3);
    int found = 0;
    // Pulls the chain of polygons tight into a line of corners, with the start and the end among
    // them: a straight walk over open ground gives just two.
    query_->findStraightPath(&start.x, &end.x, polys, count, points.data(), nullptr, nullptr, &found, kMaxPath);
    for (int i = 0; i < found; ++i)
        corners.emplace_back(points[static_cast<std::size_t>(i) * 3], points[static_cast<std::size_t>(i) * 3 + 1],
                             points[static_cast<std::size_t>(i) * 3 + 2]);
}

bool NavigationService::CalculatePath(glm::vec3 source, glm::vec3 target, NavMeshPath& path) {
    BakePending();
    RefreshObstacles();
    path.ClearCorners();
    glm::vec3 start;
    // The start may lie as far off the mesh as a goal may, further than an agent may stand.
    const dtPolyRef startRef = Nearest(source, kGoalReach, start);
    if (!startRef) return false;
    glm::vec3 end;
    bool partial = false;
    // scratchPolys_ is shared with SetDestination, so its content holds only until the next plan.
    if (!Plan(startRef, start, target, scratchPolys_, end, partial)) return false;
    StraightPath(start, end, scratchPolys_.data(), static_cast<int>(scratchPolys_.size()), path.corners);
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return !path.corners.empty();
}

void NavigationService::AddAgent(NavMeshAgent& agent) {
    for (const Ref<NavMeshAgent>& ref : agents_)
        if (ref.get() == &agent) return;
    agents_.emplace_back(agent);
    // Without a crowd the agent just waits in the list, and the next bake puts it on the mesh.
    if (crowd_) JoinCrowd(agent, agent.transform().position());
}

void NavigationService::RemoveAgent(NavMeshAgent& agent) {
    // The slot must be given back while the index is still known.
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    std::erase_if(agents_, [&](const Ref<NavMeshAgent>& ref) { return ref.get() == &agent || !ref; });
}

// Update calls this for each agent before the crowd moves, so a changed speed, radius or stop
// takes effect in the same frame.
void NavigationService::ApplyParams(NavMeshAgent& agent) {
    if (!crowd_ || agent.crowdIndex_ < 0) return;
    dtCrowdAgentParams params = crowd_->getAgent(agent.crowdIndex_)->params;
    params.radius = agent.radius;
    params.height = agent.height;
    params.maxSpeed = std::max(agent.speed_, 0.0f);
    params.maxAcceleration = std::max(agent.acceleration, 0.0f);
    const float remaining = agent.hasPath_ ? RemainingDistance(agent) : 0;
    // A stoppingDistance of 0 never counts as arrived here.
    const bool arrived = agent.hasPath_ && agent.stoppingDistance > 0 && remaining <= agent.stoppingDistance;
    // Avoidance keeps a radius from the mesh's edges; on the last stretch it would stop the agent
    // short of a goal that lies on an edge, so it walks straight in.
    params.updateFlags = kSteering;
    // With a radius of 0.35 this is the last 0.7 units.
    if (agent.hasPath_ && remaining < agent.radius * 2) params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
    if (agent.stopped_ || arrived) {
        // Stopping is at once: no speed and the velocity it had is dropped.
        params.maxSpeed = 0;
        crowd_->getEditableAgent(agent.crowdIndex_)->vel[0] = 0;
        crowd_->getEditableAgent(agent.crowdIndex_)->vel[2] = 0;
    }
    // The changes so far were made to a copy; the crowd takes them over here.
    crowd_->updateAgentParameters(agent.crowdIndex_, &params);
}

void NavigationService::JoinCrowd(NavMeshAgent& agent, glm::vec3 position) {
    if (!crowd_) return;
    // An agent that is already in the crowd gives up its slot, or it would stand there twice.
    if (agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    glm::vec3 onMesh;
    if (!Nearest(position, kAgentReach, onMesh)) return;
    dtCrowdAgentParams params{};
    params.radius = agent.radius;
    params.height = agent.height;
    params.maxAcceleration = agent.acceleration;
    params.maxSpeed = agent.speed_;
    // For a radius of 0.35 the agent looks 4.2 units around for others, and 10.5 units ahead to
    // shorten its path.
    params.collisionQueryRange = agent.radius * 12;
    params.pathOptimizationRange = agent.radius * 30;
    params.separationWeight = 2;
    params.updateFlags = kSteering;
    params.obstacleAvoidanceType = 3;
    params.queryFilterType = 0;
    agent.crowdIndex_ = crowd_->addAgent(&onMesh.x, &params);
    // The crowd answers -1 when all 128 places are taken; the agent then stays off the mesh and
    // its object is not moved.
    if (agent.crowdIndex_ < 0) return;
    const float* at = crowd_->getAgent(agent.crowdIndex_)->npos;
    // written_ must match the transform, or the next Update would take this move for one made from
    // outside.
    agent.written_ = {at[0], at[1], at[2]};
    agent.transform().SetPosition(agent.written_);
}

bool NavigationService::SetDestination(NavMeshAgent& agent, glm::vec3 destination) {
    BakePending();
    RefreshObstacles();
    agent.destination_ = destination;
    if (!crowd_ || agent.crowdIndex_ < 0) return false;
    dtCrowdAgent& member = *crowd_->getEditableAgent(agent.crowdIndex_);
    const glm::vec3 start(member.npos[0], member.npos[1], member.npos[2]);
    glm::vec3 end;
    bool partial = false;
    // Planning starts from the polygon the crowd has the agent on, with no new search for the
    // nearest one.
    if (!Plan(member.corridor.getFirstPoly(), start, destination, scratchPolys_, end, partial)) {
        // A destination that cannot be planned also ends the walk the agent was on.
        ResetPath(agent);
        return false;
    }
    // The path is set straight into the crowd's corridor, so that it is whole this very frame.
    member.corridor.setCorridor(&end.x, scratchPolys_.data(), static_cast<int>(scratchPolys_.size()));
    // The cached walls around the agent are dropped so that the crowd gathers them again.
    member.boundary.reset();
    member.partial = partial;
    // When the path is partial, this is the last polygon that can be reached and not the goal's
    // own.
    member.targetRef = scratchPolys_.back();
    std::copy(&end.x, &end.x + 3, member.targetPos);
    // The remaining fields tell the crowd that the target is settled, with no request waiting and
    // no replan due.
    member.targetPathqRef = DT_PATHQ_INVALID;
    member.targetReplan = false;
    member.targetReplanTime = 0;
    member.targetState = DT_CROWDAGENT_TARGET_VALID;
    agent.hasPath_ = true;
    agent.status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

void NavigationService::ResetPath(NavMeshAgent& agent) {
    agent.hasPath_ = false;
    agent.status_ = NavMeshPathStatus::PathInvalid;
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->resetMoveTarget(agent.crowdIndex_);
}

float NavigationService::RemainingDistance(const NavMeshAgent& agent) {
    if (!crowd_ || agent.crowdIndex_ < 0 || !agent.hasPath_) return 0;
    const dtCrowdAgent& member = *crowd_->getAgent(agent.crowdIndex_);
    std::vector<glm::vec3> corners;
    StraightPath({member.npos[0], member.npos[1], member.npos[2]},
                 {member.targetPos[0], member.targetPos[1], member.targetPos[2]}, member.corridor.getPath(),
                 member.corridor.getPathCount(), corners);
    float length = 0;
    // Adds up the legs, so a walk of 3 units, a corner and 4 more gives 7, not the 5 of a straight
    // line.
    for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

NavMeshPath NavigationService::AgentPath(const NavMeshAgent& agent) {
    NavMeshPath path;
    if (!crowd_ || agent.crowdIndex_ < 0 || !agent.hasPath_) return path;
    const dtCrowdAgent& member = *crowd_->getAgent(agent.crowdIndex_);
    // The line starts at the agent's present place, so it gets shorter as the agent walks.
    StraightPath({member.npos[0], member.npos[1], member.npos[2]},
                 {member.targetPos[0], member.targetPos[1], member.targetPos[2]}, member.corridor.getPath(),
                 member.corridor.getPathCount(), path.corners);
    path.status = agent.status_;
    return path;
}

glm::vec3 NavigationService::AgentVelocity(const NavMeshAgent& agent) const {
    if (!crowd_ || agent.crowdIndex_ < 0) return glm::vec3(0);
    const float* v = crowd_->getAgent(agent.crowdIndex_)->vel;
    return {v[0], v[1], v[2]};
}

bool NavigationService::Warp(NavMeshAgent& agent, glm::vec3 position) {
    BakePending();
    if (!crowd_) return false;
    // Joining again gives the agent a fresh slot without a path, which is why the destination is
    // planned anew below. With no mesh near `position` it drops out of the crowd, and its object
    // stays where it was.
    JoinCrowd(agent, position);
    if (agent.crowdIndex_ < 0) return false;
    if (agent.hasPath_) SetDestination(agent, agent.destination_);
    return true;
}

void NavigationService::Update(float seconds) {
    BakePending();
    if (!crowd_) return;
    RefreshObstacles();
    // Destroyed agents go first, since both loops below use the references without a check.
    std::erase_if(agents_, [](const Ref<NavMeshAgent>& ref) { return !ref; });
    for (const Ref<NavMeshAgent>& ref : agents_) {
        NavMeshAgent& agent = *ref.get();
        if (agent.crowdIndex_ < 0) continue;
        // Something else moved the object: the agent goes with it.
        const glm::vec3 at = agent.transform().position();
        // Height is left out because the mesh decides it: an object that was only lifted is put
        // back down by the next step.
        if (glm::distance(glm::vec2(at.x, at.z), glm::vec2(agent.written_.x, agent.written_.z)) > 1e-3f)
            Warp(agent, at);
        ApplyParams(agent);
    }
    // With no time passed, moves and settings have been taken in, but nobody walks.
    if (seconds <= 0) return;
    crowd_->update(seconds, nullptr);
    for (const Ref<NavMeshAgent>& ref : agents_) {
        NavMeshAgent& agent = *ref.get();
        if (agent.crowdIndex_ < 0) continue;
        const dtCrowdAgent& member = *crowd_->getAgent(agent.crowdIndex_);
        agent.written_ = {member.npos[0], member.npos[1], member.npos[2]};
        Transform& transform = agent.transform();
        transform.SetPosition(agent.written_);
        // The y of this flat vector holds the velocity along z.
        const glm::vec2 flat(member.vel[0], member.vel[2]);
        // Below 0.1 units per second the direction means little, and the object keeps facing as it
        // did.
        if (agent.updateRotation && glm::length(flat) > 0.1f) {
            const glm::vec3 forward = transform.forward();
            // Yaw is 0 along +z and 90 degrees along +x.
            const float have = std::atan2(forward.x, forward.z);
            const float want = std::atan2(flat.x, flat.y);
            // Brings the turn into half a circle either way: from 170 to -170 degrees the
            // difference is -340, which becomes 20.
            float turn = std::remainder(want - have, 2 * 3.14159265f);
            // At 120 degrees per second, a frame of 0.02 seconds allows 2.4 degrees.
            const float most = glm::radians(agent.angularSpeed) * seconds;
            turn = std::clamp(turn, -most, most);
            // The whole rotation is replaced by a yaw, so any tilt the object had is lost.
            transform.SetRotation(glm::angleAxis(have + turn, glm::vec3(0, 1, 0)));
        }
    }
}

}  // namespace tf
