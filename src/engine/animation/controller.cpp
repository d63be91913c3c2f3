/*
 * Describes the content fields of an animator controller and compiles them into the indexed form
 * used for playing. Compile takes the controller's own fields, or a copy of the base's with clips
 * swapped, checks them, and replaces names by indices: states within their layer, parameters and
 * channels across the controller. Both Make and OnLoad end in Compile, and faults are raised
 * through Fail as std::invalid_argument. Parameters are built before layers, and a layer's states
 * before its transitions, because the later ones look up the earlier.
 */
#include "engine/animation/controller.h"

#include "engine/content/node.h"
#include "engine/core/codec.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

namespace tf {

void ParameterData::Describe(Type<ParameterData>& type) {
    type.Field("name", &ParameterData::name).Required();
    type.Field("type", &ParameterData::type).Required();
    type.Field("value", &ParameterData::value);
}

void BlendChildData::Describe(Type<BlendChildData>& type) {
    type.Field("clip", &BlendChildData::clip).Required();
    type.Field("threshold", &BlendChildData::threshold).Required();
}

// Only the name is required: a state plays either `clip` or `blend`, and Compile rejects one that
// gives both.
void StateData::Describe(Type<StateData>& type) {
    type.Field("name", &StateData::name).Required();
    type.Field("clip", &StateData::clip);
    type.Field("speed", &StateData::speed);
    type.Field("blendBy", &StateData::blendBy);
    type.Field("blend", &StateData::blend);
}

// `from` and `to` hold state names of the same layer, and `from` may also be "Any". Compile turns
// both into indices.
void TransitionData::Describe(Type<TransitionData>& type) {
    type.Field("from", &TransitionData::from).Required();
    type.Field("to", &TransitionData::to).Required();
    type.Field("when", &TransitionData::when);
    type.Field("duration", &TransitionData::duration);
    type.Field("exitTime", &TransitionData::exitTime);
    type.Field("offset", &TransitionData::offset);
    type.Field("toSelf", &TransitionData::toSelf);
}

void LayerData::Describe(Type<LayerData>& type) {
    type.Field("name", &LayerData::name).Required();
    type.Field("weight", &LayerData::weight);
    type.Field("mask", &LayerData::mask);
    type.Field("defaultState", &LayerData::defaultState);
    type.Field("states", &LayerData::states).Required();
    type.Field("transitions", &LayerData::transitions);
}

void ClipOverrideData::Describe(Type<ClipOverrideData>& type) {
    type.Field("clip", &ClipOverrideData::clip).Required();
    type.Field("with", &ClipOverrideData::with).Required();
}

void AnimatorController::Describe(Type<AnimatorController>& type) {
    type.Base<ControllerData>();
}

// `layers` is not marked as required because a controller that extends another must leave it out;
// Compile insists on at least one layer in the other case.
void ControllerData::Describe(Type<ControllerData>& type) {
    type.Field("extends", &ControllerData::extends);
    type.Field("overrides", &ControllerData::overrides);
    type.Field("parameters", &ControllerData::parameters);
    type.Field("layers", &ControllerData::layers);
}

// Returns the index of the first match or -1. Compile also calls this on a layer still being
// filled, where a hit means a duplicate name.
int AnimatorController::Layer::FindState(std::string_view state) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameter) const {
    const std::vector<Parameter>& all = parameters();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].name == parameter) return static_cast<int>(i);
    return -1;
}

namespace {

// Reserved word for the `from` of a transition. Compile refuses a state of this name, since a
// transition leaving it could not be told from one leaving every state.
constexpr std::string_view kAnyState = "Any";

// Never returns, so code after a failed check may use the index or pointer just tested without an
// else branch.
[[noreturn]] void Fail(const std::string& controller, const std::string& message) {
    throw std::invalid_argument(fmt::format("animator controller \"{}\": {}", controller, message));
}

// Strips spaces only; tabs and other white space stay part of the text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Holds the parameters while Compile runs, so that conditions and blends can be resolved before
// anything is stored in the controller.
struct Built {
    std::vector<AnimatorController::Parameter> parameters;
    int FindParameter(std::string_view parameter) const {
        for (std::size_t i = 0; i < parameters.size(); ++i)
            if (parameters[i].name == parameter) return static_cast<int>(i);
        return -1;
    }
};

// Reads one condition in the form "name", "!name" or "name operator number". "Move Speed > 0.5"
// gives the parameter "Move Speed", the mode Greater and the threshold 0.5; "!Grounded" gives the
// parameter "Grounded" with IfNot. A bare name keeps the mode that Condition starts with.
AnimatorController::Condition ParseCondition(const std::string& controller, const Built& built, std::string_view text) {
    using Mode = AnimatorController::Condition::Mode;
    AnimatorController::Condition condition;
    std::string_view name = Trim(text);
    std::string_view number;
    // Operators stand between spaces, since parameter names may hold spaces themselves.
    static constexpr std::pair<std::string_view, Mode> kOperators[] = {
        {" == ", Mode::Equals}, {" != ", Mode::NotEqual}, {" > ", Mode::Greater}, {" < ", Mode::Less}};
    bool compared = false;
    for (const auto& [token, mode] : kOperators) {
        // Splits at the last occurrence of the operator. The spaces belong to the token, so
        // "Speed>1" is not split and is looked up whole as a parameter name. Operators are tried
        // in table order, and the first one found decides.
        const std::size_t at = name.rfind(token);
        if (at == std::string_view::npos) continue;
        condition.mode = mode;
        number = Trim(name.substr(at + token.size()));
        name = Trim(name.substr(0, at));
        compared = true;
        break;
    }
    // An exclamation mark negates only when there is no comparison; in front of a compared name it
    // stays part of the name.
    if (!compared && !name.empty() && name.front() == '!') {
        condition.mode = Mode::IfNot;
        name = Trim(name.substr(1));
    }
    condition.parameter = built.FindParameter(name);
    if (condition.parameter < 0)
        Fail(controller, fmt::format("the condition \"{}\" names no parameter of the controller", text));
    const ParameterType type = built.parameters[static_cast<std::size_t>(condition.parameter)].type;
    if (compared) {
        // from_chars stops at the first character it cannot use, so the end is compared too:
        // "0.5x" parses 0.5 but is refused because the x is left over.
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), condition.threshold);
        if (error != std::errc() || end != number.data() + number.size() || number.empty())
            Fail(controller, fmt::format("the condition \"{}\" compares with something that is not a number", text));
        // Equality is reserved for Int parameters, Float ones take only greater and less, and Bool
        // and Trigger ones cannot be compared at all.
        const bool equality = condition.mode == Mode::Equals || condition.mode == Mode::NotEqual;
        if (type == ParameterType::Bool || type == ParameterType::Trigger || (equality && type != ParameterType::Int))
            Fail(controller, fmt::format("the condition \"{}\" does not suit the parameter's type", text));
    } else if (type != ParameterType::Bool && type != ParameterType::Trigger) {
        Fail(controller, fmt::format("the condition \"{}\" needs a comparison for a number parameter", text));
    }
    return condition;
}

}  // namespace

// The name is set first because Compile puts it into its error messages. The cast assigns just the
// ControllerData part, leaving the rest of the object, name included, as it is.
std::unique_ptr<AnimatorController> AnimatorController::Make(std::string name, ControllerData data) {
    auto controller = std::make_unique<AnimatorController>();
    controller->SetName(std::move(name));
    static_cast<ControllerData&>(*controller) = std::move(data);
    controller->Compile();
    return controller;
}

// Reports faults in the form content loading uses, with the file but no line. Reading a clip's
// channels can compile that clip, so its std::invalid_argument may pass through here as well.
void AnimatorController::OnLoad() {
    try {
        Compile();
    } catch (const std::invalid_argument& error) {
        throw ContentError({std::make_shared<const std::string>(path() + ".yaml")}, error.what());
    }
}

// Builds everything in local variables and moves it into the mutable members at the very end. A
// fault found on the way therefore leaves the previous compiled state untouched.
void AnimatorController::Compile() const {
    const std::string& name = this->name();
    const ControllerData& own = *this;
    ControllerData data = own;
    // WasSet tells a reference that was written from one that was left out; a written one can
    // still yield null, which is an error of its own.
    if (extends.WasSet()) {
        const AnimatorController* base = extends.get();
        if (!base) Fail(name, "extends a controller that is gone");
        if (!own.parameters.empty() || !own.layers.empty())
            Fail(name, "a controller that extends another may only swap its clips");
        // Extending goes one level deep. This also stops a controller that extends itself, or two
        // that extend each other.
        if (base->extends.WasSet())
            Fail(name, fmt::format("extends \"{}\", which extends another in turn", base->name()));
        // Copies the base's written fields, not its compiled form, so the swaps below never alter
        // the base and it need not be compiled yet. From here on `data` holds the base's content,
        // while `overrides` still means this controller's list.
        data = static_cast<const ControllerData&>(*base);
        for (const ClipOverrideData& swap : overrides) {
            bool used = false;
            for (LayerData& layer : data.layers)
                for (StateData& state : layer.states) {
                    // A swap reaches every use of the clip, in all layers, both as a state's own
                    // clip and as a blend child. One that matches nothing is an error, which
                    // catches overrides left behind when the base changes.
                    if (state.clip == swap.clip.get()) state.clip = swap.with, used = true;
                    for (BlendChildData& child : state.blend)
                        if (child.clip == swap.clip.get()) child.clip = swap.with, used = true;
                }
            if (!used)
                Fail(name, fmt::format("overrides the clip \"{}\", which \"{}\" does not play",
                                       swap.clip ? swap.clip->name() : std::string("(none)"), base->name()));
        }
    } else if (!overrides.empty()) {
        Fail(name, "only a controller that extends another can override clips");
    }

    Built built;
    std::vector<Layer> layersBuilt;
    std::vector<ChannelKey> channels;
    std::vector<int> widths;
    // For each clip, maps its own channel number to the controller's number.
    std::unordered_map<const AnimationClip*, std::vector<int>> clipChannels;
    for (const ParameterData& parameter : data.parameters) {
        if (built.FindParameter(parameter.name) >= 0)
            Fail(name, fmt::format("two parameters are named \"{}\"", parameter.name));
        built.parameters.push_back({parameter.name, parameter.type, parameter.value});
    }
    if (data.layers.empty()) Fail(name, "has no layers");

    // Checks a clip reference and enters its channels into the shared list once per clip. If the
    // first clip drives A and B and the second B and C, the list becomes A, B, C and the clips map
    // to {0, 1} and {1, 2}.
    auto useClip = [&](const Ref<AnimationClip>& ref, const std::string& state) -> const AnimationClip* {
        const AnimationClip* found = ref.get();
        if (!found) Fail(name, fmt::format("state \"{}\" plays a clip that is gone", state));
        const AnimationClip& clip = *found;
        if (!clipChannels.contains(&clip)) {
            std::vector<int> indices;
            for (std::size_t k = 0; k < clip.channels().size(); ++k) {
                const ChannelKey& key = clip.channels()[k];
                auto at = std::find(channels.begin(), channels.end(), key);
                if (at == channels.end()) {
                    channels.push_back(key);
                    widths.push_back(clip.width(k));
                    // push_back may reallocate and invalidate `at`, so the iterator is taken anew.
                    at = channels.end() - 1;
                }
                const auto index = static_cast<std::size_t>(at - channels.begin());
                // Clips sharing a channel must agree on its number of values; the first clip to
                // use the channel sets it.
                if (widths[index] != clip.width(k))
                    Fail(name, fmt::format("clips give {} different numbers of values", key.ToString()));
                indices.push_back(static_cast<int>(index));
            }
            clipChannels.emplace(&clip, std::move(indices));
        }
        return &clip;
    };

    for (const LayerData& layerData : data.layers) {
        Layer layer;
        layer.name = layerData.name;
        layer.weight = layerData.weight;
        layer.mask = layerData.mask;
        if (layerData.states.empty()) Fail(name, fmt::format("layer \"{}\" has no states", layer.name));
        for (const StateData& stateData : layerData.states) {
            if (stateData.name == kAnyState) Fail(name, "\"Any\" stands for every state and cannot name one");
            if (layer.FindState(stateData.name) >= 0)
                Fail(name, fmt::format("layer \"{}\" has two states named \"{}\"", layer.name, stateData.name));
            State state;
            state.name = stateData.name;
            state.speed = stateData.speed;
            if (stateData.clip.WasSet() && !stateData.blend.empty())
                Fail(name, fmt::format("state \"{}\" has both a clip and a blend", state.name));
            // A state with neither clip nor blend passes these checks and is kept without motion.
            if (stateData.clip.WasSet()) state.clip = useClip(stateData.clip, state.name);
            if (!stateData.blend.empty()) {
                state.blendParameter = built.FindParameter(stateData.blendBy);
                if (state.blendParameter < 0 ||
                    built.parameters[static_cast<std::size_t>(state.blendParameter)].type != ParameterType::Float)
                    Fail(name, fmt::format("state \"{}\" blends by \"{}\", which is not a float parameter", state.name,
                                           stateData.blendBy));
                for (const BlendChildData& child : stateData.blend) {
                    // Thresholds must rise strictly: 0, 1, 2 is accepted, while 0, 1, 1 fails at
                    // the third child.
                    if (!state.blend.empty() && child.threshold <= state.blend.back().threshold)
                        Fail(name, fmt::format("state \"{}\": blend thresholds must rise", state.name));
                    state.blend.push_back({useClip(child.clip, state.name), child.threshold});
                }
            } else if (!stateData.blendBy.empty()) {
                Fail(name, fmt::format("state \"{}\" names a blend parameter but no blend", state.name));
            }
            layer.states.push_back(std::move(state));
        }
        // With no name given, the layer keeps the initial value of `defaultState`; only a name
        // that matches no state is a fault.
        if (!layerData.defaultState.empty()) {
            layer.defaultState = layer.FindState(layerData.defaultState);
            if (layer.defaultState < 0)
                Fail(name, fmt::format("layer \"{}\" starts in \"{}\", which is not one of its states", layer.name,
                                       layerData.defaultState));
        }
        // Kept apart so that transitions from any state end up ahead of the others, each group in
        // written order. Idle to Run, Any to Hit, Run to Idle is stored as Any to Hit, Idle to
        // Run, Run to Idle.
        std::vector<Transition> fromAny, fromStates;
        for (const TransitionData& transitionData : layerData.transitions) {
            Transition transition;
            // For "Any", `from` keeps its initial value; the tests below take a negative `from` to
            // mean any state.
            if (transitionData.from != kAnyState) {
                transition.from = layer.FindState(transitionData.from);
                if (transition.from < 0)
                    Fail(name, fmt::format("a transition leaves \"{}\", which is not a state of layer \"{}\"",
                                           transitionData.from, layer.name));
            }
            transition.to = layer.FindState(transitionData.to);
            if (transition.to < 0)
                Fail(name, fmt::format("a transition goes to \"{}\", which is not a state of layer \"{}\"",
                                       transitionData.to, layer.name));
            for (const std::string& text : transitionData.when)
                transition.conditions.push_back(ParseCondition(name, built, text));
            if (transitionData.duration < 0) Fail(name, "a transition has a negative duration");
            transition.duration = transitionData.duration;
            transition.exitTime = transitionData.exitTime;
            transition.offset = transitionData.offset;
            transition.toSelf = transitionData.toSelf;
            // A transition from a named state may do without conditions; one from any state may
            // not, whatever its exit time.
            if (transition.from < 0 && transition.conditions.empty())
                Fail(name, fmt::format("a transition from any state to \"{}\" needs a condition", transitionData.to));
            (transition.from < 0 ? fromAny : fromStates).push_back(std::move(transition));
        }
        layer.transitions = std::move(fromAny);
        layer.transitions.insert(layer.transitions.end(), fromStates.begin(), fromStates.end());
        layersBuilt.push_back(std::move(layer));
    }
    // Nothing below can report a fault any more, so the members change together, and `compiled_`
    // is set last.
    parameters_ = std::move(built.parameters);
    layers_ = std::move(layersBuilt);
    channels_ = std::move(channels);
    channelWidths_ = std::move(widths);
    clipChannels_ = std::move(clipChannels);
    compiled_ = true;
}

}  // namespace tf
