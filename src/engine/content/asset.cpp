/*
 * Keeps two tables that engine folders fill, loaders by extension and patterns of files read
 * elsewhere, and answers lookups against them; loading and cloning are passed on to the running
 * content's Loader. IsRead asks the loader table first, then splits the path and each pattern at
 * the slashes and matches them part by part.
 */
#include "engine/content/asset.h"

#include "engine/content/content.h"
#include "engine/content/loader.h"
#include "engine/core/per_run.h"
#include "engine/core/type.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <span>
#include <vector>

namespace tf {
namespace {

// Loaders and patterns are registered by engine folders as the application starts, so they belong
// to the run.
PerRun<std::map<std::string, Assets::Loader, std::less<>>> loaders;
PerRun<std::vector<std::string>> readFiles;

std::vector<std::string_view> Parts(std::string_view path) {
    std::vector<std::string_view> parts;
    // Empty parts are kept, so "a//b" gives three. The views point into path, which must outlive
    // them.
    for (std::size_t slash; (slash = path.find('/')) != std::string_view::npos; path.remove_prefix(slash + 1))
        parts.push_back(path.substr(0, slash));
    parts.push_back(path);
    return parts;
}

/// One name against one part of a pattern, in which * stands for any run of characters.
bool NameMatches(std::string_view pattern, std::string_view name) {
    const std::size_t star = pattern.find('*');
    if (star == std::string_view::npos) return pattern == name;
    if (!name.starts_with(pattern.substr(0, star))) return false;
    const std::string_view rest = pattern.substr(star + 1);
    // Tries each length the star may take, nothing included: a*c against abc fails with "bc" left
    // and matches with "c" left. starts_with has shown that name has at least star characters, so
    // substr stays in range.
    for (std::size_t from = star; from <= name.size(); ++from)
        if (NameMatches(rest, name.substr(from))) return true;
    return false;
}

bool PathMatches(std::span<const std::string_view> pattern, std::span<const std::string_view> path) {
    if (pattern.empty()) return path.empty();
    if (pattern.front() == "**") {
        for (std::size_t skip = 0; skip <= path.size(); ++skip)
            if (PathMatches(pattern.subspan(1), path.subspan(skip))) return true;
        return false;
    }
    return !path.empty() && NameMatches(pattern.front(), path.front()) &&
           PathMatches(pattern.subspan(1), path.subspan(1));
}

}  // namespace

Asset& Assets::Load(std::string_view path) {
    return Content::Get().loader().LoadAsset(path);
}

Asset& Assets::Clone(const Asset& original, std::string name) {
    return Content::Get().loader().CloneAsset(original, std::move(name));
}

// The extension keeps its dot, because lookups use what std::filesystem returns. Registering it
// again replaces the loader.
void Assets::RegisterLoader(std::string extension, Loader loader) {
    (*loaders)[std::move(extension)] = std::move(loader);
}

const Assets::Loader* Assets::FindLoader(std::string_view extension) {
    auto found = loaders->find(extension);
    return found == loaders->end() ? nullptr : &found->second;
}

void Assets::RegisterReadFiles(std::string pattern) {
    if (std::find(readFiles->begin(), readFiles->end(), pattern) == readFiles->end())
        readFiles->push_back(std::move(pattern));
}

bool Assets::IsRead(std::string_view path) {
    if (FindLoader(std::filesystem::path(std::string(path)).extension().string())) return true;
    const std::vector<std::string_view> parts = Parts(path);
    for (const std::string& pattern : *readFiles)
        if (PathMatches(Parts(pattern), parts)) return true;
    return false;
}

void Assets::ThrowWrongType(const Asset& asset, const std::type_info& wanted) {
    const TypeInfo* type = Types::Find(std::type_index(wanted));
    std::string file = asset.path().empty() ? asset.name() : asset.path();
    // A path without an extension came from a .yaml file: variables/_Speed is reported as
    // variables/_Speed.yaml, sprites/coin.svg as it stands.
    if (!asset.path().empty() && std::filesystem::path(file).extension().empty()) file += ".yaml";
    throw ContentError(
        SourcePlace{std::make_shared<const std::string>(file)},
        fmt::format("expected a {}, but this is a {}", type ? type->name : "different class", asset.TypeName()));
}

}  // namespace tf
