#pragma once

#include "engine/content/node.h"

#include <memory>
#include <string>
#include <string_view>

namespace tf {

/// Parses YAML text into a content tree whose places name `file` (a path relative to the content
/// folder, such as "templates/guard.yaml"). Throws `ContentError` for text that is not YAML, and for a
/// map that gives one key twice.
Node ParseYaml(std::string_view text, std::shared_ptr<const std::string> file);

}  // namespace tf
