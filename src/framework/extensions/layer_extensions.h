#pragma once

#include <cstdint>
#include <string_view>

namespace tf {

/// Operations on 32-bit layer masks, in which bit i set means layer i is included. A layer is given
/// either as bits (the integer forms) or by its name in the layer table.
class LayerExtensions {
public:
    /// The integer is used as bits.
    static void Activate(int& mask, int layer) { mask |= layer; }
    static void Deactivate(int& mask, int layer) { mask &= ~layer; }
    static void Toggle(int& mask, int layer) { mask ^= layer; }
    /// Whether the mask holds layer (layer mod 32); true for layer 31 as for any other.
    static bool Includes(int mask, int layer) { return (static_cast<std::uint32_t>(mask) & Bit(layer)) != 0; }

    /// The named layer's bit; a name that no layer has is an error.
    static void Activate(int& mask, std::string_view name) { mask = static_cast<int>(Bits(mask) | NamedBit(name)); }
    static void Deactivate(int& mask, std::string_view name) { mask = static_cast<int>(Bits(mask) & ~NamedBit(name)); }
    static void Toggle(int& mask, std::string_view name) { mask = static_cast<int>(Bits(mask) ^ NamedBit(name)); }
    static bool Includes(int mask, std::string_view name) { return (Bits(mask) & NamedBit(name)) != 0; }

private:
    static std::uint32_t Bits(int mask) { return static_cast<std::uint32_t>(mask); }
    static std::uint32_t Bit(int layer) { return 1u << (static_cast<std::uint32_t>(layer) & 31u); }
    static std::uint32_t NamedBit(std::string_view name);
};

}  // namespace tf
