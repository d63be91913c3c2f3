/*
 * Implements event assets that keep a list of subscribed callbacks and call them in order when
 * raised. Public `Raise` overloads store any payload, then go through `TriggerExtended::_Raise`,
 * which records the author before the base class walks the list. Callbacks take no arguments and
 * read author and payload from the asset, so these must be in place before the walk starts. They
 * hold the latest raise only: a nested raise of the same asset overwrites them for the callbacks
 * still to come.
 */
#include "framework/triggers/trigger.h"

#include "engine/core/fault.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"

#include <fmt/format.h>

#include <algorithm>

namespace tf {
namespace {

// Vectors as the engine writes them: one decimal per component.
std::string VectorText(glm::vec2 v) {
    // For example, (0.96, -3) becomes "(1.0, -3.0)".
    return fmt::format("({:.1f}, {:.1f})", v.x, v.y);
}
std::string VectorText(glm::vec3 v) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z);
}

}  // namespace

bool Trigger::RaiseFunction::Invoke() const {
    Object* target = target_.get();
    if (!target || !binding_) return false;
    // Held for the call, so that the call may drop the subscription it came from.
    std::shared_ptr<const Binding> held = binding_;
    held->Call(*target);
    return true;
}

// Separately built callbacks hold different `Binding` objects, so the method pointers are compared
// through `Same` instead of the shared pointers. Without a binding on both sides, they are equal
// only if both lack one and their targets match.
bool Trigger::RaiseFunction::operator==(const RaiseFunction& other) const {
    if (!binding_ || !other.binding_) return binding_ == other.binding_ && target_ == other.target_;
    return target_.get() == other.target_.get() && binding_->Same(*other.binding_);
}

void Trigger::Describe(Type<Trigger>& type) {
    type.Base<GeneratableAsset>();
}

void Trigger::AddCallback(Component& owner, RaiseFunction callback) {
    DropDestroyedOwners();
    auto listed = std::find_if(subscriptions_.begin(), subscriptions_.end(),
                               [&](const Subscription& entry) { return entry.callback == callback; });
    // Erasing before appending replaces the old entry, including its owner: the same callback
    // subscribed again for another owner then depends on the new owner's state.
    if (listed != subscriptions_.end()) subscriptions_.erase(listed);
    subscriptions_.push_back(Subscription{Ref<Component>(owner), std::move(callback)});
}

void Trigger::ClearAllCallbacks() {
    subscriptions_.clear();
}

void Trigger::_Raise(Component*) {
    // Counts nesting depth, since a callback may raise this same trigger again: the count goes 1,
    // 2, 1, 0, and destroyed owners are dropped only once the outermost raise has finished.
    ++raising_;
    // The list is read afresh at every step: callbacks may subscribe, move or clear entries.
    for (std::size_t i = 0; i < subscriptions_.size(); ++i) {
        // A copy, because a callback that subscribes or clears can reallocate or empty the vector
        // and would leave a reference dangling.
        const Subscription entry = subscriptions_[i];
        Component* owner = entry.owner.get();
        if (!owner || !owner->isActiveAndEnabled()) continue;
        try {
            entry.callback.Invoke();
        } catch (...) {
            // Catching here lets the later subscribers run and keeps the decrement of `raising_`
            // below from being skipped.
            faults::ReportCurrentException(fmt::format("{} raised by {}", owner->TypeName(), name()));
        }
    }
    --raising_;
    DropDestroyedOwners();
}

void Trigger::DropDestroyedOwners() {
    // Never during a raise, whose steps count on the indices staying put.
    if (raising_ > 0) return;
    std::erase_if(subscriptions_, [](const Subscription& entry) { return !entry.owner.get(); });
}

void TriggerExtended::Describe(Type<TriggerExtended>& type) {
    type.Base<Trigger>();
}

SceneObject* TriggerExtended::AuthorGO() const {
    Component* author = authorMono_.get();
    return author ? &author->object() : nullptr;
}

std::string TriggerExtended::StateToString() const {
    const SceneObject* author = AuthorGO();
    // The time is read when this method runs; `_Raise` stores none.
    return fmt::format("{}   {}", static_cast<float>(Time::time()), author ? author->name() : "name=null");
}

void TriggerExtended::OnLoad() {
    ClearAllCallbacks();
}

void TriggerExtended::_Raise(Component* mono) {
    authorMono_ = Ref<Component>(mono);
    Trigger::_Raise(mono);
}

bool TriggerExtended::CouldBeRaised(Component* mono) {
    if (!mono) return true;
    return mono->isActiveAndEnabled();
}

void SimpleTrigger::Describe(Type<SimpleTrigger>& type) {
    type.Base<TriggerExtended>();
    type.Action("Raise", static_cast<void (SimpleTrigger::*)()>(&SimpleTrigger::Raise));
}

void SimpleTrigger::Raise(Component* author) {
    // A refused raise leaves the previously recorded author untouched.
    if (CouldBeRaised(author)) _Raise(author);
}

void CollisionTrigger::Describe(Type<CollisionTrigger>& type) {
    type.Base<SimpleTrigger>();
}

void CollisionTrigger::Raise(Component* author, SceneObject* target, glm::vec3 normal) {
    target_ = Ref<SceneObject>(target);
    normal_ = normal;
    _Raise(author);
}

SceneObject* CollisionTrigger::Target() const {
    return target_.get();
}

std::string CollisionTrigger::StateToString() const {
    const SceneObject* target = Target();
    return fmt::format("{}  {}  {}", SimpleTrigger::StateToString(), target ? target->name() : "null",
                       VectorText(normal_));
}

void Vector2Trigger::Describe(Type<Vector2Trigger>& type) {
    type.Base<SimpleTrigger>();
}

void Vector2Trigger::Raise(Component* author, glm::vec2 pos) {
    position_ = pos;
    _Raise(author);
}

std::string Vector2Trigger::StateToString() const {
    return fmt::format("{}  {}", SimpleTrigger::StateToString(), VectorText(position_));
}

}  // namespace tf
