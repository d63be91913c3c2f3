#pragma once

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include <string_view>
#include <vector>

namespace tf {

/// Searches over every loaded scene (the active one first, then the others in load order, then
/// the objects kept across loads), each depth first in the order of its roots.
class Search {
public:
    /// The scenes in search order.
    static std::vector<Scene*> LoadedScenes();

    /// The first active object with this name; a path ("Canvas/Menu") searches below a root.
    static SceneObject* Find(std::string_view nameOrPath);

    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (Scene* scene : LoadedScenes())
            for (Transform* root : scene->roots())
                if (T* found = root->object().template GetInChildren<T>(includeInactive)) return found;
        return nullptr;
    }

    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> all;
        for (Scene* scene : LoadedScenes())
            for (Transform* root : scene->roots()) {
                std::vector<T*> found = root->object().template GetAllInChildren<T>(includeInactive);
                all.insert(all.end(), found.begin(), found.end());
            }
        return all;
    }
};

}  // namespace tf
