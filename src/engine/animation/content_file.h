#pragma once

#include "engine/content/node.h"
#include "engine/core/type.h"

#include <filesystem>
#include <string>

namespace tf {

namespace detail {
/// Reads a YAML file into content nodes, naming places by `shownName`; throws ContentError.
Node ReadYamlFile(const std::filesystem::path& path, const std::string& shownName);
/// Loads a value object whose fields hold no references from `node`; throws ContentError.
void LoadPlainStruct(const TypeInfo& type, void* value, const Node& node);
}  // namespace detail

/// Reads the value object S from a content file.
template <class S>
S LoadContentFile(const std::filesystem::path& path, const std::string& shownName) {
    S value{};
    detail::LoadPlainStruct(StructType<S>(), &value, detail::ReadYamlFile(path, shownName));
    return value;
}

}  // namespace tf
