#include "engine/physics/layers.h"

#include "engine/core/per_run.h"

namespace tf {
namespace {
PerRun<LayerTable> table;
}  // namespace

LayerTable::LayerTable() {
    names[0] = "Default";
    names[kIgnoreRaycastLayer] = "IgnoreRaycast";
    collides.fill(~0u);
}

LayerTable& Layers() {
    return *table;
}

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& names = Layers().names;
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Layers().names[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names)
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

void Codec<LayerMask>::Load(void* value, const Node& node, LoadContext&) const {
    auto& mask = *static_cast<LayerMask*>(value);
    if (node.IsScalar()) {
        mask.value = node.AsInt();
        return;
    }
    node.Expect(Node::Kind::Sequence, Expected());
    std::uint32_t bits = 0;
    for (const Node& item : node.items()) {
        item.Expect(Node::Kind::Scalar, "a layer name");
        const int layer = LayerMask::NameToLayer(item.Text());
        if (layer < 0) item.Fail("there is no layer named " + item.Text());
        bits |= 1u << layer;
    }
    mask.value = static_cast<int>(bits);
}

}  // namespace tf
