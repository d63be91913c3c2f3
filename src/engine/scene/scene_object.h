#pragma once

#include "engine/core/object.h"
#include "engine/core/type.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

class Scene;

/// One thing in a scene: a name, a layer, an active flag, a transform and components, and
/// children through the transform.
class SceneObject final : public Object {
public:
    /// A new empty object at the roots of `scene`, or under `parent` (in the parent's scene).
    static SceneObject& Create(std::string name, Scene& scene);
    static SceneObject& Create(std::string name, Transform& parent);
    /// Same, with an interface rectangle as its transform.
    static SceneObject& CreateRect(std::string name, Transform& parent);
    static SceneObject& CreateRect(std::string name, Scene& scene);

    struct CloneOptions {
        Transform* parent = nullptr;  // nullptr: the roots of the active scene
        std::optional<glm::vec3> position;
        std::optional<glm::quat> rotation;
        /// Under a parent, keep the original's place in the world rather than its local values.
        bool worldPositionStays = false;
        Scene* scene = nullptr;  // without a parent: the roots of this scene instead of the active one
        bool wake = true;        // false: the copy stays unwoken, as objects do while content builds a scene
    };
    /// A deep copy of `original` and its descendants. References inside the copied tree point into
    /// the copy; references outside it stay as they were. The copy wakes at once when active.
    static SceneObject& Instantiate(const SceneObject& original, const CloneOptions& options);
    static SceneObject& Instantiate(const SceneObject& original) { return Instantiate(original, CloneOptions{}); }
    static SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
        CloneOptions options;
        options.parent = parent;
        return Instantiate(original, options);
    }
    static SceneObject& Instantiate(const SceneObject& original, glm::vec3 position, glm::quat rotation,
                                    Transform* parent = nullptr) {
        CloneOptions options;
        options.parent = parent;
        options.position = position;
        options.rotation = rotation;
        return Instantiate(original, options);
    }

    /// Destroys an object (with its descendants) or a component at the end of the frame, or
    /// after `delay` seconds of game time.
    static void Destroy(Object& target, float delay = 0);
    /// Keeps a root object alive across scene loads.
    static void DontDestroyOnLoad(SceneObject& object);

    ~SceneObject() override;

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and all its ancestors, in a scene that is awake.
    bool activeInHierarchy() const;
    void SetActive(bool active);
    /// Objects of templates are asleep: their components exist but never wake.
    bool asleep() const;

    template <class T, class... A>
    T& Add(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    /// Adds a component of a registered class; nullptr when the class cannot be made.
    Component* Add(const TypeInfo& type);

    template <class T>
    T* Get() const {
        for (const auto& component : components_)
            if (auto* found = dynamic_cast<T*>(component.get()); found && !component->destroyQueued_) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> found;
        for (const auto& component : components_)
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->destroyQueued_)
                found.push_back(match);
        return found;
    }
    /// The first component of type T on this object or its descendants, depth first.
    template <class T>
    T* GetInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && !asleep()) return nullptr;
        if (T* own = Get<T>()) return own;
        for (Transform* child : transform_->children())
            if (T* found = child->object().template GetInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetInParent() const {
        for (const SceneObject* at = this; at; at = at->parentObject())
            if (T* found = at->Get<T>()) return found;
        return nullptr;
    }
    /// By registered class name, a subclass counting as its base.
    Component* GetByTypeName(std::string_view typeName) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    SceneObject* parentObject() const;

private:
    friend class World;
    friend class Transform;
    friend class Scene;
    friend class ContentAccess;

    SceneObject(std::string name, Scene& scene, std::unique_ptr<Transform> transform);
    static SceneObject& Adopt(std::unique_ptr<SceneObject> object, Scene& scene);
    void Attach(std::unique_ptr<Component> component);
    void Reparent(SceneObject* parent);
    std::vector<Transform*>& SiblingList() const;

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy() && !asleep()) return;
        for (const auto& component : components_)
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->destroyQueued_)
                found.push_back(match);
        for (Transform* child : transform_->children())
            child->object().template CollectInChildren<T>(found, includeInactive);
    }

    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    std::string tag_;
    bool activeSelf_ = true;
    bool destroyQueued_ = false;
};

template <class T>
T* Component::Get() const {
    return object_->Get<T>();
}
template <class T>
T* Component::GetInChildren(bool includeInactive) const {
    return object_->GetInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetInParent() const {
    return object_->GetInParent<T>();
}

}  // namespace tf
