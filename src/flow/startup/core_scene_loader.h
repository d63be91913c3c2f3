#pragma once

#include "engine/application.h"
#include "engine/core/object.h"
#include "engine/scene/scene.h"

namespace tf {

/// Keeps a fresh copy of the shared scene "CoreScene" loaded beside every scene but the first of
/// the build, reloading it at each change of the active scene.
class CoreSceneLoader : public Service, public Object {
public:
    static constexpr const char* kCoreScene = "CoreScene";

    /// Run once when the application loads, before the first level scene is active.
    static void Init(Application& application);
    static void LoadCoreScene();
    static void ClearAndLoadCoreScene();

    /// The core scene loaded last.
    static SceneId loadedCoreScene();

private:
    static CoreSceneLoader* Current();

    SceneId loaded_;
};

}  // namespace tf
