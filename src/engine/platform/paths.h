#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tf {

/// The folder that holds the running program; nothing where the system cannot tell.
std::optional<std::filesystem::path> ProgramFolder();

/// The folder in which the system keeps this user's files for an application, made if it is not
/// there yet; nothing where the system has none.
std::optional<std::filesystem::path> UserDataFolder(std::string_view organisation, std::string_view application);

}  // namespace tf
