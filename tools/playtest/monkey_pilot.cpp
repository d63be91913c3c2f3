#include "monkey_pilot.h"

#include "screen_reading.h"

#include "engine/input/input.h"

namespace tf::playtest {
namespace {

constexpr float kTouchChance = 0.08f;      // a new touch starts on this share of free frames
constexpr float kOnButtonChance = 0.5f;    // the share of touches aimed at a button on show
constexpr float kBackChance = 1.0f / 900;  // about once in fifteen seconds
constexpr int kLongestHold = 90;           // frames
constexpr float kDrift = 12;               // pixels a frame at most

}  // namespace

void MonkeyPilot::Act(Application&, Input& input, int) {
    if (backHeld_) {
        input.FeedKey(Key::Back, false);
        backHeld_ = false;
    } else if (random_.Value() < kBackChance) {
        input.FeedKey(Key::Back, true);
        backHeld_ = true;
    }

    const glm::vec2 screen = input.screenSize();
    if (holdLeft_ > 0) {
        position_ = glm::clamp(position_ + drift_, glm::vec2(0), screen - 1.0f);
        if (--holdLeft_ == 0)
            input.FeedTouch(0, position_, TouchPhase::Ended);
        else
            input.FeedTouch(0, position_, TouchPhase::Moved);
        return;
    }
    if (random_.Value() >= kTouchChance) return;
    const std::vector<ShownButton> buttons = ShownButtons();
    if (!buttons.empty() && random_.Value() < kOnButtonChance)
        position_ = buttons[static_cast<std::size_t>(random_.Range(0, static_cast<int>(buttons.size())))].screenPoint;
    else
        position_ = {random_.Range(0.0f, screen.x - 1), random_.Range(0.0f, screen.y - 1)};
    holdLeft_ = random_.Range(1, kLongestHold + 1);
    drift_ = random_.Value() < 0.5f ? glm::vec2(0) : random_.InsideUnitCircle() * kDrift;
    input.FeedTouch(0, position_, TouchPhase::Began);
}

}  // namespace tf::playtest
