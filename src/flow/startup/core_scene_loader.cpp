/*
 * Registers one loader service that follows scene events. When the active scene changes, it
 * unloads the copy it holds and, once that has finished, loads another; the sceneLoaded handler
 * then records the new handle in `loaded_`.
 */
#include "flow/startup/core_scene_loader.h"

#include <memory>

namespace tf {

CoreSceneLoader* CoreSceneLoader::Current() {
    return Application::Exists() ? Application::Get().FindService<CoreSceneLoader>() : nullptr;
}

SceneId CoreSceneLoader::loadedCoreScene() {
    CoreSceneLoader* loader = Current();
    return loader ? loader->loaded_ : SceneId{};
}

void CoreSceneLoader::Init(Application& application) {
    // A second call must not subscribe the handlers again, or each scene change would load twice.
    if (application.FindService<CoreSceneLoader>()) return;
    CoreSceneLoader& loader = application.AddService(std::make_unique<CoreSceneLoader>());
    Scenes::activeSceneChanged().Add(loader, [](SceneId, SceneId) { ClearAndLoadCoreScene(); });
    // The load itself finishes later; its handle is the scene of that name once it is there.
    Scenes::sceneLoaded().Add(loader, [&loader](SceneId scene, LoadMode mode) {
        // Other additive scenes pass through here too, so the name is checked as well as the mode.
        if (mode == LoadMode::Additive && scene.name() == kCoreScene) loader.loaded_ = scene;
    });
    LoadCoreScene();
}

void CoreSceneLoader::LoadCoreScene() {
    const SceneId active = Scenes::Active();
    if (!active.IsValid() || active.buildIndex() == 0) return;
    Scenes::Load(kCoreScene, LoadMode::Additive);
}

void CoreSceneLoader::ClearAndLoadCoreScene() {
    CoreSceneLoader* loader = Current();
    if (!loader) return;
    if (loader->loaded_.IsValid()) {
        if (std::shared_ptr<AsyncOperation> unload = Scenes::UnloadAsync(loader->loaded_)) {
            // Cleared at once, so that loadedCoreScene() does not hand out a scene that is on its
            // way out.
            loader->loaded_ = {};
            unload->completed.Add(*loader, [] { LoadCoreScene(); });
            return;
        }
    }
    // Reached when no valid copy is held or no unload operation came back; there is nothing to
    // wait for.
    loader->loaded_ = {};
    LoadCoreScene();
}

}  // namespace tf
