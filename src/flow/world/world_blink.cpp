#include "flow/world/world_blink.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"

#include <vector>

namespace tf {

Material* WithOwnSecondMaterial(Renderer& renderer, const Material* blinkMat) {
    std::vector<Material*> list = renderer.sharedMaterials();
    const Material* source = blinkMat ? blinkMat : (list.size() > 1 ? list[1] : nullptr);
    if (!source) return nullptr;
    Material& own = Material::Copy(*source, &renderer);
    // Without materials of its own the renderer draws its model's first one: keep that under the sweep.
    if (list.empty()) list.push_back(renderer.drawMaterial(0));
    if (list.size() < 2) list.resize(2, nullptr);
    list[1] = &own;
    renderer.SetSharedMaterials(list);
    return &own;
}

}  // namespace tf
