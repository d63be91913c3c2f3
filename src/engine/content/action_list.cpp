/*
 * Loads lists of actions from content and later calls them by name on their targets. Loading
 * stores the name of each action at once, while the target and argument are filled in by Bind when
 * the reference is resolved, with mistakes reported at the node they came from. Invoke looks each
 * action up again through the type of its target and passes it the stored argument. Copy sends the
 * targets through the clone map, and Visit shows them to a field visitor.
 */
#include "engine/content/action_list.h"

#include "engine/core/fault.h"
#include "engine/scene/scene_object.h"

#include <fmt/format.h>

namespace tf {
namespace {

// Accepts whatever object is found, because Bind decides whether it has the action. Being static,
// the target keeps one address, which Visit can hand out.
const RefTarget& AnyTarget() {
    static const RefTarget target{typeid(Object), false, [](Object* object) { return object != nullptr; }};
    return target;
}

// Null means either that no type information was found for the object or that its type has no such
// action; callers treat both alike.
const ActionInfo* FindAction(const Object& target, std::string_view name) {
    const TypeInfo* type = Types::OfObject(target);
    return type ? type->FindAction(name) : nullptr;
}

std::string ActionNames(const Object& target) {
    const TypeInfo* type = Types::OfObject(target);
    std::string names;
    if (type)
        for (const ActionInfo& action : type->actions) names += (names.empty() ? "" : ", ") + action.name;
    return names.empty() ? "none" : names;
}

std::string_view ArgumentKind(ActionInfo::Arg kind) {
    switch (kind) {
        case ActionInfo::Arg::Bool:
            return "true or false";
        case ActionInfo::Arg::Int:
            return "a whole number";
        case ActionInfo::Arg::Float:
            return "a number";
        case ActionInfo::Arg::String:
            return "a text";
        default:
            return "an object";
    }
}

/// Finds the action for a resolved target (an object means the first of its components that has it)
/// and reads the argument it takes.
void Bind(ActionList::Call& call, Object* found, const Node& callNode, const Node* arg) {
    // A target that is not a SceneObject is its own owner; a SceneObject passes the call on to one
    // of its components.
    Object* owner = found;
    const ActionInfo* action = nullptr;
    if (auto* object = dynamic_cast<SceneObject*>(found)) {
        // Components are tried in their stored order, so when two have an action of this name, the
        // earlier one gets the call.
        for (const auto& component : object->components())
            if ((action = FindAction(*component, call.action))) {
                owner = component.get();
                break;
            }
        // The message lists what the components do offer, leaving out those without actions.
        if (!action) {
            std::string known;
            for (const auto& component : object->components())
                if (const TypeInfo* type = Types::OfObject(*component); type && !type->actions.empty())
                    known += fmt::format("{}{} has {}", known.empty() ? "" : "; ", type->name, ActionNames(*component));
            callNode.Fail(fmt::format("{} has no component with an action \"{}\" ({})", object->name(), call.action,
                                      known.empty() ? "none of its components has actions" : known));
        }
    } else {
        action = FindAction(*found, call.action);
        if (!action)
            callNode.Fail(fmt::format("{} has no action \"{}\" (it has {})", found->TypeName(), call.action,
                                      ActionNames(*found)));
    }
    // Stores the component that has the action, not its object, so Invoke need not search the
    // components again.
    call.target = Ref<Object>(owner);
    if (action->arg == ActionInfo::Arg::None) {
        if (arg) arg->Fail(fmt::format("{} takes no argument", call.action));
        return;
    }
    // The cases below use arg without another test, so they rely on Fail not returning.
    if (!arg) callNode.Fail(fmt::format("{} takes {}: give it with arg:", call.action, ArgumentKind(action->arg)));
    switch (action->arg) {
        case ActionInfo::Arg::Bool:
            call.argument.b = arg->AsBool();
            break;
        case ActionInfo::Arg::Int:
            call.argument.i = arg->AsInt();
            break;
        case ActionInfo::Arg::Float:
            call.argument.f = arg->AsFloat();
            break;
        case ActionInfo::Arg::String:
            call.argument.s = arg->Text();
            break;
        default:
            arg->Fail(fmt::format("{} takes an object, which content cannot give", call.action));
    }
}

}  // namespace

void ActionList::Invoke() const {
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const Call& call = calls_[i];
        Object* target = call.target.get();
        // The reference may have become empty since loading; the call is skipped and the rest of
        // the list still runs.
        if (!target) continue;
        const ActionInfo* action = FindAction(*target, call.action);
        if (!action) continue;  // checked when loaded
        const auto* component = dynamic_cast<const Component*>(target);
        const std::string& owner = component ? component->object().name() : target->name();
        // Each call is guarded separately, under a label made of type, action and owner: action
        // Open of a Door component on an object named Gate reads "Door.Open on Gate".
        Guarded(fmt::format("{}.{} on {}", target->TypeName(), call.action, owner),
                [&] { action->invoke(*target, call.argument); });
    }
}

std::string Codec<ActionList>::Expected() const {
    return "a list of actions, each {target: path, call: Action} with arg: for an action that takes one";
}

void Codec<ActionList>::Load(void* value, const Node& node, LoadContext& context) const {
    auto& calls = static_cast<ActionList*>(value)->calls_;
    // Loading replaces whatever the list held before, so a null node leaves it empty.
    calls.clear();
    if (node.IsNull()) return;
    node.Expect(Node::Kind::Sequence, Expected());
    // Sized first and never resized after, so that targets resolved later land in place.
    calls.resize(node.size());
    for (std::size_t i = 0; i < node.size(); ++i) {
        const Node& entry = node[i];
        entry.Expect(Node::Kind::Map, "an action: {target: path, call: Action}");
        // Refusing unknown keys catches a misspelt "arg", which would otherwise be dropped in
        // silence.
        for (const auto& [key, item] : entry.entries())
            if (key != "target" && key != "call" && key != "arg")
                throw ContentError(entry.KeyPlace(key),
                                   fmt::format("unknown key \"{}\" for an action (expected target, call, arg)", key));
        const Node& callNode = entry.At("call");
        ActionList::Call& call = calls[i];
        call.action = callNode.Text();
        const Node* arg = entry.Find("arg");
        // The callback keeps references to this list element and to the nodes, so all of them must
        // stay in place until the target has been resolved.
        context.ResolveRef(entry.At("target"), AnyTarget(),
                           [&call, &callNode, arg](Object* found) { Bind(call, found, callNode, arg); });
    }
}

void Codec<ActionList>::Copy(void* target, const void* source, const CloneMap& map) const {
    auto& to = static_cast<ActionList*>(target)->calls_;
    to = static_cast<const ActionList*>(source)->calls_;
    // Up to here the copied calls still point at the targets of the source list; names and
    // arguments need no change.
    for (ActionList::Call& call : to) call.target = Ref<Object>(map.Map(call.target.get()));
}

// Only the targets are shown to the visitor, not the action names or arguments. An empty list
// still gets its begin and end calls.
void Codec<ActionList>::Visit(void* value, FieldVisitor& visitor) const {
    auto& calls = static_cast<ActionList*>(value)->calls_;
    visitor.OnListBegin(calls.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        visitor.OnListElement(i);
        // The slot points straight into the list, so it is valid only while the list is not
        // resized. Both functions must cast back to the type that pointer was taken from,
        // Ref<Object>.
        visitor.OnRef(
            RefSlot{&calls[i].target, &AnyTarget(),
                    [](const void* slot) -> Object* { return static_cast<const Ref<Object>*>(slot)->get(); },
                    [](void* slot, Object* object) { *static_cast<Ref<Object>*>(slot) = Ref<Object>(object); }});
    }
    visitor.OnListEnd();
}

}  // namespace tf
