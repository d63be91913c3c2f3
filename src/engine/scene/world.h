#pragma once

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/scene/scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tf {

class Component;
class SceneObject;

/// Builds the objects of a named scene into `scene` without waking them; false when the scene
/// does not exist. The content loader provides it.
using SceneBuilder = std::function<bool(std::string_view name, Scene& scene)>;

/// All loaded scenes and the life of their objects: waking, starting, per-frame calls,
/// destruction and scene loads at the end of the frame. The application owns one.
class World {
public:
    World();
    ~World();
    static World& Current();

    void SetSceneBuilder(SceneBuilder builder) { builder_ = std::move(builder); }
    /// Scene names in build order; index 0 is the first scene.
    void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& buildList() const { return buildList_; }

    /// A scene that holds template objects: created once, never woken.
    Scene& templates() { return *templates_; }
    /// A new empty, awake scene (for tests and tools), made active when none is.
    Scene& CreateScene(std::string name);

    RoutineScheduler& routines() { return routines_; }

    // Steps of the frame, in the order the application calls them.
    void RunPendingStarts();
    void RunStepHooks();
    void RunFrameHooks();
    void RunLateHooks();
    void RunDestruction();
    /// Carries out the loads and unloads that are due; true when any was.
    bool RunSceneLoads();
    void DestroyEverything();

    /// Calls `hook` on every live component that overrides it (application pause and quit).
    void Broadcast(const std::function<void(Component&)>& hook);

private:
    friend class SceneObject;
    friend class Component;
    friend class Scenes;
    friend struct SceneId;
    friend class Search;
    friend class ContentAccess;

    struct Request {
        enum class Kind { Load, Unload } kind;
        std::string name;
        LoadMode mode = LoadMode::Single;
        SceneId scene;
        std::shared_ptr<AsyncOperation> operation;
        std::uint64_t frame = 0;  // asynchronous work finishes in a frame after it was asked for
        int buildIndex = -1;      // the index it was asked for by, if any
    };
    struct Delayed {
        Ref<Object> target;
        double at = 0;
    };
    /// The components that one per-frame hook calls, kept in start order, then creation order.
    /// Those listed since the last call wait unsorted at the end; a component listed once is marked
    /// on itself, so it is never listed twice.
    struct HookList {
        explicit HookList(std::uint8_t hook) : hook(hook) {}
        std::uint8_t hook;
        std::vector<Component*> items;
        std::size_t sorted = 0;  // items[0, sorted) are in order
        bool holes = false;      // some items are nullptr
        void Clear();
    };

    Scene* Find(SceneId id) const;
    Scene& NewScene(std::string name, std::string path, int buildIndex);
    void Wake(SceneObject& root);
    void CollectWake(SceneObject& object, std::vector<Component*>& out);
    void Enable(Component& component);
    void Disable(Component& component);
    void Deactivate(SceneObject& root);
    void QueueDestroy(Object& target);
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void DestroyAll(Scene& scene);
    void UnloadNow(Scene& scene);
    void LoadNow(Request& request);
    void SetActiveScene(Scene* scene);
    void Track(Component& component);
    void Dispatch(HookList& list);
    static void Order(HookList& list);
    void Purge(Component& component);

    SceneBuilder builder_;
    std::vector<std::string> buildList_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> templates_;
    Scene* persistent_ = nullptr;  // objects kept across loads
    Scene* active_ = nullptr;
    int nextHandle_ = 0;
    std::uint64_t nextSequence_ = 0;

    std::vector<Component*> pendingStarts_;
    HookList frameList_, stepList_, lateList_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Delayed> delayed_;
    std::vector<Request> requests_;

    Event<SceneId, SceneId> activeSceneChanged_;
    Event<SceneId, LoadMode> sceneLoaded_;
    Event<SceneId> sceneUnloaded_;

    RoutineScheduler routines_;
};

}  // namespace tf
