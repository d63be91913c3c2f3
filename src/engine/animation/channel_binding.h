#pragma once

#include "engine/animation/clip.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace tf {

struct FieldInfo;

/// Where one animated value lands on a live object: a transform's position, rotation or scale,
/// or a described field of one of its components.
struct ChannelBinding {
    ChannelKind kind = ChannelKind::Rotation;
    Ref<Transform> transform;
    Ref<Component> component;
    const FieldInfo* field = nullptr;
    int width = 0;

    bool bound() const { return static_cast<bool>(transform) && (kind != ChannelKind::Field || component); }
    /// In the vec4 form of clip samples.
    glm::vec4 Read() const;
    void Write(const glm::vec4& value) const;
};

/// The object a track names under `root`: root itself for an empty name, a path when the name holds
/// a '/', otherwise the first descendant of that name.
Transform* FindAnimated(Transform& root, std::string_view bone);

/// Binds `key` under `root`. When something is missing the binding is left unbound and `problem`
/// says what.
ChannelBinding BindChannel(Transform& root, const ChannelKey& key, int width, std::string& problem);

/// Blends two values of a channel: rotations by the shorter way round, the rest in a straight line.
glm::vec4 BlendChannel(ChannelKind kind, const glm::vec4& from, const glm::vec4& to, float weight);

/// Calls the action `event.function` on every component of `object` whose class has it, handing
/// over the event's value of the kind the action takes. Returns how many components had it.
int SendAnimationEvent(SceneObject& object, const AnimationEvent& event);

}  // namespace tf
