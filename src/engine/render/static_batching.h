#pragma once

#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tf {

class Renderer;
class SceneObject;

/// Where one renderer's material slots landed in the combined meshes.
struct StaticBatch;

struct StaticBatchMember {
    Ref<Renderer> renderer;
    std::uint64_t transformVersion = 0;
    std::uint64_t meshVersion = 0;
    struct Slot {
        StaticBatch* batch = nullptr;
        std::uint32_t first = 0, count = 0;  // index range in the batch's mesh
        Material* material = nullptr;
        std::size_t index = 0;  // the renderer's material slot
    };
    std::vector<Slot> slots;

    /// Still as it was combined: same place, mesh and materials. Otherwise it draws on its own.
    bool Intact() const;
};

/// One combined mesh: every static renderer of a neighbourhood that shares a material and layer.
struct StaticBatch {
    std::unique_ptr<Mesh> mesh;
    Material* material = nullptr;
    int layer = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    Bounds bounds;
    std::vector<StaticBatchMember*> members;
};

namespace detail {
void ClearStaticBatches();
}

/// Combines static meshes that share a material into a few large ones, so that a level's walls
/// and floors cost a handful of draw calls. Combined renderers must not move; one that moves,
/// changes material or mesh afterwards simply draws on its own again.
class StaticBatching {
public:
    /// Combines the renderers marked static under `root` (and `root` itself).
    static void Combine(SceneObject& root);
    /// Combines the renderers marked static on `objects` and their descendants.
    static void Combine(const std::vector<SceneObject*>& objects);
    /// Combines every active static renderer of the loaded scenes.
    static void CombineLoadedScenes();

    /// Drops combined meshes whose renderers are all gone; the renderer calls it each frame.
    static void Sweep();
    static const std::vector<std::unique_ptr<StaticBatch>>& batches();
    static std::size_t memberCount();
};

}  // namespace tf
