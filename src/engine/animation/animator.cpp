/*
 * Plays an animator controller: layers of states, each showing a clip or a blend of clips, with
 * timed fades between them. The controller is compiled and bound to objects on first need. Each
 * Update moves every layer's states on, tests its transitions, samples and blends its pose over
 * the layers below, and then writes the final pose, moves the object by root motion and sends
 * events. The parameter setters touch only values_, which transitions and blends read at the next
 * Update.
 */
#include "engine/animation/animator.h"

#include "engine/animation/animation_system.h"
#include "engine/core/codec.h"
#include "engine/core/fault.h"
#include "engine/scene/scene_object.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace tf {

void Animator::Describe(Type<Animator>& type) {
    type.Field("controller", &Animator::controllerField_);
    type.Field("skeleton", &Animator::skeletonField_);
    type.Field("speed", &Animator::speed_);
    type.Field("applyRootMotion", &Animator::applyRootMotion_);
}

namespace {

using Controller = AnimatorController;

// A state must have some length for its normalised time to mean anything.
constexpr float kShortestState = 1e-4f;

// A blend loops if its first clip does, and a state without clips counts as looping.
bool StateLoops(const Controller::State& state) {
    if (state.clip) return state.clip->loop();
    if (!state.blend.empty()) return state.blend.front().clip->loop();
    return true;
}

}  // namespace

void Animator::ReportOnce(const std::string& problem) {
    // Many of these problems would come back every frame; comparing the full text lets each
    // distinct one through once.
    if (std::find(reported_.begin(), reported_.end(), problem) != reported_.end()) return;
    reported_.push_back(problem);
    faults::Report(fmt::format("Animator of {}", object().name()), problem);
}

const AnimatorController* Animator::controller() {
    // A failure is remembered as well, so a broken controller is not compiled again on each call.
    if (controller_ || controllerFailed_) return controller_;
    const AnimatorController* given = controllerField_.get();
    // Nothing is remembered here, so a controller assigned later is still picked up.
    if (!given) return nullptr;
    try {
        given->Compile();
        // A skeleton that does not compile fails the whole controller, since both share this try
        // block.
        if (const Skeleton* skeleton = skeletonField_.get()) {
            skeleton->Compile();
            skeleton_ = skeleton;
        }
        controller_ = given;
    } catch (const std::exception& error) {
        controllerFailed_ = true;
        ReportOnce(error.what());
        return nullptr;
    }
    // Parameters start from the controller's defaults. This happens before binding, so values can
    // be set on an animator that has not yet run.
    values_.clear();
    for (const Controller::Parameter& parameter : controller_->parameters()) values_.push_back(parameter.value);
    layers_.assign(controller_->layers().size(), LayerRun{});
    ResetStates();
    return controller_;
}

bool Animator::Ready() {
    if (!controller()) return false;
    // Binding needs controller_ and a sized layers_, both of which controller() has just provided.
    if (!bound_) Bind();
    return true;
}

void Animator::Bind() {
    bound_ = true;
    Transform& root = transform();
    const std::vector<ChannelKey>& channels = controller_->channels();
    bindings_.clear();
    kinds_.clear();
    // bindings_, kinds_ and rest run in parallel by channel index. The first entries follow the
    // controller's channel order, which ChannelsOf indexes into, so anything extra has to be
    // appended after them.
    for (std::size_t i = 0; i < channels.size(); ++i) {
        std::string problem;
        bindings_.push_back(BindChannel(root, channels[i], controller_->channelWidths()[i], problem));
        kinds_.push_back(channels[i].kind);
        if (!problem.empty()) ReportOnce(fmt::format("{} (controller \"{}\")", problem, controller_->name()));
    }
    std::vector<glm::vec4> rest;
    // Zero merely fills the slot of an unbound channel; Update skips such a channel when it
    // writes.
    for (const ChannelBinding& binding : bindings_) rest.push_back(binding.bound() ? binding.Read() : glm::vec4(0));

    // The skeleton's bones return to their rest pose whenever no clip moves them, which also puts a
    // figure back together after it fell as a ragdoll.
    if (skeleton_) {
        for (const Skeleton::Bone& bone : skeleton_->bones()) {
            Transform* at = FindAnimated(root, bone.name);
            if (!at) continue;
            const std::pair<ChannelKind, glm::vec4> parts[] = {
                {ChannelKind::Rotation, AnimationClip::FromQuat(bone.rotation)},
                {ChannelKind::Position, glm::vec4(bone.position, 0)}};
            for (const auto& [kind, value] : parts) {
                // If a clip already animates this part of the bone, its slot takes the skeleton's
                // value in place of the one read from the object.
                const ChannelKey key{bone.name, kind, {}, {}};
                auto found = std::find(channels.begin(), channels.end(), key);
                if (found != channels.end()) {
                    rest[static_cast<std::size_t>(found - channels.begin())] = value;
                    continue;
                }
                // Otherwise the part gets a channel of its own that no clip fills, so it receives
                // the rest value unless something else in the pose changes it.
                ChannelBinding binding;
                binding.kind = kind;
                binding.transform = at;
                binding.width = kind == ChannelKind::Rotation ? 4 : 3;
                bindings_.push_back(binding);
                kinds_.push_back(kind);
                rest.push_back(value);
            }
        }
    }
    // Only the first Bind takes the rest pose; by a later one the objects would hold animated
    // values, and those would become the rest.
    if (!restTaken_) {
        rest_ = std::move(rest);
        restTaken_ = true;
    }

    for (std::size_t l = 0; l < layers_.size(); ++l) {
        const Controller::Layer& layer = controller_->layers()[l];
        LayerRun& run = layers_[l];
        // An empty mask opens all channels to the layer. With names in it, all start closed and
        // each named transform opens those below it.
        run.inMask.assign(bindings_.size(), layer.mask.empty());
        for (const std::string& name : layer.mask) {
            Transform* top = FindAnimated(root, name);
            if (!top) {
                ReportOnce(fmt::format("the mask of layer \"{}\" names \"{}\", which is not there", layer.name, name));
                continue;
            }
            for (std::size_t ch = 0; ch < bindings_.size(); ++ch)
                if (Transform* at = bindings_[ch].transform.get(); at && at->IsChildOf(*top)) run.inMask[ch] = true;
        }
        // Gives the layer a full-sized pose before its first Update, in case two fades are started
        // ahead of it and the second freezes this result.
        run.result = rest_;
    }
}

void Animator::ResetStates() {
    if (!controller_) return;
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        LayerRun& run = layers_[l];
        // Back to the default state at time 0. Parameter values are left alone, so they survive
        // disabling and enabling.
        run.current = Play_{controller_->layers()[l].defaultState, 0, true};
        run.previous = Play_{};
        run.fading = false;
        run.previousFrozen = false;
        run.result = rest_;
    }
}

void Animator::OnEnable() {
    if (AnimationSystem* system = AnimationSystem::Find()) system->Add(*this);
    ResetStates();
}

void Animator::OnDisable() {
    if (AnimationSystem* system = AnimationSystem::Find()) system->Remove(*this);
}

int Animator::Parameter(std::string_view name, ParameterType type) {
    if (!controller()) {
        // A controller that failed to compile was reported at that time, so only a missing one is
        // reported here.
        if (!controllerField_) ReportOnce("the animator has no controller to set parameters of");
        return -1;
    }
    const int index = controller_->FindParameter(name);
    // The type must match exactly: SetFloat on an Int parameter is reported and changes nothing.
    if (index >= 0 && controller_->parameters()[static_cast<std::size_t>(index)].type == type) return index;
    // Indexed by the enum's value, so the order must follow ParameterType.
    static constexpr const char* kTypeNames[] = {"float", "int", "bool", "trigger"};
    ReportOnce(fmt::format("the animator controller \"{}\" has no {} parameter \"{}\"", controller_->name(),
                           kTypeNames[static_cast<int>(type)], name));
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, ParameterType::Bool); i >= 0)
        values_[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Parameter(name, ParameterType::Float); i >= 0) values_[static_cast<std::size_t>(i)] = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    // All parameters are stored as floats, which hold whole numbers exactly up to 16777216.
    if (int i = Parameter(name, ParameterType::Int); i >= 0)
        values_[static_cast<std::size_t>(i)] = static_cast<float>(value);
}
void Animator::SetTrigger(std::string_view name) {
    // Stays set until a transition that tests it uses it up or ResetTrigger clears it.
    if (int i = Parameter(name, ParameterType::Trigger); i >= 0) values_[static_cast<std::size_t>(i)] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, ParameterType::Trigger); i >= 0) values_[static_cast<std::size_t>(i)] = 0;
}
bool Animator::GetBool(std::string_view name) {
    const int i = Parameter(name, ParameterType::Bool);
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0;
}
float Animator::GetFloat(std::string_view name) {
    const int i = Parameter(name, ParameterType::Float);
    return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0.0f;
}
int Animator::GetInteger(std::string_view name) {
    const int i = Parameter(name, ParameterType::Int);
    return i >= 0 ? static_cast<int>(values_[static_cast<std::size_t>(i)]) : 0;
}

int Animator::layerCount() {
    return controller() ? static_cast<int>(controller_->layers().size()) : 0;
}

float Animator::StateLength(const Controller::State& state) const {
    if (state.clip) return std::max(state.clip->length(), kShortestState);
    // Without clips, normalised time simply counts seconds at speed 1.
    if (state.blend.empty()) return 1;
    const float value = values_[static_cast<std::size_t>(state.blendParameter)];
    const auto& children = state.blend;
    if (value <= children.front().threshold) return std::max(children.front().clip->length(), kShortestState);
    if (value >= children.back().threshold) return std::max(children.back().clip->length(), kShortestState);
    for (std::size_t i = 0; i + 1 < children.size(); ++i)
        if (value < children[i + 1].threshold) {
            // With thresholds 0 and 2, lengths 1.0 and 0.6 and a value of 0.5, s is 0.25 and the
            // length 0.75 + 0.15 = 0.9. The split must match the one in Pick, or time would run at
            // a pace that does not fit the clips shown.
            const float s = (value - children[i].threshold) / (children[i + 1].threshold - children[i].threshold);
            return std::max(children[i].clip->length() * (1 - s) + children[i + 1].clip->length() * s, kShortestState);
        }
    // Comparisons with NaN are false, so a NaN value falls through to here.
    return 1;
}

namespace {

/// The one or two clips of a blend that the parameter's value falls between, and the weight of the
/// second.
struct BlendPick {
    const AnimationClip* a = nullptr;
    // Null when the value lies at or beyond either end of the thresholds; `a` then plays alone and
    // s is 0.
    const AnimationClip* b = nullptr;
    float s = 0;
};

// Expects at least one child, so callers rule out empty states and single clips first. Thresholds
// must ascend.
BlendPick Pick(const Controller::State& state, float value) {
    const auto& children = state.blend;
    if (value <= children.front().threshold) return {children.front().clip, nullptr, 0};
    if (value >= children.back().threshold) return {children.back().clip, nullptr, 0};
    for (std::size_t i = 0; i + 1 < children.size(); ++i)
        if (value < children[i + 1].threshold)
            return {children[i].clip, children[i + 1].clip,
                    (value - children[i].threshold) / (children[i + 1].threshold - children[i].threshold)};
    return {children.back().clip, nullptr, 0};
}

}  // namespace

void Animator::AddRoot(const AnimationClip& clip, double t0, double t1, float weight) {
    if (!clip.hasRootMotion() || weight <= 0) return;
    const RootDelta delta = clip.RootMotion(t0, t1);
    // The step is in the frame of the turn gathered so far, so the position has to be added before
    // the rotation changes. A weight of 0.25 takes a quarter of both the move and the turn.
    root_.position += root_.rotation * (delta.position * weight);
    root_.rotation = glm::normalize(root_.rotation * glm::slerp(glm::quat(1, 0, 0, 0), delta.rotation, weight));
}

void Animator::Advance(int layer, Play_& play, float delta, float weight, bool collect) {
    const Controller::State& state =
        controller_->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(play.state)];
    const double t0 = play.time;
    // Time is normalised: 0.1 s at speed 1 in a state 2 s long adds 0.05. It is not wrapped, so
    // 2.5 means halfway through the third pass. A negative speed counts as 0.
    const double t1 = t0 + static_cast<double>(delta) * std::max(state.speed, 0.0f) / StateLength(state);
    const bool fresh = play.fresh;
    play.time = t1;
    play.fresh = false;
    if (!collect || state.empty()) return;

    auto collectFrom = [&](const AnimationClip& clip, float clipWeight, bool events) {
        // Each clip of a blend turns the shared normalised time into its own seconds: 0.5 is 0.5 s
        // in a clip of 1 s and 0.3 s in one of 0.6 s. That keeps clips of different length in
        // step.
        const double length = clip.length();
        if (events)
            clip.ForEachEvent(t0 * length, t1 * length, fresh, [&](const AnimationEvent& event) {
                pending_.push_back({&event, &clip});
            });
        // Only the base layer moves the object; otherwise an upper layer's clip would add its
        // motion on top.
        if (layer == 0) AddRoot(clip, t0 * length, t1 * length, weight * clipWeight);
    };
    if (state.clip) {
        collectFrom(*state.clip, 1, true);
        return;
    }
    // Of a blend, only the clip with the most weight sends events, so two blended walks do not
    // both step.
    const BlendPick pick = Pick(state, values_[static_cast<std::size_t>(state.blendParameter)]);
    // At exactly 0.5 the second clip sends the events, so one of the two does, and not both.
    collectFrom(*pick.a, 1 - pick.s, pick.s < 0.5f);
    if (pick.b) collectFrom(*pick.b, pick.s, pick.s >= 0.5f);
}

void Animator::SampleState(int layer, const Play_& play, std::vector<glm::vec4>& pose) {
    const Controller::State* state =
        &controller_->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(play.state)];
    // Leaves the pose as the caller filled it, so the layers below show through an empty state.
    if (state->empty()) return;
    auto sampleClip = [&](const AnimationClip& clip, std::vector<glm::vec4>& into) {
        const float local = clip.LocalTime(play.time * clip.length());
        // Maps the clip's channel k to its slot in the pose. Slots the clip does not animate keep
        // what they held.
        const std::vector<int>& channels = controller_->ChannelsOf(clip);
        for (std::size_t k = 0; k < channels.size(); ++k)
            into[static_cast<std::size_t>(channels[k])] = clip.Sample(k, local);
    };
    if (state->clip) {
        sampleClip(*state->clip, pose);
        return;
    }
    const BlendPick pick = Pick(*state, values_[static_cast<std::size_t>(state->blendParameter)]);
    if (!pick.b) {
        sampleClip(*pick.a, pose);
        return;
    }
    // Copied before the first clip writes, so both clips start from the same pose. A channel that
    // one of them lacks then blends with the pose underneath. The pose passed in must not be
    // scratchC_ itself.
    scratchC_ = pose;
    sampleClip(*pick.a, pose);
    sampleClip(*pick.b, scratchC_);
    for (std::size_t ch = 0; ch < pose.size(); ++ch)
        pose[ch] = BlendChannel(kinds_[ch], pose[ch], scratchC_[ch], pick.s);
}

bool Animator::ConditionsHold(const Controller::Transition& transition) const {
    using Mode = Controller::Condition::Mode;
    // All conditions must hold, so a transition without conditions passes at once.
    for (const Controller::Condition& condition : transition.conditions) {
        const float value = values_[static_cast<std::size_t>(condition.parameter)];
        bool holds = false;
        switch (condition.mode) {
            case Mode::If:
                holds = value != 0;
                break;
            case Mode::IfNot:
                holds = value == 0;
                break;
            case Mode::Greater:
                holds = value > condition.threshold;
                break;
            case Mode::Less:
                holds = value < condition.threshold;
                break;
            case Mode::Equals:
                // Compared after rounding: a value of 2.4 equals a threshold of 2, while 2.5
                // rounds to 3.
                holds = std::lround(value) == std::lround(condition.threshold);
                break;
            case Mode::NotEqual:
                holds = std::lround(value) != std::lround(condition.threshold);
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::EvaluateTransitions(int layerIndex) {
    const Controller::Layer& layer = controller_->layers()[static_cast<std::size_t>(layerIndex)];
    LayerRun& run = layers_[static_cast<std::size_t>(layerIndex)];
    auto useTriggers = [&](const Controller::Transition& transition) {
        // The values are shared by all layers, so a trigger used up here is already cleared when
        // the later layers look at it in the same Update.
        for (const Controller::Condition& condition : transition.conditions)
            if (controller_->parameters()[static_cast<std::size_t>(condition.parameter)].type == ParameterType::Trigger)
                values_[static_cast<std::size_t>(condition.parameter)] = 0;
    };
    for (const Controller::Transition& transition : layer.transitions) {
        // A negative `from` means from any state. Transitions are tried in order, and the first
        // one that starts ends the search.
        if (transition.from >= 0 && transition.from != run.current.state) continue;
        if (transition.exitTime >= 0) {
            const Controller::State& state = layer.states[static_cast<std::size_t>(run.current.state)];
            const double now = run.current.time;
            bool reached;
            if (StateLoops(state) && transition.exitTime < 1) {
                // In a loop the moment comes round once a pass.
                const double passed = now - transition.exitTime;
                // With an exit time of 0.75, a step from 1.7 to 1.8 takes the difference from 0.95
                // to 1.05, and the floor rises from 0 to 1. The next step to 1.9 leaves it at 1,
                // so the moment counts for a single frame.
                reached = passed >= 0 && std::floor(passed) > std::floor(run.lastTime - transition.exitTime);
            } else {
                // Here the moment stays reached, so the transition can still start later, once its
                // conditions hold.
                reached = now >= transition.exitTime;
            }
            if (!reached) continue;
        }
        if (!ConditionsHold(transition)) continue;
        // A transition from any state whose condition stays true would otherwise restart its
        // target every frame. Its triggers are still used up, so they do not fire later, and the
        // search goes on.
        if (transition.from < 0 && !transition.toSelf && transition.to == run.current.state) {
            useTriggers(transition);
            continue;
        }
        useTriggers(transition);
        StartTransition(layerIndex, transition.to, transition.duration, transition.offset);
        return;
    }
}

void Animator::StartTransition(int layerIndex, int state, float duration, float offset) {
    LayerRun& run = layers_[static_cast<std::size_t>(layerIndex)];
    // A cut also drops a fade in progress. Past this point the duration is above zero, which
    // Update relies on when it divides by it.
    if (duration <= 0) {
        run.current = Play_{state, offset, true};
        run.fading = false;
        run.previousFrozen = false;
        run.lastTime = offset;
        return;
    }
    if (run.fading) {
        // A fade that starts during another fades out of the pose the layer showed last.
        run.frozen = run.result;
        run.previousFrozen = true;
    } else {
        // The outgoing state is kept with its time, so it goes on playing while it fades.
        run.previous = run.current;
        run.previousFrozen = false;
    }
    run.current = Play_{state, offset, true};
    run.lastTime = offset;
    run.fading = true;
    run.fadeElapsed = 0;
    run.fadeDuration = duration;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    // A fade of length 0 is a cut. The pose itself changes at the next Update.
    CrossFade(state, 0, layer, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float duration, int layer, float normalizedTime) {
    if (!Ready()) return;
    const auto& layers = controller_->layers();
    for (std::size_t l = 0; l < layers.size(); ++l) {
        // A negative layer searches all layers and takes the first that has the state; otherwise
        // only the given one counts.
        if (layer >= 0 && static_cast<std::size_t>(layer) != l) continue;
        const int index = layers[l].FindState(state);
        if (index < 0) continue;
        StartTransition(static_cast<int>(l), index, duration, normalizedTime);
        return;
    }
    // An unknown state throws, unlike an unknown parameter, which is reported once.
    throw std::invalid_argument(fmt::format("the animator controller \"{}\" has no state \"{}\"{}", controller_->name(),
                                            state, layer >= 0 ? fmt::format(" in layer {}", layer) : std::string()));
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
    if (!Ready()) return {};
    // Checked access: a layer out of range, negative ones included, throws before the unchecked
    // indexing below. During a fade this describes the state being faded into.
    const LayerRun& run = layers_.at(static_cast<std::size_t>(layer));
    const Controller::State& state =
        controller_->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(run.current.state)];
    return AnimatorStateInfo{state.name, static_cast<float>(run.current.time), StateLength(state), state.speed,
                             StateLoops(state)};
}

bool Animator::IsInTransition(int layer) {
    if (!Ready()) return false;
    return layers_.at(static_cast<std::size_t>(layer)).fading;
}

void Animator::Update(float deltaTime) {
    if (!Ready()) return;
    // Negative time or speed counts as 0, so states do not run backwards.
    const float delta = std::max(deltaTime, 0.0f) * std::max(speed_, 0.0f);
    pending_.clear();
    root_ = RootDelta{};
    // Starting from the rest pose each frame sends a channel that no state animates any more back
    // to rest, instead of leaving it at its last value.
    pose_ = rest_;

    for (std::size_t l = 0; l < layers_.size(); ++l) {
        const int layerIndex = static_cast<int>(l);
        LayerRun& run = layers_[l];
        float weight = 1;
        if (run.fading) {
            run.fadeElapsed += delta;
            // A fade of 0.2 s that has run for 0.05 s gives the new state a weight of 0.25.
            weight = std::min(1.0f, run.fadeElapsed / run.fadeDuration);
        }
        // Kept from before the step, so that EvaluateTransitions can tell whether an exit time was
        // crossed in it.
        run.lastTime = run.current.time;
        // The state being faded into moves the object fully, so that a turn clip turns the whole of
        // its angle; one fading out moves it by the weight it has left.
        Advance(layerIndex, run.current, delta, 1, true);
        if (run.fading && !run.previousFrozen) Advance(layerIndex, run.previous, delta, 1 - weight, true);
        // Ended before the transitions are tested, so one that starts this frame fades from the
        // playing state and not from a frozen pose.
        if (run.fading && weight >= 1) {
            run.fading = false;
            run.previousFrozen = false;
        }
        EvaluateTransitions(layerIndex);

        // Worked out again, because a transition may just have started or cut a fade. A new fade
        // has run for 0 s, so this frame still shows the old pose in full.
        weight = run.fading ? std::min(1.0f, run.fadeElapsed / run.fadeDuration) : 1.0f;
        // Begins with the pose of the layers below, so channels this state does not animate pass
        // through unchanged.
        scratchA_ = pose_;
        SampleState(layerIndex, run.current, scratchA_);
        if (run.fading) {
            if (run.previousFrozen) {
                scratchB_ = run.frozen;
            } else {
                scratchB_ = pose_;
                SampleState(layerIndex, run.previous, scratchB_);
            }
            for (std::size_t ch = 0; ch < scratchA_.size(); ++ch)
                scratchA_[ch] = BlendChannel(kinds_[ch], scratchB_[ch], scratchA_[ch], weight);
        }
        // Stored before the mask and layer weight apply, because a frozen fade takes the place of
        // a state's pose and goes through both again.
        run.result = scratchA_;
        // The base layer plays at full strength, whatever weight the controller gives it.
        const float layerWeight = l == 0 ? 1.0f : controller_->layers()[l].weight;
        for (std::size_t ch = 0; ch < pose_.size(); ++ch)
            if (run.inMask[ch]) pose_[ch] = BlendChannel(kinds_[ch], pose_[ch], scratchA_[ch], layerWeight);
    }

    for (std::size_t ch = 0; ch < bindings_.size(); ++ch)
        if (bindings_[ch].bound()) bindings_[ch].Write(pose_[ch]);

    if (applyRootMotion_ && (root_.position != glm::vec3(0) || root_.rotation != glm::quat(1, 0, 0, 0))) {
        Transform& at = transform();
        // Read after the pose is written, so the motion adds to whatever the clips did to this
        // transform. The step is in the object's own frame and is turned into world space here.
        const glm::quat rotation = at.rotation();
        at.SetPositionAndRotation(at.position() + rotation * root_.position, glm::normalize(rotation * root_.rotation));
    }

    // Sent last, so receivers find the finished pose and position. A state or trigger they set
    // takes effect in the next Update.
    for (const PendingEvent& pending : pending_) {
        if (SendAnimationEvent(object(), *pending.event) > 0) continue;
        ReportOnce(fmt::format("no component of \"{}\" has the action \"{}\" that the clip \"{}\" calls",
                               object().name(), pending.event->function, pending.clip->name()));
    }
}

}  // namespace tf
