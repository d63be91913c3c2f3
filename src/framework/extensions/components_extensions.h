#pragma once

namespace tf {

class Component;
class SceneObject;

/// Copies of components through the field table.
class ComponentsExtensions {
public:
    /// Copies from `other` into `comp` the fields that their class declares itself (inherited ones
    /// stay), in the order the class lists them; nullptr when the two are not of exactly the same
    /// registered class. References are copied as they are.
    static Component* GetCopyOf(Component& comp, const Component& other);
    /// A new component of `toAdd`'s class on `object`, with `toAdd`'s own fields copied into it;
    /// nullptr when that class cannot be made.
    static Component* AddComponent(SceneObject& object, const Component& toAdd);
};

}  // namespace tf
