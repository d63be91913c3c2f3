#pragma once

#include <string>

namespace tf {

class Asset;
class Component;
class SceneObject;
class TypeInfo;

/// What the loader may do that game code may not: fill objects before they wake. The classes it
/// reaches into name it as a friend.
class ContentAccess {
public:
    /// Attaches a new component of `type` without waking it.
    static Component& AddComponent(SceneObject& object, const TypeInfo& type);
    static void SetEnabled(Component& component, bool enabled);
    static void SetActiveSelf(SceneObject& object, bool active);
    /// Wakes a finished object of an awake scene, as a scene load does.
    static void Wake(SceneObject& object);

    static void SetPath(Asset& asset, std::string path);
    static void CallOnLoad(Asset& asset);
    /// The same, letting what it throws through to the loader.
    static void OnLoad(Asset& asset);
};

}  // namespace tf
