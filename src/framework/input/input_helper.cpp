/*
 * Combines the engine's touches with one touch made from the left mouse button. GetTouches copies
 * the real touches and, when there are none, moves the stored mouse touch one step through Began,
 * Moved and Ended before adding it to the list. That touch sits in fakeTouch, so its position
 * carries over from call to call, and lastFakeTouch shows it without stepping it.
 */
#include "framework/input/input_helper.h"

#include "engine/application.h"
#include "engine/core/per_run.h"
#include "engine/core/type.h"
#include "framework/dlog.h"

#include <algorithm>

namespace tf {
namespace {

constexpr std::string_view kInputTag = "INPUT (ZK)";
constexpr int kLeftButton = 0;

PerRun<std::optional<Touch>> fakeTouch;

}  // namespace

void InputHelper::Describe(Type<InputHelper>&) {}

const std::optional<Touch>& InputHelper::lastFakeTouch() {
    return *fakeTouch;
}

void InputHelper::LogTouches() {
    const std::vector<Touch>& touches = Application::Get().input().touches();
    const auto began =
        std::count_if(touches.begin(), touches.end(), [](const Touch& t) { return t.phase == TouchPhase::Began; });
    if (began > 0) DLog::Log({DLog::Level::UltraVerbose, nullptr, kInputTag}, "{} taps detected", began);
}

std::vector<Touch> InputHelper::GetTouches() {
    std::vector<Touch> list;
    if (DLog::currentLevel == DLog::Level::UltraVerbose) LogTouches();
    const Input& input = Application::Get().input();
    list.insert(list.end(), input.touches().begin(), input.touches().end());
    std::optional<Touch>& mouse = *fakeTouch;
    if (!mouse) mouse = Touch{};
    // Fingers win: the mouse touch is neither reported nor advanced while any is down.
    if (!list.empty()) return list;

    const glm::vec2 at = input.mousePosition();
    // Press and release are tested before hold, so a frame that reports press and hold together
    // gives Began.
    if (input.GetMouseButtonDown(kLeftButton)) {
        DLog::Log({DLog::Level::UltraVerbose, nullptr, kInputTag}, "Mouse pressed");
        mouse->phase = TouchPhase::Began;
        mouse->deltaPosition = {0, 0};
        mouse->position = at;
    } else if (input.GetMouseButtonUp(kLeftButton)) {
        DLog::Log({DLog::Level::UltraVerbose, nullptr, kInputTag}, "Mouse unpressed");
        mouse->phase = TouchPhase::Ended;
        mouse->deltaPosition = at - mouse->position;
        mouse->position = at;
    } else if (input.GetMouseButton(kLeftButton)) {
        mouse->phase = TouchPhase::Moved;
        // The delta must be taken before position is overwritten: from (10, 10) to (13, 14) it is
        // (3, 4).
        mouse->deltaPosition = at - mouse->position;
        mouse->position = at;
    } else {
        mouse.reset();
        return list;
    }
    mouse->fingerId = 0;
    list.push_back(*mouse);
    return list;
}

}  // namespace tf
