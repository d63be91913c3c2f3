#pragma once

#include <cstdint>

namespace tf {

/// Operations on 32-bit layer masks, in which bit i set means layer i is included.
class LayerExtensions {
public:
    /// The integer is used as bits.
    static void Activate(int& mask, int layer) { mask |= layer; }
    static void Deactivate(int& mask, int layer) { mask &= ~layer; }
    static void Toggle(int& mask, int layer) { mask ^= layer; }
    /// Whether the mask holds layer (layer mod 32); true for layer 31 as for any other.
    static bool Includes(int mask, int layer) {
        const std::uint32_t bit = 1u << (static_cast<std::uint32_t>(layer) & 31u);
        return (static_cast<std::uint32_t>(mask) & bit) != 0;
    }
};

}  // namespace tf
