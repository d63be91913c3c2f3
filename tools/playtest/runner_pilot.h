#pragma once

#include "pilot.h"
#include "route_planner.h"

#include "engine/core/object.h"
#include "flow/levels/floor_plan.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace tf::playtest {

/// Plays to win: on a screen it presses the button that goes on, in play it drags the stick along
/// the navigation path to the exit. The careful one first takes every key lying about, then comes up
/// behind each guard it can reach to strike it, never steps into a guard's cone, takes what offers give and continues
/// after a death; the reckless one runs straight at the exit and starts again when it dies.
class RunnerPilot : public Pilot {
public:
    enum class Care { Careful, Reckless };

    explicit RunnerPilot(Care care) : care_(care) {}

    void Act(Application& application, Input& input, int frame) override;

private:
    /// Where the agent should go by the navigation path: the key, then the exit.
    std::optional<glm::vec3> Goal(glm::vec3 agent) const;
    /// The ground direction to walk in from `agent` toward `goal`, along the navigation path.
    std::optional<glm::vec3> PathDirection(glm::vec3 agent, glm::vec3 goal);
    /// The careful player's way: to the key, behind each guard, then to the exit, by a route out of
    /// every cone; it waits while there is none.
    std::optional<glm::vec3> CarefulDirection(glm::vec3 agent);
    static std::optional<glm::vec3> NearestKey(glm::vec3 agent);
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
    struct Aim {
        glm::vec3 point;                 // where to go
        std::optional<glm::vec3> guard;  // the guard to strike there
    };
    RoutePlanner planner_;
    Ref<FloorPlan> plan_;  // the floor surveyed
    int surveyFrame_ = -1000;
    int dashUntil_ = -1;
    int pathFrame_ = -1000;
    int frame_ = 0;
};

}  // namespace tf::playtest
