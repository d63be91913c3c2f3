/*
 * Turns files of the content folder into cached node trees and hands those to the Loader, which
 * builds scenes, templates and assets from them. File reads and parses on first use, and tries the
 * layer file before the first other file. Layer lookups go through ReadLayers, which passes names
 * and collision pairs to Layers only after the whole layer file has been read without error. Check
 * walks the folder and sends what it finds through the same loading code as the game, gathering
 * errors instead of stopping at the first.
 */
#include "engine/content/content.h"

#include "engine/content/asset.h"
#include "engine/content/content_setup.h"
#include "engine/content/loader.h"
#include "engine/content/yaml_reader.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace tf {

struct Content::Files {
    // Trees are held by pointer and stay put as more files are added, so the references that File
    // returns hold until SetFolder replaces the whole struct.
    std::map<std::string, std::unique_ptr<Node>, std::less<>> parsed;
    std::optional<std::array<std::string, Layers::kCount>> layers;
    // Set before the first attempt made on behalf of another file, so a broken layer file is not
    // parsed again for each file that follows.
    bool layersTried = false;
};

namespace {

constexpr std::string_view kBuildList = "build.yaml";
constexpr std::string_view kLayers = "layers.yaml";

SourcePlace FilePlace(std::string_view path) {
    return SourcePlace{std::make_shared<const std::string>(path)};
}

}  // namespace

// The Loader receives a Content that is still being constructed, so its constructor may do no more
// than store the reference.
Content::Content(std::filesystem::path folder)
    : folder_(std::move(folder)), files_(std::make_unique<Files>()), loader_(std::make_unique<Loader>(*this)) {}

// Defined here because Files and Loader are incomplete in the header, and unique_ptr needs the
// full types to delete them.
Content::~Content() = default;

Content& Content::Get() {
    if (auto* content = Application::Get().FindService<Content>()) return *content;
    throw std::logic_error("the application has no content installed");
}

void Content::SetFolder(std::filesystem::path folder) {
    folder_ = std::move(folder);
    // This drops the layer names too, so the new folder's layers.yaml is read at the next need.
    // Node references taken from the old files are invalid from here on.
    files_ = std::make_unique<Files>();
    loader_->Forget();
}

bool Content::Exists(std::string_view path) const {
    if (folder_.empty()) return false;
    // With the error_code overload, a path that cannot be examined counts as missing instead of
    // throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(folder_ / std::string(path), error);
}

const Node& Content::File(std::string_view path) {
    if (auto found = files_->parsed.find(path); found != files_->parsed.end()) return *found->second;
    // Layer masks name their layers, so the names are known before any other file is read. A broken
    // layer file is reported where it is read for itself (by the check, or by a layer lookup).
    if (path != kLayers && !files_->layers && !files_->layersTried) {
        // ReadLayers calls File for layers.yaml itself; the test of path above keeps that inner
        // call from coming back here.
        files_->layersTried = true;
        try {
            ReadLayers();
        } catch (const ContentError&) {
        }
    }
    if (!Exists(path)) throw ContentError(FilePlace(path), "there is no such file in the content folder");
    std::ifstream in(folder_ / std::string(path), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) throw ContentError(FilePlace(path), "the file cannot be read");
    auto node = std::make_unique<Node>(ParseYaml(text.str(), std::make_shared<const std::string>(path)));
    const Node& parsed = *node;
    // Only a parsed tree is stored, so a missing or broken file throws again at each use.
    files_->parsed.emplace(std::string(path), std::move(node));
    return parsed;
}

std::vector<std::string> Content::BuildList() {
    const Node& list = File(kBuildList);
    std::vector<std::string> names;
    // An empty build.yaml is a valid empty list; a missing one has already thrown in File.
    if (list.IsNull()) return names;
    list.Expect(Node::Kind::Sequence, "a list of scene names in build order");
    for (const Node& item : list.items()) {
        const std::string& name = item.Text();
        if (!SceneExists(name)) item.Fail(fmt::format("no scene {}: there is no file scenes/{}.yaml", name, name));
        if (std::find(names.begin(), names.end(), name) != names.end())
            item.Fail(fmt::format("{} is listed twice", name));
        names.push_back(name);
    }
    return names;
}

bool Content::SceneExists(std::string_view name) const {
    const std::filesystem::path path{std::string(name)};
    // Without the test for "..", a name such as ../templates/guard would lead out of scenes/ and
    // pass as a scene.
    if (name.empty() || !path.is_relative() || std::find(path.begin(), path.end(), "..") != path.end()) return false;
    return Exists("scenes/" + std::string(name) + ".yaml");
}

bool Content::BuildScene(std::string_view name, Scene& scene) {
    return loader_->BuildScene(name, scene);
}

void Content::ReadLayers() {
    if (files_->layers) return;
    std::array<std::string, Layers::kCount> names;
    // These two names hold only when the file has no names: key. Reading that key clears the array
    // first, so a file that lists names has to list these as well to keep them.
    names[0] = "Default";
    names[Layers::kIgnoreRaycast] = "IgnoreRaycast";
    std::vector<std::pair<int, int>> apart;
    if (Exists(kLayers)) {
        const Node& file = File(kLayers);
        if (!file.IsNull()) {
            file.Expect(Node::Kind::Map, "names: (layer numbers to names) and ignore: (pairs that never collide)");
            for (const auto& [key, value] : file.entries()) {
                if (key == "names") {
                    value.Expect(Node::Kind::Map, "a map from layer numbers to names, such as 8: Walls");
                    names = {};
                    for (const auto& [number, name] : value.entries()) {
                        const Node place = Node::Scalar(number, value.KeyPlace(number));
                        const int layer = place.AsInt();
                        if (layer < 0 || layer >= Layers::kCount)
                            place.Fail(fmt::format("expected a layer number from 0 to {}", Layers::kCount - 1));
                        if (std::find(names.begin(), names.end(), name.Text()) != names.end())
                            name.Fail(fmt::format("two layers are named {}", name.Text()));
                        names[static_cast<std::size_t>(layer)] = name.Text();
                    }
                } else if (key == "ignore") {
                    value.Expect(Node::Kind::Sequence, "a list of pairs of layer names, such as [Character, Shards]");
                    for (const Node& pair : value.items()) {
                        if (!pair.IsSequence() || pair.size() != 2) pair.Fail("expected a pair of layer names");
                        int layers[2];
                        for (std::size_t i = 0; i < 2; ++i) {
                            const auto found = std::find(names.begin(), names.end(), pair[i].Text());
                            if (pair[i].Text().empty() || found == names.end())
                                pair[i].Fail(fmt::format("there is no layer named {}", pair[i].Text()));
                            layers[i] = static_cast<int>(found - names.begin());
                        }
                        apart.emplace_back(layers[0], layers[1]);
                    }
                } else {
                    throw ContentError(file.KeyPlace(key),
                                       fmt::format("unknown key \"{}\" (expected names or ignore)", key));
                }
            }
        }
    }
    // The whole file has been read by now, so a broken one throws before Layers is touched.
    // files_->layers then stays empty, and the next layer lookup reports the error again.
    Layers::SetNames(names);
    for (const auto& [a, b] : apart) Layers::SetCollision(a, b, false);
    files_->layers = names;
}

int Content::LayerNamed(std::string_view name) {
    ReadLayers();
    // Unnamed layers hold an empty string; comparing an empty name would find the first of them
    // instead of giving -1.
    for (std::size_t i = 0; i < files_->layers->size(); ++i)
        if (!name.empty() && (*files_->layers)[i] == name) return static_cast<int>(i);
    return -1;
}

std::string Content::LayerName(int layer) {
    ReadLayers();
    if (layer < 0 || layer >= Layers::kCount) return {};
    return (*files_->layers)[static_cast<std::size_t>(layer)];
}

SceneObject& Content::Spawn(std::string_view yaml, Scene& scene, std::string file) {
    const Node node = ParseYaml(yaml, std::make_shared<const std::string>(std::move(file)));
    return loader_->Spawn(node, scene);
}

std::vector<ContentError> Content::Check() {
    std::error_code error;
    if (folder_.empty() || !std::filesystem::is_directory(folder_, error))
        return {ContentError(FilePlace(folder_.string()), "there is no content folder here")};

    std::vector<std::string> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder_, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.empty() && name[0] == '.') {
            // Skipping a hidden folder takes two steps: this call keeps the iterator from going
            // inside, and continue passes over the folder's own entry.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        // generic_string gives forward slashes on every platform, which the prefix tests and
        // content paths below rely on.
        if (it->is_regular_file()) files.push_back(std::filesystem::relative(it->path(), folder_).generic_string());
    }
    // Directory order is unspecified; sorting makes problems come out in the same order each time.
    std::sort(files.begin(), files.end());

    // Inside Collect the loader's own operations join this one sink instead of throwing a combined
    // error, so a broken asset that several files use lists its errors once.
    return loader_->Collect([&] {
        Loader& loader = *loader_;
        loader.Try(FilePlace(kBuildList), [&] { BuildList(); });
        loader.Try(FilePlace(kLayers), [&] { ReadLayers(); });
        for (const std::string& file : files) {
            const std::filesystem::path path(file);
            const std::string extension = path.extension().string();
            const std::string stem =
                path.parent_path().empty() ? path.stem().string() : (path.parent_path() / path.stem()).generic_string();
            if (file == kBuildList || file == kLayers) continue;
            // One Try for each file lets the check go on after a broken one.
            loader.Try(FilePlace(file), [&] {
                if (extension != ".yaml") {
                    if (Assets::FindLoader(extension))
                        Assets::Load(file);
                    else if (!Assets::IsRead(file))
                        throw ContentError(FilePlace(file),
                                           fmt::format("nothing reads this file: scenes, templates and assets end in "
                                                       ".yaml, and no loader reads {} files here",
                                                       extension.empty() ? "extensionless" : extension));
                    return;
                }
                if (file.starts_with("scenes/")) {
                    // Drops the seven characters of "scenes/": scenes/levels/1_1.yaml has the stem
                    // scenes/levels/1_1 and the scene name levels/1_1.
                    const std::string name = stem.substr(7);
                    BuildScene(name, World::Current().CreateScene(name));
                } else if (file.starts_with("templates/")) {
                    loader.Template(stem);
                } else {
                    loader.LoadAsset(stem);
                }
            });
        }
    });
}

void InstallContent(Application& application) {
    Content& content = application.AddService(std::make_unique<Content>(application.options().contentDir));
    // The builder captures a reference to the service, so the content must live as long as the
    // world may build scenes.
    application.world().SetSceneBuilder(
        [&content](std::string_view name, Scene& scene) { return content.BuildScene(name, scene); });
}

}  // namespace tf
