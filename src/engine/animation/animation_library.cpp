/*
 * Looks up clips, controllers and skeletons in per-name caches, and on a miss reads the content
 * file, builds the object and stores it. The Add methods enter data made in code into the same
 * caches, so later lookups find it without a file. A clip's base is fetched through GetClip
 * itself, and loading_ breaks the circle if that leads back to a clip still being built. A
 * controller instead builds on the raw data of its base, which is why controller sources have a
 * cache of their own.
 */
#include "engine/animation/animation_library.h"

#include "engine/animation/content_file.h"

#include <fmt/format.h>

#include <stdexcept>

namespace tf {
namespace {

// Content names are plain words, so a name always means one file of its folder.
bool IsPlainName(std::string_view name) {
    if (name.empty()) return false;
    // Refusing dots and slashes keeps a name such as "../x" from leading out of its folder. The
    // cast matters because isalnum is undefined for negative char values.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

/// Removes a name from the set of things being loaded when the load ends, however it ends.
class Loading {
public:
    Loading(std::set<std::string, std::less<>>& set, std::string key) : set_(set), key_(std::move(key)) {
        // When this throws, the destructor does not run, so the key stays in the set for the outer
        // load that put it there.
        if (!set_.insert(key_).second) throw std::runtime_error(fmt::format("{} extends itself", key_));
    }
    ~Loading() { set_.erase(key_); }
    // A copy would erase the key a second time, possibly while the load it stands for is still
    // running.
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;

private:
    std::set<std::string, std::less<>>& set_;
    std::string key_;
};

}  // namespace

AnimationLibrary::AnimationLibrary(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

AnimationLibrary& AnimationLibrary::Get() {
    auto* library = Application::Get().FindService<AnimationLibrary>();
    if (!library) throw std::logic_error("animation is not installed in this application");
    return *library;
}

std::filesystem::path AnimationLibrary::FileFor(std::string_view folder, std::string_view name) const {
    if (!IsPlainName(name))
        throw std::runtime_error(fmt::format("\"{}\" is not a content name (letters, digits, _ and - only)", name));
    // Without a content folder the library still serves what was added in code, because the caches
    // are searched before a path is asked for.
    if (contentDir_.empty()) throw std::runtime_error(fmt::format("no content folder to find \"{}\" in", name));
    return contentDir_ / folder / (std::string(name) + ".yaml");
}

const AnimationClip& AnimationLibrary::BuildClip(const std::string& name, const ClipData& data) {
    const AnimationClip* base = nullptr;
    if (!data.extends.empty()) {
        // If a extends b and b extends a, asking for a enters a, then b, then a again; a is not in
        // clips_ yet, so the second entry throws. The word "clip" in the key keeps it apart from a
        // controller of the same name.
        Loading guard(loading_, "clip \"" + name + "\"");
        base = &GetClip(data.extends);
    }
    auto built = AnimationClip::Build(name, data, base);
    // The map holds pointers, so references handed out earlier stay valid when it grows.
    return *clips_.emplace(name, std::move(built)).first->second;
}

const AnimationClip& AnimationLibrary::GetClip(std::string_view name) {
    if (auto found = clips_.find(std::string(name)); found != clips_.end()) return *found->second;
    const std::string key(name);
    const std::filesystem::path path = FileFor("clips", name);
    const std::string shown = "clips/" + key + ".yaml";
    try {
        return BuildClip(key, LoadContentFile<ClipData>(path, shown));
    } catch (const std::invalid_argument& error) {
        // Building reports bad data as invalid_argument, which gets the file name here. A fault in
        // a base clip was already turned into a runtime_error by the inner GetClip, so it passes
        // through naming the base's file alone.
        throw std::runtime_error(fmt::format("{}: {}", shown, error.what()));
    }
}

std::vector<std::string> AnimationLibrary::CheckAll() {
    std::vector<std::string> problems;
    auto each = [&](const std::filesystem::path& folder, auto load) {
        // With an error code, a folder that cannot be opened yields no entries instead of
        // throwing, so a missing folder counts as having nothing to check.
        std::error_code error;
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(contentDir_ / folder, error))
            if (entry.is_regular_file() && entry.path().extension() == ".yaml")
                names.push_back(entry.path().stem().string());
        // Directory order is unspecified; sorting keeps the messages in the same order from run to
        // run.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            try {
                load(name);
            } catch (const std::exception& failure) {
                problems.push_back(failure.what());
            }
        }
    };
    each("skeletons", [this](const std::string& name) { GetSkeleton(name); });
    // The listing does not descend into subfolders, so the animators folder inside this one is
    // left to the next call.
    each("clips", [this](const std::string& name) { GetClip(name); });
    each(std::filesystem::path("clips") / "animators", [this](const std::string& name) { GetController(name); });
    return problems;
}

const AnimationClip& AnimationLibrary::AddClip(std::string name, const ClipData& data) {
    // Checked up front because emplace would keep the old clip and silently drop the new one.
    if (clips_.contains(name)) throw std::logic_error(fmt::format("a clip named \"{}\" exists already", name));
    return BuildClip(name, data);
}

const ControllerData& AnimationLibrary::ControllerSource(const std::string& name) {
    if (auto found = controllerSources_.find(name); found != controllerSources_.end()) return found->second;
    const std::filesystem::path path = FileFor("clips/animators", name);
    ControllerData data = LoadContentFile<ControllerData>(path, "clips/animators/" + name + ".yaml");
    // References to unordered_map elements survive a rehash, so a source held by BuildController
    // stays good while others are added.
    return controllerSources_.emplace(name, std::move(data)).first->second;
}

const AnimatorController& AnimationLibrary::BuildController(const std::string& name, const ControllerData& data) {
    const ControllerData* base = nullptr;
    if (!data.extends.empty()) {
        Loading guard(loading_, "animator controller \"" + name + "\"");
        base = &ControllerSource(data.extends);
        // One level of extension is allowed. This also refuses a controller that extends itself,
        // since its own source then has a non-empty `extends`.
        if (!base->extends.empty())
            throw std::invalid_argument(fmt::format(
                "animator controller \"{}\" extends \"{}\", which extends another in turn", name, data.extends));
    }
    // Clips are fetched by name during the build, so building a controller can read clip files and
    // fail with their errors.
    auto built = AnimatorController::Build(
        name, data, [this](std::string_view clip) -> const AnimationClip& { return GetClip(clip); }, base);
    return *controllers_.emplace(name, std::move(built)).first->second;
}

const AnimatorController& AnimationLibrary::GetController(std::string_view name) {
    if (auto found = controllers_.find(std::string(name)); found != controllers_.end()) return *found->second;
    const std::string key(name);
    try {
        return BuildController(key, ControllerSource(key));
    } catch (const std::invalid_argument& error) {
        throw std::runtime_error(fmt::format("clips/animators/{}.yaml: {}", key, error.what()));
    }
}

const AnimatorController& AnimationLibrary::AddController(std::string name, const ControllerData& data) {
    // Both maps are checked, because a controller read as the base of another has a source without
    // having been built.
    if (controllers_.contains(name) || controllerSources_.contains(name))
        throw std::logic_error(fmt::format("an animator controller named \"{}\" exists already", name));
    // Stored as a source too, so that other controllers can extend this one without a file.
    controllerSources_.emplace(name, data);
    return BuildController(name, data);
}

const Skeleton& AnimationLibrary::GetSkeleton(std::string_view name) {
    if (auto found = skeletons_.find(std::string(name)); found != skeletons_.end()) return *found->second;
    const std::string key(name);
    const std::string shown = "skeletons/" + key + ".yaml";
    try {
        // The lookup above has just missed, so AddSkeleton's check for a duplicate does not
        // trigger on this path.
        return AddSkeleton(key, LoadContentFile<SkeletonData>(FileFor("skeletons", name), shown));
    } catch (const std::invalid_argument& error) {
        throw std::runtime_error(fmt::format("{}: {}", shown, error.what()));
    }
}

const Skeleton& AnimationLibrary::AddSkeleton(std::string name, const SkeletonData& data) {
    if (skeletons_.contains(name)) throw std::logic_error(fmt::format("a skeleton named \"{}\" exists already", name));
    auto built = Skeleton::Build(name, data);
    return *skeletons_.emplace(name, std::move(built)).first->second;
}

}  // namespace tf
