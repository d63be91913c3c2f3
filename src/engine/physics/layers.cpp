/*
 * Turns layer names into mask bits through the `Layers` table, and reads a `LayerMask` from
 * content either as a raw number or as a list of layer names.
 */
#include "engine/physics/layers.h"

namespace tf {
int LayerMask::NameToLayer(std::string_view name) {
    return Layers::NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    return Layers::LayerToName(layer);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // Unsigned, so that layer 31 can set the top bit; layers 0 and 2 give 1 | 4 = 5.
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
        // An unknown name is an error here, whereas `GetMask` skips it.
        if (layer < 0) item.Fail("there is no layer named " + item.Text());
        bits |= 1u << layer;
    }
    mask.value = static_cast<int>(bits);
}

}  // namespace tf
