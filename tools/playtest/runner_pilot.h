#pragma once

#include "pilot.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace tf::playtest {

/// Plays to win: on a screen it presses the button that goes on, in play it drags the stick along
/// the navigation path to the exit. The careful one first takes every key lying about, never steps
/// into a guard's cone, takes what offers give and continues after a death; the reckless one runs
/// straight at the exit and starts again when it dies.
class RunnerPilot : public Pilot {
public:
    enum class Care { Careful, Reckless };

    explicit RunnerPilot(Care care) : care_(care) {}

    void Act(Application& application, Input& input, int frame) override;

private:
    /// Where the agent should go now, or nothing when it should stand still.
    std::optional<glm::vec3> Goal(glm::vec3 agent) const;
    /// The ground direction to walk in from `agent` toward `goal`, along the navigation path.
    std::optional<glm::vec3> PathDirection(glm::vec3 agent, glm::vec3 goal);
    /// True when walking from `agent` a little way along `direction` stays out of every cone.
    bool SafeStep(glm::vec3 agent, glm::vec3 direction) const;
    void Steer(Input& input, std::optional<glm::vec3> worldDirection, glm::vec3 agent);
    void Release(Input& input);
    /// Presses the button that goes on, if any is shown; true when it pressed one.
    bool PressForward(Input& input);

    Care care_;
    bool holding_ = false;      // finger 0 is on the stick
    glm::vec2 stickCentre_{0};  // where the finger went down
    int tapFramesLeft_ = 0;     // a tap lifts after this many frames
    glm::vec2 tapPoint_{0};
    int nextTapFrame_ = 0;  // screens are given time to settle between taps
    int waitedFrames_ = 0;  // frames spent waiting for a cone to pass
    std::vector<glm::vec3> corners_;
    int pathFrame_ = -1000;
    int frame_ = 0;
};

}  // namespace tf::playtest
