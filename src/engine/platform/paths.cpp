/*
 * Asks SDL for the program's and the user's folders and turns its C strings into paths.
 */
#include "engine/platform/paths.h"

#include <SDL.h>

#include <string>

namespace tf {
namespace {

// Takes ownership of a string from SDL, copying it before the release; null becomes an empty
// optional.
std::optional<std::filesystem::path> Take(char* path) {
    if (!path) return std::nullopt;
    std::filesystem::path taken = path;
    SDL_free(path);
    return taken;
}

}  // namespace

std::optional<std::filesystem::path> ProgramFolder() {
    return Take(SDL_GetBasePath());
}

std::optional<std::filesystem::path> UserDataFolder(std::string_view organisation, std::string_view application) {
    return Take(SDL_GetPrefPath(std::string(organisation).c_str(), std::string(application).c_str()));
}

}  // namespace tf
