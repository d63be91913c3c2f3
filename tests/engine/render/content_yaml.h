#pragma once

#include "engine/content/node.h"
#include "engine/core/type.h"

#include <filesystem>

namespace tf::testing {

/// Reads a YAML file of the content folder into a node tree, for tests that check content files
/// against the field table before the content loader reads them in the game.
Node ReadYaml(const std::filesystem::path& file);

/// Loads the fields of `value` (of registered or described type `type`) from `node`; references
/// are not allowed.
void LoadFields(const TypeInfo& type, void* value, const Node& node);

}  // namespace tf::testing
