#pragma once

#include "engine/animation/channel_binding.h"
#include "engine/animation/clip.h"
#include "engine/scene/component.h"

#include <string>
#include <string_view>
#include <vector>

namespace tf {

enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

/// The play state of one clip of an Animation.
class AnimationState {
public:
    const std::string& name() const { return name_; }
    const AnimationClip& clip() const { return *clip_; }
    float length() const { return clip_->length(); }

    float time = 0;  // seconds since the clip started, past its end for repeating wraps
    float speed = 1;
    bool enabled = false;  // playing
    WrapMode wrapMode = WrapMode::Default;

    float normalizedTime() const { return time / length(); }
    void SetNormalizedTime(float normalized) { time = normalized * length(); }

private:
    friend class Animation;
    std::string name_;
    const AnimationClip* clip_ = nullptr;
    std::vector<ChannelBinding> bindings_;
    bool fresh_ = true;
};

/// Plays simple clips by name on an object and its children, one at a time and without blending:
/// pops, slides and fades of widgets and props. Advances each frame in the animation step, on game
/// time.
class Animation : public Component {
public:
    static void Describe(Type<Animation>& type);

    /// Plays the default clip, or the named one (by the clip's name: "pop" for clips/pop), from its
    /// start; stops the others. False, and a fault, when there is no such clip.
    bool Play();
    bool Play(std::string_view clip);
    void Stop();
    void Stop(std::string_view clip);
    bool isPlaying() const;
    bool IsPlaying(std::string_view clip) const;

    /// The state of a clip of this animation; nullptr when it has none of that name.
    AnimationState* GetState(std::string_view clip);
    AnimationState* operator[](std::string_view clip) { return GetState(clip); }
    /// Poses the objects as the playing clips stand now, without moving time on.
    void Sample();

    /// Moves the playing clips on by `deltaTime` seconds; the animation step calls it.
    void Update(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Load();
    void Apply(AnimationState& state);
    WrapMode EffectiveWrap(const AnimationState& state) const;

    Ref<AnimationClip> clip_;                // the default clip
    std::vector<Ref<AnimationClip>> clips_;  // every clip it can play (the default one need not be listed)
    bool playAutomatically_ = true;
    WrapMode wrapMode_ = WrapMode::Default;

    std::vector<AnimationState> states_;
    bool loaded_ = false;
    std::vector<std::string> reported_;
};

}  // namespace tf
