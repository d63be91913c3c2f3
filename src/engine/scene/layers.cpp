/*
 * Holds the layer names and a 32 by 32 collision table, one bit mask per layer, in a single shared
 * state. Setters ignore layers out of range, and every change to a pair is written to both masks
 * so the table stays symmetric.
 */
#include "engine/scene/layers.h"

#include "engine/core/per_run.h"

namespace tf {
namespace {

struct LayerState {
    std::array<std::string, Layers::kCount> names{};
    std::array<std::uint32_t, Layers::kCount> collides{};  // bit b of collides[a]: a meets b

    LayerState() {
        names[0] = "Default";
        names[Layers::kIgnoreRaycast] = "IgnoreRaycast";
        // All bits set: every pair collides at first.
        collides.fill(~0u);
    }
};

PerRun<LayerState> state;

bool Valid(int layer) {
    return layer >= 0 && layer < Layers::kCount;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (state->names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return Valid(layer) ? state->names[static_cast<std::size_t>(layer)] : "";
}

void Layers::SetName(int layer, std::string name) {
    if (Valid(layer)) state->names[static_cast<std::size_t>(layer)] = std::move(name);
}

void Layers::SetNames(const std::array<std::string, kCount>& names) {
    // Replaces the built-in names too.
    state->names = names;
}

bool Layers::Collide(int a, int b) {
    // Indices wrap instead of being rejected, which keeps index and shift in range: 33 reads as
    // layer 1.
    return (state->collides[static_cast<std::size_t>(a & 31)] >> (b & 31)) & 1u;
}

void Layers::SetCollision(int a, int b, bool collide) {
    if (!Valid(a) || !Valid(b)) return;
    auto& collides = state->collides;
    // For layers 2 and 5, bit 5 of collides[2] and bit 2 of collides[5] change together, so
    // `Collide` gives the same answer in either order.
    const std::uint32_t bitA = 1u << a, bitB = 1u << b;
    if (collide) {
        collides[static_cast<std::size_t>(a)] |= bitB;
        collides[static_cast<std::size_t>(b)] |= bitA;
    } else {
        collides[static_cast<std::size_t>(a)] &= ~bitB;
        collides[static_cast<std::size_t>(b)] &= ~bitA;
    }
}

}  // namespace tf
