/*
 * Reads colours and gradients from content nodes. A gradient is a sequence whose items go through
 * the colour reader, either directly or from a map that may also carry a time.
 */
#include "engine/render/value_codecs.h"

#include <stdexcept>

namespace tf::detail {

Color LoadColor(const Node& node) {
    if (node.IsScalar()) {
        try {
            // Only std::invalid_argument becomes a failure of this node; other exceptions pass
            // through.
            return Color::Hex(node.Text());
        } catch (const std::invalid_argument& error) {
            node.Fail(error.what());
        }
    }
    node.Expect(Node::Kind::Sequence, "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])");
    if (node.size() != 3 && node.size() != 4) node.Fail("expected a colour of 3 or 4 numbers");
    // Without a fourth number alpha is 1, so [1, 0.5, 0] is opaque.
    Color color(node[0].AsFloat(), node[1].AsFloat(), node[2].AsFloat(), node.size() == 4 ? node[3].AsFloat() : 1);
    return color;
}

Gradient LoadGradient(const Node& node) {
    node.Expect(Node::Kind::Sequence, "a list of colours or of {time, color}");
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    const std::size_t count = node.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Node& item = node[i];
        // Default times spread evenly by index: three items get 0, 0.5 and 1. A lone item gets 0,
        // which also avoids dividing by zero.
        float time = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        Color color;
        if (item.IsMap()) {
            // An explicit time replaces the default of this item alone; the others keep the time
            // of their index.
            if (const Node* t = item.Find("time")) time = t->AsFloat();
            color = LoadColor(item.At("color"));
        } else {
            color = LoadColor(item);
        }
        colors.push_back(GradientColorKey{color, time});
        // One item yields a colour key and an alpha key at the same time.
        alphas.push_back(GradientAlphaKey{color.a, time});
    }
    return Gradient(std::move(colors), std::move(alphas));
}

}  // namespace tf::detail
