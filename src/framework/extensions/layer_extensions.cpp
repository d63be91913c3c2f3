/*
 * Resolves a layer name to its mask bit through the layer table; a negative lookup result throws
 * std::invalid_argument.
 */
#include "framework/extensions/layer_extensions.h"

#include "engine/scene/layers.h"

#include <stdexcept>
#include <string>

namespace tf {

std::uint32_t LayerExtensions::NamedBit(std::string_view name) {
    const int layer = Layers::NameToLayer(name);
    if (layer < 0) throw std::invalid_argument("there is no layer named \"" + std::string(name) + "\"");
    return Bit(layer);
}

}  // namespace tf
