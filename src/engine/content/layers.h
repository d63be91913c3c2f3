#pragma once

#include <string>
#include <string_view>

namespace tf {

/// The 32 object layers, named in the content's layers.yaml.
class Layers {
public:
    static constexpr int kCount = 32;
    /// -1 when no layer has this name.
    static int NameToLayer(std::string_view name);
    /// "" when the layer has no name.
    static std::string LayerToName(int layer);
};

}  // namespace tf
