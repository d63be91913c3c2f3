#pragma once

#include "engine/core/codec.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tf {

constexpr int kLayerCount = 32;
/// Objects on this layer are skipped by queries that are given no layer mask.
constexpr int kIgnoreRaycastLayer = 2;
constexpr int kAllLayers = -1;
constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

/// The names of the layers and which pairs of them collide: one table for the run, which content
/// fills before the first scene loads. 2D and 3D shapes share it.
struct LayerTable {
    std::array<std::string, kLayerCount> names{};
    /// Bit b of `collides[a]` is set when layer a collides with layer b; kept symmetric.
    std::array<std::uint32_t, kLayerCount> collides{};

    LayerTable();
    bool Collide(int a, int b) const { return (collides[a & 31] >> (b & 31)) & 1u; }
};

/// The run's layer table.
LayerTable& Layers();

/// A set of layers (bit i = layer i). Content writes one as a number or as a list of layer names.
struct LayerMask {
    int value = 0;

    LayerMask() = default;
    LayerMask(int mask) : value(mask) {}
    operator int() const { return value; }

    /// The layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    /// The name of a layer, empty when it has none.
    static std::string_view LayerToName(int layer);
    /// The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
};

template <>
struct Codec<LayerMask> : PlainCodec<LayerMask> {
    std::string Expected() const override { return "a whole number or a list of layer names"; }
    void Load(void* value, const Node& node, LoadContext& context) const override;
};

}  // namespace tf
