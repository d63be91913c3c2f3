#pragma once

#include "engine/animation/clip.h"
#include "engine/content/asset.h"
#include "engine/core/object.h"
#include "engine/core/type.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tf {

class AnimatorController;

enum class ParameterType { Float, Int, Bool, Trigger };

struct ParameterData {
    static void Describe(Type<ParameterData>& type);

    std::string name;
    ParameterType type = ParameterType::Float;
    float value = 0;  // the starting value; 1 is true for a bool
};

/// One clip of a blend: it has full weight when the blend parameter equals `threshold`.
struct BlendChildData {
    static void Describe(Type<BlendChildData>& type);

    Ref<AnimationClip> clip;
    float threshold = 0;
};

/// A state plays one clip, a blend of clips along one float parameter, or nothing at all (a state
/// without clips lets the layers below show through).
struct StateData {
    static void Describe(Type<StateData>& type);

    std::string name;
    Ref<AnimationClip> clip;
    float speed = 1;
    std::string blendBy;  // the float parameter of the blend
    std::vector<BlendChildData> blend;
};

/// A move from one state (or from any, "Any") to another. Conditions are written as text:
/// "Walking" (a bool or trigger that is set), "!Walking", "Speed > 0.1", "Hit Style == 2",
/// "Hit Style != 0", "Speed < 0.5". With an exit time the move waits until the state has played
/// that fraction of its clip; a move with neither waits for nothing.
struct TransitionData {
    static void Describe(Type<TransitionData>& type);

    std::string from;
    std::string to;
    std::vector<std::string> when;
    float duration = 0.1f;  // seconds of cross-fade
    float exitTime = -1;    // normalised; negative for none
    float offset = 0;       // normalised time at which the new state starts
    bool toSelf = false;    // a move from "Any" may restart the state it is already in
};

/// A layer runs its own states over the layers below it, on the bones under its mask (all bones
/// when the mask is empty), with `weight`.
struct LayerData {
    static void Describe(Type<LayerData>& type);

    std::string name;
    float weight = 1;
    std::vector<std::string> mask;  // bones whose subtrees the layer moves
    std::string defaultState;       // empty: the first state
    std::vector<StateData> states;
    std::vector<TransitionData> transitions;
};

struct ClipOverrideData {
    static void Describe(Type<ClipOverrideData>& type);

    Ref<AnimationClip> clip;
    Ref<AnimationClip> with;
};

/// An animator controller as content writes it. One that `extends` another copies it whole and
/// then swaps clips by `overrides`.
struct ControllerData {
    static void Describe(Type<ControllerData>& type);

    Ref<AnimatorController> extends;
    std::vector<ClipOverrideData> overrides;
    std::vector<ParameterData> parameters;
    std::vector<LayerData> layers;
};

/// The states, parameters and moves that animators run: an asset (clips/animators/guard.yaml holds
/// `type: AnimatorController` and the fields of ControllerData), compiled when it loads and shared.
class AnimatorController final : public Asset, public ControllerData {
public:
    static void Describe(Type<AnimatorController>& type);

    struct Parameter {
        std::string name;
        ParameterType type;
        float value;
    };
    struct Condition {
        enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
        int parameter = -1;
        Mode mode = Mode::If;
        float threshold = 0;
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = -1;
        std::vector<Condition> conditions;
        float duration = 0;
        float exitTime = -1;
        float offset = 0;
        bool toSelf = false;
    };
    struct BlendChild {
        const AnimationClip* clip = nullptr;
        float threshold = 0;
    };
    struct State {
        std::string name;
        const AnimationClip* clip = nullptr;
        float speed = 1;
        int blendParameter = -1;
        std::vector<BlendChild> blend;  // by rising threshold

        bool empty() const { return !clip && blend.empty(); }
    };
    struct Layer {
        std::string name;
        float weight = 1;
        std::vector<std::string> mask;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> transitions;  // moves from any state first, then in content order

        int FindState(std::string_view state) const;
    };

    /// A controller made in code (tests, tools), compiled at once; throws std::invalid_argument.
    static std::unique_ptr<AnimatorController> Make(std::string name, ControllerData data);

    /// Compiles the fields; throws std::invalid_argument naming the controller and the fault. Loading
    /// does this; a controller never compiled is compiled on first use.
    void Compile() const;

    const std::vector<Parameter>& parameters() const { return Compiled().parameters_; }
    int FindParameter(std::string_view parameter) const;
    const std::vector<Layer>& layers() const { return Compiled().layers_; }

    /// Every value that some clip of the controller drives.
    const std::vector<ChannelKey>& channels() const { return Compiled().channels_; }
    /// How many numbers each channel holds (see AnimationClip::width).
    const std::vector<int>& channelWidths() const { return Compiled().channelWidths_; }
    /// For each channel of `clip`, its index in channels().
    const std::vector<int>& ChannelsOf(const AnimationClip& clip) const { return Compiled().clipChannels_.at(&clip); }

protected:
    /// Content loaded the fields: compile now, so that the content check reports a bad controller.
    void OnLoad() override;

private:
    const AnimatorController& Compiled() const {
        if (!compiled_) Compile();
        return *this;
    }

    mutable bool compiled_ = false;
    mutable std::vector<Parameter> parameters_;
    mutable std::vector<Layer> layers_;
    mutable std::vector<ChannelKey> channels_;
    mutable std::vector<int> channelWidths_;
    mutable std::unordered_map<const AnimationClip*, std::vector<int>> clipChannels_;
};

}  // namespace tf
