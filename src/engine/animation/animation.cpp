/*
 * Plays named clips by moving a state's time on and writing the sampled channels to the objects
 * they are bound to. The states are built on the first lookup by name, which Play goes through.
 * Play enables one state and rewinds the others; Update then advances, poses, ends finished clips
 * and sends their events, in that order. Sample poses from the same states without moving time or
 * sending events.
 */
#include "engine/animation/animation.h"

#include "engine/animation/animation_system.h"
#include "engine/core/codec.h"
#include "engine/core/fault.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"

#include <fmt/format.h>

#include <cmath>

namespace tf {

void Animation::Describe(Type<Animation>& type) {
    type.Field("clip", &Animation::clip_);
    type.Field("clips", &Animation::clips_);
    type.Field("playAutomatically", &Animation::playAutomatically_);
    type.Field("wrapMode", &Animation::wrapMode_);
}

void Animation::Load() {
    if (loaded_) return;
    // Set before the work, so a clip that fails below is reported once and not tried again on each
    // lookup.
    loaded_ = true;
    std::vector<const AnimationClip*> clips;
    if (const AnimationClip* first = clip_.get()) clips.push_back(first);
    for (const Ref<AnimationClip>& clip : clips_)
        if (clip && std::find(clips.begin(), clips.end(), clip.get()) == clips.end()) clips.push_back(clip.get());
    const std::string where = fmt::format("Animation of {}", object().name());
    for (const AnimationClip* clip : clips) {
        AnimationState state;
        state.name_ = clip->name();
        state.clip_ = clip;
        const std::string& name = state.name_;
        // A clip that does not compile gets no state, so GetState answers nullptr for it and Play
        // reports it as missing.
        if (!Guarded(where, [&] { clip->Compile(); })) continue;
        for (std::size_t k = 0; k < state.clip_->channels().size(); ++k) {
            std::string problem;
            // The binding is kept even when there was a problem, because Apply pairs binding k
            // with channel k of the clip.
            state.bindings_.push_back(
                BindChannel(transform(), state.clip_->channels()[k], state.clip_->width(k), problem));
            if (!problem.empty()) faults::Report(where, fmt::format("{} (clip \"{}\")", problem, name));
        }
        states_.push_back(std::move(state));
    }
}

WrapMode Animation::EffectiveWrap(const AnimationState& state) const {
    // The state's own mode wins, then the component's, and if both are Default the clip's loop
    // flag decides.
    WrapMode wrap = state.wrapMode != WrapMode::Default ? state.wrapMode : wrapMode_;
    if (wrap == WrapMode::Default) wrap = state.clip_->loop() ? WrapMode::Loop : WrapMode::Once;
    return wrap;
}

AnimationState* Animation::GetState(std::string_view clip) {
    Load();
    for (AnimationState& state : states_)
        if (state.name_ == clip) return &state;
    return nullptr;
}

bool Animation::Play() {
    if (!clip_) {
        faults::Report(fmt::format("Animation of {}", object().name()), "there is no default clip to play");
        return false;
    }
    return Play(clip_->name());
}

bool Animation::Play(std::string_view clip) {
    AnimationState* chosen = GetState(clip);
    // An unknown name leaves before the states are touched, so whatever was playing goes on.
    if (!chosen) {
        faults::Report(fmt::format("Animation of {}", object().name()),
                       fmt::format("there is no clip \"{}\" to play", clip));
        return false;
    }
    for (AnimationState& state : states_) {
        state.enabled = false;
        state.time = 0;
    }
    chosen->enabled = true;
    // Marks the next Update as the first of this run, which it passes on to the event search.
    chosen->fresh_ = true;
    return true;
}

void Animation::Stop() {
    for (AnimationState& state : states_) {
        state.enabled = false;
        state.time = 0;
    }
}

void Animation::Stop(std::string_view clip) {
    if (AnimationState* state = GetState(clip)) {
        state->enabled = false;
        state->time = 0;
    }
}

bool Animation::isPlaying() const {
    // Does not load the clips: before the first lookup there are no states, and the answer is
    // false.
    for (const AnimationState& state : states_)
        if (state.enabled) return true;
    return false;
}

bool Animation::IsPlaying(std::string_view clip) const {
    for (const AnimationState& state : states_)
        if (state.name_ == clip) return state.enabled;
    return false;
}

void Animation::Apply(AnimationState& state) {
    const float length = state.length();
    float local = state.time;
    switch (EffectiveWrap(state)) {
        case WrapMode::Loop:
            local = Repeat(state.time, length);
            break;
        case WrapMode::PingPong:
            local = PingPong(state.time, length);
            break;
        default:
            // Once and ClampForever both hold the end: with a length of 2, a time of 2.5 samples
            // at 2.
            local = std::clamp(state.time, 0.0f, length);
            break;
    }
    for (std::size_t k = 0; k < state.bindings_.size(); ++k)
        if (state.bindings_[k].bound()) state.bindings_[k].Write(state.clip_->Sample(k, local));
}

void Animation::Sample() {
    // To pose a clip at a chosen moment, set both `time` and `enabled` on its state first;
    // disabled states are skipped.
    for (AnimationState& state : states_)
        if (state.enabled) Apply(state);
}

void Animation::Update(float deltaTime) {
    for (AnimationState& state : states_) {
        if (!state.enabled) continue;
        const float before = state.time;
        state.time += deltaTime * state.speed;
        const bool fresh = state.fresh_;
        state.fresh_ = false;
        // Has to come before the end check, which sets time to 0; otherwise a finished clip would
        // be left in its first pose instead of its last.
        Apply(state);
        const WrapMode wrap = EffectiveWrap(state);
        std::vector<const AnimationEvent*> passed;
        if (wrap != WrapMode::PingPong)
            state.clip_->ForEachEvent(before, state.time, fresh, wrap == WrapMode::Loop,
                                      [&](const AnimationEvent& event) { passed.push_back(&event); });
        // A clip played once stops at its end, leaving the objects in its last pose.
        if (wrap == WrapMode::Once && state.time >= state.length()) {
            // ClampForever does not end here: its state stays enabled and holds the last pose.
            state.enabled = false;
            state.time = 0;
        }
        // Sent after the state is settled, so a receiver that plays this same clip again is not
        // undone by the reset above.
        for (const AnimationEvent* event : passed) {
            if (SendAnimationEvent(object(), *event) > 0) continue;
            const std::string problem =
                fmt::format("no component of \"{}\" has the action \"{}\" that the clip \"{}\" calls", object().name(),
                            event->function, state.name_);
            if (std::find(reported_.begin(), reported_.end(), problem) != reported_.end()) continue;
            reported_.push_back(problem);
            faults::Report(fmt::format("Animation of {}", object().name()), problem);
        }
    }
}

void Animation::OnEnable() {
    if (AnimationSystem* system = AnimationSystem::Find()) system->Add(*this);
    // Runs at each enabling and restarts the clip from 0. Testing clip_ here avoids a fault for an
    // object that simply has no default clip.
    if (playAutomatically_ && clip_) Play(clip_->name());
}

void Animation::OnDisable() {
    // The states keep their time and enabled flag, so without playAutomatically a clip carries on
    // from there when the component is enabled again.
    if (AnimationSystem* system = AnimationSystem::Find()) system->Remove(*this);
}

}  // namespace tf
