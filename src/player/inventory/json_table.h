#pragma once

#include "engine/json/json.h"

#include <optional>
#include <string_view>

namespace tf {

/// The list under `key` of the JSON object in `text`, as the tuning tables are sent; nothing when
/// the text is not JSON, not an object, or holds no list there.
inline std::optional<Json> ReadTableList(std::string_view text, std::string_view key) {
    Json root;
    try {
        root = Json::Parse(text);
    } catch (const JsonError&) {
        return std::nullopt;
    }
    const Json* list = root.IsObject() ? root.Find(key) : nullptr;
    if (!list || !list->IsArray()) return std::nullopt;
    return *list;
}

}  // namespace tf
