#pragma once

#include "pilot.h"

namespace tf::playtest {

/// Touches at random: taps and drags anywhere, half of them on a button on show, and now and then
/// the back key. It looks for crashes, not for a way through.
class MonkeyPilot : public Pilot {
public:
    explicit MonkeyPilot(std::uint64_t seed) : random_(seed) {}

    void Act(Application& application, Input& input, int frame) override;

private:
    Random random_;
    int holdLeft_ = 0;  // frames until the finger lifts
    glm::vec2 position_{0};
    glm::vec2 drift_{0};
    bool backHeld_ = false;
};

}  // namespace tf::playtest
