/*
 * Ties animation channels to live transforms and component fields, and fires clip events on
 * components. A channel key is resolved once by name into a ChannelBinding, and Read and Write
 * then go through the stored handles and field description without another lookup. Values travel
 * as vec4 whatever the target is, with width saying how many of the floats count for a field.
 * BlendChannel works on the same form, so its result can go straight to Write. Events take a
 * separate path: each one is matched by function name against the actions of the components the
 * object has at that moment.
 */
#include "engine/animation/channel_binding.h"

#include "engine/core/color.h"
#include "engine/core/fault.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"

#include <fmt/format.h>

#include <cstring>
#include <typeindex>

namespace tf {
namespace {

// Counts the floats in a field type; 0 means the type can't be animated. Read and Write copy this
// many floats as raw memory, so a type added here must be a plain run of floats, and no more than
// four of them to fit the vec4.
int FieldWidth(std::type_index type) {
    if (type == typeid(float)) return 1;
    if (type == typeid(glm::vec2)) return 2;
    if (type == typeid(glm::vec3)) return 3;
    if (type == typeid(glm::vec4) || type == typeid(Color)) return 4;
    return 0;
}

}  // namespace

// A Field channel needs field to be set, which BindChannel does only on success, so check bound()
// first.
glm::vec4 ChannelBinding::Read() const {
    const Transform& at = transform.Follow();
    switch (kind) {
        case ChannelKind::Position:
            return glm::vec4(at.localPosition(), 0);
        case ChannelKind::Rotation:
            return AnimationClip::FromQuat(at.localRotation());
        case ChannelKind::Scale:
            return glm::vec4(at.localScale(), 0);
        case ChannelKind::Field: {
            glm::vec4 value(0);
            // Components beyond width stay 0: a vec2 field holding (3, 4) reads as (3, 4, 0, 0).
            std::memcpy(&value.x, field->address(&component.Follow()), sizeof(float) * static_cast<std::size_t>(width));
            return value;
        }
    }
    return {};
}

void ChannelBinding::Write(const glm::vec4& value) const {
    Transform& at = transform.Follow();
    switch (kind) {
        case ChannelKind::Position:
            at.SetLocalPosition(glm::vec3(value));
            break;
        case ChannelKind::Rotation:
            // Weighted or blended samples can drift from unit length, and a rotation must have it.
            at.SetLocalRotation(glm::normalize(AnimationClip::ToQuat(value)));
            break;
        case ChannelKind::Scale:
            at.SetLocalScale(glm::vec3(value));
            break;
        case ChannelKind::Field:
            // The field types allowed here are all plain runs of floats.
            std::memcpy(field->address(&component.Follow()), &value.x, sizeof(float) * static_cast<std::size_t>(width));
            break;
    }
}

Transform* FindAnimated(Transform& root, std::string_view bone) {
    if (bone.empty()) return &root;
    if (bone.find('/') != std::string_view::npos) return root.Find(bone);
    return root.FindDeep(bone);
}

// Writes problem only on failure, so a caller that reuses the string must clear it or test
// bound(). The transform is stored early and reset by each later failure.
ChannelBinding BindChannel(Transform& root, const ChannelKey& key, int width, std::string& problem) {
    ChannelBinding binding;
    binding.kind = key.kind;
    Transform* target = FindAnimated(root, key.bone);
    if (!target) {
        problem = fmt::format("\"{}\" has nothing named \"{}\" to animate", root.object().name(), key.bone);
        return binding;
    }
    binding.transform = target;
    if (key.kind != ChannelKind::Field) {
        // The width passed in is not looked at for transform channels; it matters for fields
        // alone.
        binding.width = key.kind == ChannelKind::Rotation ? 4 : 3;
        return binding;
    }
    Component* component = target->object().GetByTypeName(key.component);
    if (!component) {
        problem = fmt::format("\"{}\" has no {} to animate", target->object().name(), key.component);
        binding.transform.Reset();
        return binding;
    }
    const TypeInfo* type = Types::OfObject(*component);
    const FieldInfo* field = type ? type->FindField(key.field) : nullptr;
    const int fieldWidth = field ? FieldWidth(field->valueType) : 0;
    if (!field || fieldWidth == 0) {
        problem = fmt::format("{} has no number, vector or colour field \"{}\" to animate", key.component, key.field);
        binding.transform.Reset();
        return binding;
    }
    // The counts must match exactly: keys of [time, r, g, b] give 3 numbers, so a Color field,
    // which holds 4, is refused rather than having its last number overwritten with 0.
    if (fieldWidth != width) {
        problem =
            fmt::format("{}.{} holds {} numbers, but the clip gives {}", key.component, key.field, fieldWidth, width);
        binding.transform.Reset();
        return binding;
    }
    binding.component = component;
    binding.field = field;
    binding.width = fieldWidth;
    return binding;
}

glm::vec4 BlendChannel(ChannelKind kind, const glm::vec4& from, const glm::vec4& to, float weight) {
    // Weights outside 0 to 1 give the nearer end, unchanged and not normalised.
    if (weight <= 0) return from;
    if (weight >= 1) return to;
    if (kind == ChannelKind::Rotation) {
        const glm::quat a = AnimationClip::ToQuat(from);
        glm::quat b = AnimationClip::ToQuat(to);
        // A quaternion and its negative are the same rotation; flipping one when the dot product
        // is negative puts both on the same side, which gives the shorter arc.
        if (glm::dot(a, b) < 0) b = -b;
        return AnimationClip::FromQuat(glm::normalize(glm::slerp(a, b, weight)));
    }
    return from + (to - from) * weight;
}

int SendAnimationEvent(SceneObject& object, const AnimationEvent& event) {
    // Handlers may add or remove components; walk a list of handles taken first.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : object.components()) receivers.emplace_back(component.get());
    int found = 0;
    for (const Ref<Component>& receiver : receivers) {
        Component* component = receiver.get();
        if (!component) continue;
        const TypeInfo* type = Types::OfObject(*component);
        const ActionInfo* action = type ? type->FindAction(event.function) : nullptr;
        if (!action) continue;
        // Counted before the call, so the result tells how many components have the action, not
        // how many ran it without a fault.
        ++found;
        // All four kinds are filled in and the action picks its own. A bool comes from the int
        // value: 0 is false, anything else true.
        ActionArgument argument;
        argument.b = event.intValue != 0;
        argument.i = event.intValue;
        argument.f = event.floatValue;
        argument.s = event.stringValue;
        Guarded(fmt::format("animation event {} of {}", event.function, object.name()),
                [&] { action->invoke(*component, argument); });
    }
    return found;
}

}  // namespace tf
