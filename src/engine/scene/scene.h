#pragma once

#include "engine/core/event.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tf {

class SceneObject;
class Transform;

/// The value by which code keeps a scene: it stays comparable after the scene is gone.
struct SceneId {
    int handle = 0;
    bool operator==(const SceneId&) const = default;
    bool IsValid() const;  // the scene is still loaded
    const std::string& name() const;
    const std::string& path() const;
    int buildIndex() const;  // -1 for scenes outside the build list
};

/// A loaded scene: its objects, in the order of its roots.
class Scene {
public:
    SceneId id() const { return {handle_}; }
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int buildIndex() const { return buildIndex_; }
    /// A template store: its objects never wake.
    bool asleep() const { return asleep_ || building_; }
    bool loaded() const { return loaded_; }

    const std::vector<Transform*>& roots() const { return roots_; }
    std::vector<SceneObject*> GetRootObjects() const;
    std::size_t objectCount() const { return objects_.size(); }

private:
    friend class World;
    friend class SceneObject;
    friend class Transform;

    int handle_ = 0;
    std::string name_;
    std::string path_;
    int buildIndex_ = -1;
    bool asleep_ = false;
    bool building_ = false;  // objects made while a load builds the scene wake only once it is done
    bool loaded_ = false;
    std::vector<Transform*> roots_;
    std::unordered_map<const SceneObject*, std::unique_ptr<SceneObject>> objects_;
};

enum class LoadMode { Single, Additive };

/// The progress of a scene load or unload that finishes in a later frame.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    /// While false, a load stops at 0.9 and the scene does not appear.
    bool allowSceneActivation = true;
    /// Raised once, when the operation is done.
    Event<> completed;

private:
    friend class World;
    bool done_ = false;
    float progress_ = 0;
};

/// Scene loading, as game code sees it. Loads happen at the end of the frame.
class Scenes {
public:
    static SceneId Active();
    static bool SetActive(SceneId scene);
    static int Count();
    static SceneId At(int index);
    static SceneId ByName(std::string_view name);

    /// Loads by name, path or build index. Single mode replaces every loaded scene.
    static void Load(std::string_view name, LoadMode mode = LoadMode::Single);
    static void Load(int buildIndex, LoadMode mode = LoadMode::Single);
    static std::shared_ptr<AsyncOperation> LoadAsync(std::string_view name, LoadMode mode = LoadMode::Single);
    static std::shared_ptr<AsyncOperation> LoadAsync(int buildIndex, LoadMode mode = LoadMode::Single);
    /// nullptr when the scene is not loaded.
    static std::shared_ptr<AsyncOperation> UnloadAsync(SceneId scene);

    static int BuildIndexOf(std::string_view name);
    static std::string NameAt(int buildIndex);
    static int BuildCount();

    /// Raised with the previous and the new active scene.
    static Event<SceneId, SceneId>& activeSceneChanged();
    /// Raised after a loaded scene's objects have woken.
    static Event<SceneId, LoadMode>& sceneLoaded();
    static Event<SceneId>& sceneUnloaded();
};

}  // namespace tf
