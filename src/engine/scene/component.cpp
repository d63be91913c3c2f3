/*
 * Carries out the component calls that need the owning object or the current World. Enabling is a
 * flag kept here, with the World told only when the change takes effect now. Routines live in the
 * World's routine store, and actions are found through the type table.
 */
#include "engine/scene/component.h"

#include "engine/core/type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

#include <fmt/format.h>

namespace tf {

Transform& Component::transform() const {
    return object_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    // Set before the World is called and even when it is not, so a sleeping component remembers
    // the choice.
    enabled_ = enabled;
    if (!awake_ || destroyQueued_ || !object_->activeInHierarchy()) return;
    World& world = World::Current();
    if (enabled)
        world.Enable(*this);
    else
        world.Disable(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyQueued_ && object_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // A routine stops when its object is deactivated, so one started on an inactive object would
    // never run: it does not start at all.
    if (!object_->activeInHierarchy()) return {};
    return World::Current().routines().Start(std::move(routine), *this);
}

void Component::StopRoutine(RoutineHandle handle) {
    World::Current().routines().Stop(handle);
}
void Component::StopAllRoutines() {
    World::Current().routines().StopAll(*this);
}

std::string Component::DebugName() const {
    // Falls back to the base name while the component has no object.
    return object_ ? fmt::format("{} on {}", TypeName(), object_->name()) : Object::DebugName();
}

bool Component::InvokeAction(std::string_view action) {
    const TypeInfo* type = Types::OfObject(*this);
    const ActionInfo* found = type ? type->FindAction(action) : nullptr;
    if (!found) return false;
    // The action gets a default argument, and true means it was found and invoked, not that it
    // succeeded.
    found->invoke(*this, ActionArgument{});
    return true;
}

}  // namespace tf
