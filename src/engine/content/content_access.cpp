/*
 * Sets private state of components, scene objects and assets so that the Loader can fill them
 * before they wake. Keeping the order, filling first and Wake last, is up to the Loader.
 */
#include "engine/content/content_access.h"

#include "engine/content/asset.h"
#include "engine/core/fault.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

#include <fmt/format.h>

namespace tf {

Component& ContentAccess::AddComponent(SceneObject& object, const TypeInfo& type) {
    // The cast below is unchecked, so type must be a component class with a create function; the
    // Loader tests both before it calls.
    std::unique_ptr<Object> made = type.create();
    auto* component = static_cast<Component*>(made.release());
    component->object_ = &object;
    // One counter in the world numbers the components, so a later attachment gets a higher number.
    component->sequence_ = ++World::Current().nextSequence_;
    object.components_.emplace_back(component);
    return *component;
}

void ContentAccess::SetEnabled(Component& component, bool enabled) {
    component.enabled_ = enabled;
}

void ContentAccess::SetActiveSelf(SceneObject& object, bool active) {
    object.activeSelf_ = active;
}

void ContentAccess::Wake(SceneObject& object) {
    World::Current().Wake(object);
}

void ContentAccess::SetPath(Asset& asset, std::string path) {
    asset.path_ = std::move(path);
}

void ContentAccess::OnLoad(Asset& asset) {
    asset.OnLoad();
}

void ContentAccess::CallOnLoad(Asset& asset) {
    Guarded(fmt::format("{}.OnLoad on {}", asset.TypeName(), asset.name()), [&] { asset.OnLoad(); });
}

}  // namespace tf
