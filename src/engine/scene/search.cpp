/*
 * Finds objects across the loaded scenes by name or path, walking the roots of the scenes in the
 * order LoadedScenes gives.
 */
#include "engine/scene/search.h"

#include "engine/scene/world.h"

namespace tf {

std::vector<Scene*> Search::LoadedScenes() {
    World& world = World::Current();
    std::vector<Scene*> scenes;
    Scene* active = world.Find(Scenes::Active());
    if (active) scenes.push_back(active);
    // Both exceptions are added on their own, before and after this loop.
    for (const auto& scene : world.scenes_)
        if (scene.get() != active && scene.get() != world.persistent_) scenes.push_back(scene.get());
    if (world.persistent_) scenes.push_back(world.persistent_);
    return scenes;
}

SceneObject* Search::Find(std::string_view nameOrPath) {
    const std::size_t slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    for (Scene* scene : LoadedScenes())
        for (Transform* root : scene->roots()) {
            SceneObject& object = root->object();
            if (slash != std::string_view::npos) {
                if (object.name() != first) continue;
                // For "Canvas/Menu" the root has to be named Canvas, and Menu is looked up below
                // it. "Canvas/" leaves an empty path, for which Transform::Find returns the root
                // itself.
                Transform* below = root->Find(nameOrPath.substr(slash + 1));
                if (below && below->object().activeInHierarchy()) return &below->object();
                continue;
            }
            // Nothing under an inactive root is active, so its whole tree is skipped.
            if (!object.activeInHierarchy()) continue;
            if (object.name() == nameOrPath) return &object;
            if (Transform* deep = root->FindDeep(nameOrPath); deep && deep->object().activeInHierarchy())
                return &deep->object();
        }
    return nullptr;
}

}  // namespace tf
