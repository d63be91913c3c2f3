#pragma once

#include "engine/core/codec.h"
#include "engine/scene/layers.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tf {

constexpr int kLayerCount = Layers::kCount;
constexpr int kIgnoreRaycastLayer = Layers::kIgnoreRaycast;
constexpr int kAllLayers = -1;
constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

/// A set of layers (bit i = layer i). Content writes one as a number or as a list of layer names.
struct LayerMask {
    int value = 0;

    LayerMask() = default;
    LayerMask(int mask) : value(mask) {}
    operator int() const { return value; }

    /// The layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    /// The name of a layer, empty when it has none.
    static std::string LayerToName(int layer);
    /// The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
};

template <>
struct Codec<LayerMask> : PlainCodec<LayerMask> {
    std::string Expected() const override { return "a whole number or a list of layer names"; }
    void Load(void* value, const Node& node, LoadContext& context) const override;
};

}  // namespace tf
