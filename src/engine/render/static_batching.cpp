/*
 * Merges the meshes of static renderers into fewer, larger ones. The Combine methods collect
 * renderers and hand them to Build, which files their material slots into groups and writes one
 * mesh per group in world space. Each renderer taken in gets a StaticBatchMember that records how
 * it stood then and which index ranges are its own; Intact compares that record with the renderer
 * as it is now. Batches and members sit in one shared store and hold plain pointers to each other,
 * so Sweep has to drop batches before members.
 */
#include "engine/render/static_batching.h"

#include "engine/application.h"
#include "engine/core/per_run.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_service.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_library.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

namespace tf {
namespace {

constexpr float kCellSize = 16;  // units: combined meshes cover at most this much floor each way

struct Store {
    std::vector<std::unique_ptr<StaticBatch>> batches;
    std::vector<std::unique_ptr<StaticBatchMember>> members;
};
PerRun<Store> store;

// An inactive object ends the walk for its whole subtree. The typeid test takes plain
// MeshRenderers and leaves out derived classes, and a renderer that already has a batch is passed
// over, so combining again adds only new ones.
void Gather(SceneObject& object, std::vector<MeshRenderer*>& out) {
    if (!object.activeInHierarchy()) return;
    for (MeshRenderer* renderer : object.GetAll<MeshRenderer>())
        if (typeid(*renderer) == typeid(MeshRenderer) && renderer->isStatic && renderer->enabled() &&
            !renderer->batch())
            out.push_back(renderer);
    for (Transform* child : object.transform().children()) Gather(child->object(), out);
}

/// True when a combined mesh of `material` is drawn solid, so that the order of its triangles
/// decides how much of it is shaded and then hidden, and not how it blends.
bool DrawnSolid(const Material& material) {
    // Without an application or a render service the queue is unknown, so the answer is false and
    // Build keeps the order it was given.
    if (!Application::Exists()) return false;
    const RenderService* service = Application::Get().FindService<RenderService>();
    return service && service->QueueOf(material) < kQueueTransparent;
}

void Build(const std::vector<MeshRenderer*>& renderers) {
    Store& s = *store;
    using Key = std::tuple<Material*, int, bool, bool, int, int>;
    struct Part {
        StaticBatchMember* member;
        std::size_t slot;  // index into member->slots
        int submesh;
    };
    // Parts share a mesh only when material, layer, both shadow flags and floor cell agree, since
    // a batch holds one value of each.
    std::map<Key, std::vector<Part>> groups;
    for (MeshRenderer* renderer : renderers) {
        const Mesh* mesh = renderer->drawMesh();
        if (!mesh || !mesh->IsConsistent() || mesh->vertexCount() == 0) continue;
        // A mesh wider than a cell saves no call by joining one, and would stretch the combined
        // mesh's box past what culling and the near-to-far order can use.
        const Bounds bounds = renderer->bounds();
        if (bounds.size().x > kCellSize || bounds.size().z > kCellSize) continue;
        auto member = std::make_unique<StaticBatchMember>();
        member->renderer = Ref<Renderer>(renderer);
        member->transformVersion = renderer->transform().version();
        member->meshVersion = mesh->version();
        const glm::vec3 centre = bounds.center;
        // The cell goes by the centre alone. Rounding down keeps cells even across zero: a centre
        // at x = -3 gives floor(-0.1875) = -1 and one at 3 gives 0, while a bare cast would put
        // both in cell 0.
        const int cx = static_cast<int>(std::floor(centre.x / kCellSize));
        const int cz = static_cast<int>(std::floor(centre.z / kCellSize));
        const std::size_t count = renderer->drawMaterialCount();
        for (std::size_t i = 0; i < count; ++i) {
            Material* material = renderer->drawMaterial(i);
            if (!material) continue;
            // Slots beyond the last submesh draw that last one again: with 2 submeshes and 3
            // materials, slot 2 uses submesh 1.
            const int submesh =
                static_cast<int>(std::min<std::size_t>(i, static_cast<std::size_t>(mesh->subMeshCount() - 1)));
            if (mesh->triangles(submesh).empty()) continue;
            member->slots.push_back(StaticBatchMember::Slot{nullptr, 0, 0, material, i});
            const Key key{material, renderer->object().layer(), renderer->castShadows, renderer->receiveShadows, cx,
                          cz};
            groups[key].push_back(Part{member.get(), member->slots.size() - 1, submesh});
        }
        // No slot means no Part was filed either, so the member can be dropped here without
        // leaving a pointer to it in the groups.
        if (member->slots.empty()) continue;
        renderer->SetBatch(member.get());
        s.members.push_back(std::move(member));
    }

    for (auto& [key, parts] : groups) {
        // A combined mesh is one call, so the order within it is the order in which it is shaded.
        // Cameras look down on the level, where what lies higher hides what lies lower (a tile
        // its grout, a floor the slab under it): solid meshes go highest first, and what they hide
        // then fails the depth test before it is shaded.
        const bool highestFirst = DrawnSolid(*std::get<0>(key));
        if (highestFirst)
            std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) {
                return a.member->renderer->bounds().center.y > b.member->renderer->bounds().center.y;
            });
        auto batch = std::make_unique<StaticBatch>();
        batch->material = std::get<0>(key);
        batch->layer = std::get<1>(key);
        batch->castShadows = std::get<2>(key);
        batch->receiveShadows = std::get<3>(key);
        batch->mesh = std::make_unique<Mesh>();
        batch->mesh->SetName("Combined");
        std::vector<glm::vec3> positions, normals;
        std::vector<Color> colors;
        std::vector<glm::vec2> uv;
        std::vector<std::uint32_t> indices;
        std::vector<std::array<std::uint32_t, 3>> scratch;
        for (const Part& part : parts) {
            Renderer& renderer = *part.member->renderer;
            const Mesh& mesh = *renderer.drawMesh();
            const glm::mat4 matrix = renderer.drawMatrix();
            // The inverse transpose keeps normals at right angles to their surface under uneven
            // scale: with scale (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), which is then
            // brought back to length 1.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
            // A negative determinant means that the matrix mirrors, as scale (-1, 1, 1) does,
            // which turns the winding of triangles round. Swapping two corners below, 0 1 2 to 0 2
            // 1, restores it.
            const bool mirrored = glm::determinant(glm::mat3(matrix)) < 0;
            const std::uint32_t base = static_cast<std::uint32_t>(positions.size());
            const auto& v = mesh.vertices();
            const auto& n = mesh.normals();
            const auto& c = mesh.colors();
            const auto& t = mesh.uv();
            // All vertices of the mesh are copied for each part, whichever submesh it uses, so its
            // triangle indices only need `base` added. Missing normals, colours and coordinates
            // get defaults, which keeps the four arrays equally long.
            for (std::size_t i = 0; i < v.size(); ++i) {
                positions.push_back(glm::vec3(matrix * glm::vec4(v[i], 1)));
                normals.push_back(i < n.size() ? glm::normalize(normalMatrix * n[i]) : glm::vec3(0, 1, 0));
                colors.push_back(i < c.size() ? c[i] : Color::kWhite);
                uv.push_back(i < t.size() ? t[i] : glm::vec2(0));
            }
            StaticBatchMember::Slot& slot = part.member->slots[part.slot];
            slot.batch = batch.get();
            slot.first = static_cast<std::uint32_t>(indices.size());
            const auto& triangles = mesh.triangles(part.submesh);
            scratch.clear();
            for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
                scratch.push_back({base + triangles[i], base + triangles[mirrored ? i + 2 : i + 1],
                                   base + triangles[mirrored ? i + 1 : i + 2]});
            if (highestFirst) {
                const auto height = [&](const std::array<std::uint32_t, 3>& t) {
                    return positions[t[0]].y + positions[t[1]].y + positions[t[2]].y;
                };
                std::stable_sort(scratch.begin(), scratch.end(),
                                 [&](const auto& a, const auto& b) { return height(a) > height(b); });
            }
            // Triangles were reordered only within their part, so its indices stay one unbroken
            // range that `first` and `count` can describe.
            for (const auto& triangle : scratch) indices.insert(indices.end(), triangle.begin(), triangle.end());
            slot.count = static_cast<std::uint32_t>(indices.size()) - slot.first;
            // A renderer with the same material in two slots has two parts in this group but is
            // listed once.
            if (std::find(batch->members.begin(), batch->members.end(), part.member) == batch->members.end())
                batch->members.push_back(part.member);
        }
        batch->mesh->SetVertices(std::move(positions));
        batch->mesh->SetNormals(std::move(normals));
        batch->mesh->SetColors(std::move(colors));
        batch->mesh->SetUVs(std::move(uv));
        batch->mesh->SetTriangles(std::move(indices));
        batch->bounds = batch->mesh->bounds();
        s.batches.push_back(std::move(batch));
    }
}

}  // namespace

namespace detail {
void ClearStaticBatches() {
    store->batches.clear();
    store->members.clear();
}
}  // namespace detail

// Compares version counters and material pointers rather than geometry. A renderer that is gone,
// or has no mesh to draw, counts as changed.
bool StaticBatchMember::Intact() const {
    const Renderer* r = renderer.get();
    if (!r || r->transform().version() != transformVersion) return false;
    const Mesh* mesh = r->drawMesh();
    if (!mesh || mesh->version() != meshVersion) return false;
    for (const Slot& slot : slots)
        if (r->drawMaterial(slot.index) != slot.material) return false;
    return true;
}

void StaticBatching::Combine(SceneObject& root) {
    std::vector<MeshRenderer*> renderers;
    Gather(root, renderers);
    Build(renderers);
}

// Gathers from all the objects before the one call to Build, so that meshes under different
// objects can share a batch. Null entries are skipped.
void StaticBatching::Combine(const std::vector<SceneObject*>& objects) {
    std::vector<MeshRenderer*> renderers;
    for (SceneObject* object : objects)
        if (object) Gather(*object, renderers);
    Build(renderers);
}

void StaticBatching::CombineLoadedScenes() {
    std::vector<MeshRenderer*> renderers;
    for (Renderer* renderer : std::vector<Renderer*>(Registry().renderers))
        if (auto* mesh = dynamic_cast<MeshRenderer*>(renderer);
            mesh && typeid(*mesh) == typeid(MeshRenderer) && mesh->isStatic && !mesh->batch())
            renderers.push_back(mesh);
    Build(renderers);
}

// A batch of 10 members stays whole while even one of its renderers lives; the other nine keep
// their share of the mesh until then.
void StaticBatching::Sweep() {
    Store& s = *store;
    // A batch goes once none of its renderers is left; a member once its renderer is gone.
    std::erase_if(s.batches, [](const std::unique_ptr<StaticBatch>& batch) {
        return std::none_of(batch->members.begin(), batch->members.end(),
                            [](const StaticBatchMember* m) { return m->renderer.get() != nullptr; });
    });
    std::erase_if(s.members, [&](const std::unique_ptr<StaticBatchMember>& member) {
        if (member->renderer.get()) return false;
        // The member of a dead renderer must outlive the batches that list it, since the test
        // above follows their plain pointers to it.
        return std::none_of(s.batches.begin(), s.batches.end(), [&](const std::unique_ptr<StaticBatch>& batch) {
            return std::find(batch->members.begin(), batch->members.end(), member.get()) != batch->members.end();
        });
    });
}

const std::vector<std::unique_ptr<StaticBatch>>& StaticBatching::batches() {
    return store->batches;
}

std::size_t StaticBatching::memberCount() {
    return store->members.size();
}

}  // namespace tf
