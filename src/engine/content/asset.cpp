#include "engine/content/asset.h"

#include "engine/content/content.h"
#include "engine/content/loader.h"
#include "engine/core/per_run.h"
#include "engine/core/type.h"

#include <fmt/format.h>

#include <map>

namespace tf {
namespace {

// Loaders are registered by engine folders as the application starts, so they belong to the run.
PerRun<std::map<std::string, Assets::Loader, std::less<>>> loaders;

}  // namespace

Asset& Assets::Load(std::string_view path) {
    return Content::Get().loader().LoadAsset(path);
}

Asset& Assets::Clone(const Asset& original, std::string name) {
    return Content::Get().loader().CloneAsset(original, std::move(name));
}

void Assets::RegisterLoader(std::string extension, Loader loader) {
    (*loaders)[std::move(extension)] = std::move(loader);
}

const Assets::Loader* Assets::FindLoader(std::string_view extension) {
    auto found = loaders->find(extension);
    return found == loaders->end() ? nullptr : &found->second;
}

void Assets::ThrowWrongType(const Asset& asset, const std::type_info& wanted) {
    const TypeInfo* type = Types::Find(std::type_index(wanted));
    std::string file = asset.path().empty() ? asset.name() : asset.path();
    if (!asset.path().empty() && std::filesystem::path(file).extension().empty()) file += ".yaml";
    throw ContentError(
        SourcePlace{std::make_shared<const std::string>(file)},
        fmt::format("expected a {}, but this is a {}", type ? type->name : "different class", asset.TypeName()));
}

}  // namespace tf
