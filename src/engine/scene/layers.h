#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tf {

/// The 32 object layers of the run: their names and which pairs of them collide. Content fills it
/// from layers.yaml before the first scene loads; physics and drawing read it.
class Layers {
public:
    static constexpr int kCount = 32;
    /// Objects on this layer are skipped by queries that are given no layer mask.
    static constexpr int kIgnoreRaycast = 2;

    /// -1 when no layer has this name.
    static int NameToLayer(std::string_view name);
    /// "" when the layer has no name.
    static std::string LayerToName(int layer);
    static void SetName(int layer, std::string name);
    /// Names every layer at once (missing ones get none).
    static void SetNames(const std::array<std::string, kCount>& names);

    static bool Collide(int a, int b);
    /// Pairs that never collide are the exception: every pair collides until told otherwise.
    static void SetCollision(int a, int b, bool collide);
};

}  // namespace tf
