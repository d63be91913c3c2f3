#pragma once

#include "engine/animation/channel_binding.h"
#include "engine/animation/controller.h"
#include "engine/animation/skeleton.h"
#include "engine/scene/component.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

/// Where a layer of an animator is.
struct AnimatorStateInfo {
    std::string_view name;
    float normalizedTime = 0;  // whole loops count: 2.5 is halfway through the third pass
    float length = 0;          // seconds of one pass at speed 1
    float speed = 1;
    bool loop = false;

    bool IsName(std::string_view state) const { return name == state; }
};

/// Plays an animator controller on the object and its bones: parameters that game code sets, states
/// that cross-fade along the controller's transitions, root motion, and clip events that call actions
/// of the object's components. Advances each frame in the animation step, on game time.
class Animator : public Component {
public:
    static void Describe(Type<Animator>& type);

    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    /// A trigger stays set until a transition uses it, or until it asks for the state its layer is
    /// already in or moving to, which uses it up as well.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name);
    float GetFloat(std::string_view name);
    int GetInteger(std::string_view name);

    /// Multiplies the time of every state. Negative values count as 0.
    float speed() const { return speed_; }
    /// A speed that is not a finite number is refused: it would leave every clip's time undefined.
    void SetSpeed(float speed) {
        if (std::isfinite(speed)) speed_ = speed;
    }
    /// Whether clips with root motion move and turn the object.
    bool applyRootMotion() const { return applyRootMotion_; }
    void SetApplyRootMotion(bool apply) { applyRootMotion_ = apply; }

    /// Jumps to `state` at once; `layer` -1 takes the first layer that has such a state.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    /// Fades into `state` over `duration` seconds.
    void CrossFade(std::string_view state, float duration, int layer = -1, float normalizedTime = 0);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
    bool IsInTransition(int layer);
    int layerCount();

    /// The controller, loaded on first need; nullptr when the field names none.
    const AnimatorController* controller();
    /// Advances by `deltaTime` seconds times `speed`, poses the bones, applies root motion and
    /// sends the events passed. The animation step calls it; previews may call it themselves.
    void Update(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Play_ {
        int state = -1;
        double time = 0;  // normalised, unbounded
        bool fresh = true;
    };
    struct LayerRun {
        Play_ current;
        Play_ previous;  // fading out while `fading`
        bool fading = false;
        bool previousFrozen = false;  // the fade started mid-fade: `frozen` holds the pose it left
        float fadeElapsed = 0;
        float fadeDuration = 0;
        double lastTime = 0;  // the current state's time before this frame moved it on
        std::vector<glm::vec4> frozen;
        std::vector<glm::vec4> result;
        std::vector<bool> inMask;
    };
    struct PendingEvent {
        const AnimationEvent* event;
        const AnimationClip* clip;
    };

    bool Ready();
    void Bind();
    int Parameter(std::string_view name, ParameterType type);
    void ResetStates();
    float StateLength(const AnimatorController::State& state) const;
    void Advance(int layer, Play_& play, float delta, float weight, bool collect);
    void StartTransition(int layer, int state, float duration, float offset);
    void EvaluateTransitions(int layer);
    bool ConditionsHold(const AnimatorController::Transition& transition) const;
    void SampleState(int layer, const Play_& play, std::vector<glm::vec4>& pose);
    void ReportOnce(const std::string& problem);
    void AddRoot(const AnimationClip& clip, double t0, double t1, float weight);

    Ref<AnimatorController> controllerField_;
    Ref<Skeleton> skeletonField_;  // its bones go back to rest whenever no clip moves them
    float speed_ = 1;
    bool applyRootMotion_ = false;

    const AnimatorController* controller_ = nullptr;
    const Skeleton* skeleton_ = nullptr;
    std::vector<float> values_;  // per parameter
    std::vector<LayerRun> layers_;
    std::vector<ChannelBinding> bindings_;  // the controller's channels, then the skeleton's bones
    std::vector<ChannelKind> kinds_;
    std::vector<glm::vec4> rest_;
    bool restTaken_ = false;
    bool bound_ = false;
    bool controllerFailed_ = false;  // reported once, not tried again every frame
    std::vector<glm::vec4> pose_, scratchA_, scratchB_, scratchC_;
    std::vector<PendingEvent> pending_;
    RootDelta root_;
    std::vector<std::string> reported_;  // faults already reported, to say each once
};

}  // namespace tf
