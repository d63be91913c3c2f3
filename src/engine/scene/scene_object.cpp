/*
 * Builds, copies, moves and switches objects in a scene tree. A scene's objects_ map owns its
 * objects, keyed by their own address, while raw pointers between transforms form the tree:
 * parent_ upward, and children_ or the scene's roots_ downward. Creating or moving an object has
 * to keep map, scene_ and sibling list in step. SetActive and Reparent compare activeInHierarchy
 * before and after the change and call the world's Deactivate or Wake once the links are complete.
 * Cloning builds the whole tree, then copies fields, then wakes it.
 */
#include "engine/scene/scene_object.h"

#include "engine/core/codec.h"
#include "engine/core/fault.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace tf {

SceneObject::SceneObject(std::string name, Scene& scene, std::unique_ptr<Transform> transform) : scene_(&scene) {
    SetName(std::move(name));
    // The raw pointer is kept before ownership moves into components_, where the transform is the
    // first element from then on.
    transform_ = transform.get();
    transform->object_ = this;
    transform->sequence_ = ++World::Current().nextSequence_;
    components_.push_back(std::move(transform));
}

// Only the components go with the object, its transform among them. Descendants belong to the
// scene's map, so whoever destroys an object has to deal with them separately.
SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Adopt(std::unique_ptr<SceneObject> object, Scene& scene) {
    SceneObject& made = *object;
    scene.objects_.emplace(&made, std::move(object));
    return made;
}

SceneObject& SceneObject::Create(std::string name, Scene& scene) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), scene, std::make_unique<Transform>()));
    SceneObject& made = Adopt(std::move(object), scene);
    scene.roots_.push_back(made.transform_);
    return made;
}

SceneObject& SceneObject::Create(std::string name, Transform& parent) {
    Scene& scene = parent.object().scene();
    auto object = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), scene, std::make_unique<Transform>()));
    SceneObject& made = Adopt(std::move(object), scene);
    made.transform_->parent_ = &parent;
    parent.children_.push_back(made.transform_);
    return made;
}

namespace {
// Looks the class up by name, so this code needs no definition of it. The cast is unchecked:
// whatever is registered under that name has to derive from Transform.
std::unique_ptr<Transform> MakeRect() {
    const TypeInfo* rect = Types::Find("RectTransform");
    if (!rect || !rect->create) throw std::logic_error("interface rectangles are not registered");
    std::unique_ptr<Object> made = rect->create();
    return std::unique_ptr<Transform>(static_cast<Transform*>(made.release()));
}
}  // namespace

SceneObject& SceneObject::CreateRect(std::string name, Transform& parent) {
    Scene& scene = parent.object().scene();
    auto object = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), scene, MakeRect()));
    SceneObject& adopted = Adopt(std::move(object), scene);
    adopted.transform_->parent_ = &parent;
    parent.children_.push_back(adopted.transform_);
    return adopted;
}

SceneObject& SceneObject::CreateRect(std::string name, Scene& scene) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), scene, MakeRect()));
    SceneObject& adopted = Adopt(std::move(object), scene);
    scene.roots_.push_back(adopted.transform_);
    return adopted;
}

bool SceneObject::asleep() const {
    return scene_->asleep();
}

bool SceneObject::activeInHierarchy() const {
    if (scene_->asleep() || scene_->unloading_) return false;
    // An object on its way out takes its descendants with it, also those made since.
    for (const SceneObject* at = this; at; at = at->parentObject())
        if (!at->activeSelf_ || at->destroyQueued_) return false;
    return true;
}

SceneObject* SceneObject::parentObject() const {
    return transform_->parent_ ? transform_->parent_->object_ : nullptr;
}

void SceneObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    World& world = World::Current();
    if (!active) {
        // Read before the flag changes, as activeInHierarchy looks at the flag itself. Below an
        // inactive parent it is already false, so only the flag is stored.
        const bool wasActive = activeInHierarchy();
        activeSelf_ = false;
        if (wasActive) world.Deactivate(*this);
        return;
    }
    activeSelf_ = true;
    if (activeInHierarchy()) world.Wake(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.object_ = this;
    added.sequence_ = ++World::Current().nextSequence_;
    components_.push_back(std::move(component));
    // Wake gets the whole object, not the component, so it is called again on an object already
    // awake for each component added. The new one has to be in components_, with owner and
    // sequence set, by then.
    if (activeInHierarchy()) World::Current().Wake(*this);
}

Component* SceneObject::Add(const TypeInfo& type) {
    if (!type.create || !type.isComponent) return nullptr;
    std::unique_ptr<Object> made = type.create();
    auto* component = static_cast<Component*>(made.release());
    Attach(std::unique_ptr<Component>(component));
    return component;
}

Component* SceneObject::GetByTypeName(std::string_view typeName) const {
    const TypeInfo* type = Types::Find(typeName);
    if (!type || !type->isInstance) return nullptr;
    // Attach order decides between several matches; a component queued for destruction counts as
    // gone.
    for (const auto& component : components_)
        if (!component->destroyQueued_ && type->isInstance(*component)) return component.get();
    return nullptr;
}

// Which list this is depends on parent_ and, for a root, on scene_. Code that changes either has
// to leave the old list before and join the new one after.
std::vector<Transform*>& SceneObject::SiblingList() const {
    return transform_->parent_ ? transform_->parent_->children_ : scene_->roots_;
}

namespace {
// Only collects the subtree, each parent ahead of its children; the callers do the moving from the
// finished list.
void MoveToScene(SceneObject& object, Scene& from, Scene& to, std::vector<SceneObject*>& moved) {
    moved.push_back(&object);
    for (Transform* child : object.transform().children()) MoveToScene(child->object(), from, to, moved);
}
}  // namespace

void SceneObject::Reparent(SceneObject* parent) {
    const bool wasActive = activeInHierarchy();
    std::vector<Transform*>& oldList = SiblingList();
    std::erase(oldList, transform_);
    Scene& target = parent ? *parent->scene_ : *scene_;
    transform_->parent_ = parent ? parent->transform_ : nullptr;
    if (&target != scene_) {
        std::vector<SceneObject*> subtree;
        MoveToScene(*this, *scene_, target, subtree);
        for (SceneObject* object : subtree) {
            // extract hands over the map node with its owning pointer, so the object is neither
            // destroyed nor reallocated and pointers to it stay valid. The old map has to be
            // reached before scene_ is overwritten.
            auto node = object->scene_->objects_.extract(object);
            object->scene_ = &target;
            target.objects_.insert(std::move(node));
        }
    }
    SiblingList().push_back(transform_);
    // Under an inactive parent it is inactive too, and under an active one it may wake.
    const bool nowActive = activeInHierarchy();
    if (wasActive && !nowActive) World::Current().Deactivate(*this);
    if (!wasActive && nowActive) World::Current().Wake(*this);
}

void SceneObject::Destroy(Object& target, float delay) {
    World& world = World::Current();
    if (delay > 0) {
        // The due time is absolute game time: at 10 s a delay of 2.5 gives 12.5. A zero or
        // negative delay is queued at once below.
        world.delayed_.push_back(World::Delayed{Ref<Object>(&target), Time::time() + delay});
        return;
    }
    world.QueueDestroy(target);
}

void SceneObject::DontDestroyOnLoad(SceneObject& object) {
    World& world = World::Current();
    // A tree shares one scene, so a child cannot be moved out alone: the whole tree goes, starting
    // at its root.
    SceneObject* root = &object;
    while (root->parentObject()) root = root->parentObject();
    if (root->scene_ == world.persistent_ || root->scene_->asleep()) return;
    std::erase(root->scene_->roots_, root->transform_);
    std::vector<SceneObject*> subtree;
    MoveToScene(*root, *root->scene_, *world.persistent_, subtree);
    for (SceneObject* moved : subtree) {
        auto node = moved->scene_->objects_.extract(moved);
        moved->scene_ = world.persistent_;
        world.persistent_->objects_.insert(std::move(node));
    }
    world.persistent_->roots_.push_back(root->transform_);
}

SceneObject& SceneObject::Instantiate(const SceneObject& original, const CloneOptions& options) {
    World& world = World::Current();
    // A parent outranks options.scene, which outranks the active scene.
    Scene* scene = options.parent ? &options.parent->object().scene() : options.scene ? options.scene : world.active_;
    if (!scene) throw std::logic_error("there is no scene to instantiate into");

    // First the shape: every object and component of the copy, so that references can be mapped.
    CloneMap map;
    // A component on the root may refer to one on a grandchild, which is not in the map until the
    // last object is built. So the pairs wait here for a second pass that copies the fields.
    std::vector<std::pair<const Component*, Component*>> components;
    struct Builder {
        World& world;
        Scene& scene;
        CloneMap& map;
        std::vector<std::pair<const Component*, Component*>>& components;
        SceneObject* root = nullptr;  // the first object made, once there is one

        // Makes one object with its components, links it into scene and parent, then recurses into
        // the children. A class that cannot be created ends the whole copy with an exception.
        SceneObject& Copy(const SceneObject& from, Transform* parent) {
            std::unique_ptr<Transform> transform;
            const TypeInfo* transformType = Types::OfObject(from.transform());
            if (transformType && transformType->create) {
                std::unique_ptr<Object> made = transformType->create();
                transform.reset(static_cast<Transform*>(made.release()));
            } else {
                transform = std::make_unique<Transform>();
            }
            auto object = std::unique_ptr<SceneObject>(new SceneObject(from.name(), scene, std::move(transform)));
            SceneObject& copy = *object;
            scene.objects_.emplace(&copy, std::move(object));
            // Set as soon as the scene owns the first object, so that a throw further down still
            // finds the tree to remove.
            if (!root) root = &copy;
            copy.transform_->parent_ = parent;
            if (parent)
                parent->children_.push_back(copy.transform_);
            else
                scene.roots_.push_back(copy.transform_);
            copy.layer_ = from.layer_;
            copy.tag_ = from.tag_;
            copy.activeSelf_ = from.activeSelf_;
            map.Add(from, copy);
            map.Add(from.transform(), copy.transform());
            components.emplace_back(&from.transform(), &copy.transform());
            for (const auto& component : from.components_) {
                if (component.get() == from.transform_ || component->destroyQueued_) continue;
                const TypeInfo* type = Types::OfObject(*component);
                if (!type || !type->create)
                    throw std::logic_error(
                        fmt::format("{} cannot be copied: its class is not registered", component->TypeName()));
                std::unique_ptr<Object> made = type->create();
                auto* added = static_cast<Component*>(made.release());
                added->object_ = &copy;
                added->sequence_ = ++world.nextSequence_;
                added->enabled_ = component->enabled_;
                copy.components_.emplace_back(added);
                map.Add(*component, *added);
                components.emplace_back(component.get(), added);
            }
            for (Transform* child : from.transform_->children_) Copy(child->object(), copy.transform_);
            return copy;
        }
    };
    Builder builder{world, *scene, map, components};
    try {
        // Built but not yet woken: Wake runs once everything is in place.
        builder.Copy(original, options.parent);
        for (const auto& [from, to] : components) {
            // The field table addresses members from the start of the whole object, which is not
            // where the Component part sits when a class derives something else first.
            if (const TypeInfo* type = Types::OfObject(*from))
                type->CopyFields(dynamic_cast<void*>(to), dynamic_cast<const void*>(from), map);
        }
    } catch (...) {
        // A copy that cannot be finished goes at once: it never woke, so no hook of it runs.
        if (builder.root) world.DestroyNow(*builder.root);
        throw;
    }
    SceneObject& root = *builder.root;
    if (options.parent && options.worldPositionStays) {
        // The copied local values place it relative to the new parent unless asked otherwise.
        root.transform().SetPosition(original.transform().position());
        // The setters turn world values into local ones: under an unrotated, unscaled parent at x
        // = 10, an original at x = 3 gets local x = -7. Scale is not adjusted, so the copied local
        // scale now multiplies with the parent's.
        root.transform().SetRotation(original.transform().rotation());
    }
    // World coordinates even under a parent, applied last so that they win over the kept
    // placement.
    if (options.position) root.transform().SetPosition(*options.position);
    if (options.rotation) root.transform().SetRotation(*options.rotation);
    // CopyFields fills in the local values without the setters, so the cached world placement is
    // invalidated by hand.
    root.transform().MarkDirty();
    if (options.wake && root.activeInHierarchy()) world.Wake(root);
    return root;
}

}  // namespace tf
