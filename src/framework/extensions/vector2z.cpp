/*
 * Writes a ground-plane vector as text; a caller's number format is wrapped into a pattern first,
 * so ".3f" becomes "{:.3f}".
 */
#include "framework/extensions/vector2z.h"

#include <fmt/format.h>

namespace tf {

std::string Vector2z::ToString() const {
    return fmt::format("({:.1f}, {:.1f})", x, z);
}

std::string Vector2z::ToString(std::string_view format) const {
    const std::string pattern = fmt::format("{{:{}}}", format);
    return fmt::format("({}, {})", fmt::format(fmt::runtime(pattern), x), fmt::format(fmt::runtime(pattern), z));
}

}  // namespace tf
