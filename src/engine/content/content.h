#pragma once

#include "engine/application.h"
#include "engine/content/node.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

class Loader;
class Scene;
class SceneObject;

/// The game's content folder: each file is parsed once, on first use, and scenes, templates and
/// assets are built from the parsed trees. The application owns one (see `InstallContent`).
class Content : public Service {
public:
    explicit Content(std::filesystem::path folder);
    ~Content() override;

    /// The running application's content; throws when it has none.
    static Content& Get();

    const std::filesystem::path& folder() const { return folder_; }
    /// Reads another folder from now on. Parsed files and the by-path tables are forgotten; what was
    /// built from them lives on.
    void SetFolder(std::filesystem::path folder);

    /// Whether a file exists at a content path ("templates/guard.yaml").
    bool Exists(std::string_view path) const;
    /// The parsed file at a content path; throws `ContentError` when it is missing or not YAML.
    const Node& File(std::string_view path);

    /// The scene names of build.yaml, in build order.
    std::vector<std::string> BuildList();
    /// A scene's name is its path below scenes/ without ".yaml": "Lobby", "levels/1_1".
    bool SceneExists(std::string_view name) const;
    /// Builds the objects of a scene into `scene` without waking them; false when there is no such
    /// scene. Throws `ContentError` (naming every problem found) when its content is broken.
    bool BuildScene(std::string_view name, Scene& scene);

    /// The number of a layer named in layers.yaml, or -1.
    int LayerNamed(std::string_view name);
    /// The name of a layer, or "" when layers.yaml names none.
    std::string LayerName(int layer);

    /// Builds one object from YAML text at the roots of `scene`, then wakes it when the scene is awake
    /// (for tests and tools). Places in messages name `file`.
    SceneObject& Spawn(std::string_view yaml, Scene& scene, std::string file = "<yaml>");

    /// Loads and checks everything in the folder; returns every problem found, a file that nothing
    /// reads among them.
    std::vector<ContentError> Check();

    Loader& loader() { return *loader_; }

private:
    struct Files;
    void ReadLayers();

    std::filesystem::path folder_;
    std::unique_ptr<Files> files_;
    std::unique_ptr<Loader> loader_;
};

}  // namespace tf
