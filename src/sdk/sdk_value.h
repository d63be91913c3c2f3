#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tf {

/// One value of an analytics dictionary.
using SdkValue = std::variant<bool, int, float, std::string>;

/// An analytics dictionary, kept in the order the caller built it.
using SdkData = std::vector<std::pair<std::string, SdkValue>>;

/// A dictionary of texts, as the channel's custom events take them.
using SdkAttributes = std::vector<std::pair<std::string, std::string>>;

/// One argument of a recorded SDK call: a value or a dictionary.
using SdkArg = std::variant<bool, int, float, std::string, SdkData>;

}  // namespace tf
