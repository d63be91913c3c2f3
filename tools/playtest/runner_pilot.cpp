#include "runner_pilot.h"

#include "screen_reading.h"

#include "enemies/damage/damageable2.h"
#include "enemies/fsm/enemy_collection.h"
#include "enemies/fsm/enemy_fsm.h"
#include "enemies/perception/field_of_view.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/ui/selectable.h"
#include "flow/levels/elevators.h"
#include "flow/levels/floor_plan.h"
#include "flow/world/key_on_character.h"
#include "flow/world/key_pickup.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

namespace tf::playtest {
namespace {

constexpr glm::vec2 kStickCentre{0.5f, 0.3f};  // share of the screen where the finger goes down
constexpr float kStickReach = 0.09f;           // share of the screen's width the finger moves
constexpr int kTapFrames = 3;
constexpr int kFramesBetweenTaps = 40;
constexpr int kPathFrames = 15;          // the path is planned again this often
constexpr float kCornerReached = 0.35f;  // units
constexpr float kConeMargin = 0.8f;      // units beyond a cone's reach still counted as seen
constexpr float kConeAngleMargin = 12;   // degrees beyond a cone's half angle
constexpr float kEyeHeight = 0.5f;       // above the floor, where a wall's shadow on the cone is tested
constexpr int kLongestWait = 60 * 8;     // frames; then it goes anyway
constexpr float kBehindGuard = 0.7f;     // units behind a guard's back where the careful player strikes
constexpr int kDashFrames = 90;          // frames of going anyway after the longest wait
constexpr int kSurveyFrames = 120;       // the floor is surveyed again this often (doors open)
constexpr std::size_t kRouteLead = 2;    // the agent heads for this point of its way

// Buttons are chosen by the words in their names, best first; the last list is never pressed.
constexpr std::array<std::string_view, 13> kCarefulWords{"continue", "revive", "take",  "claim", "get", "buy",  "next",
                                                         "play",     "go",     "start", "ok",    "yes", "close"};
constexpr std::array<std::string_view, 10> kRecklessWords{"next",  "play", "go",  "start", "restart",
                                                          "retry", "ok",   "yes", "close", "continue"};
constexpr std::array<std::string_view, 9> kNeverWords{"quit",    "exit",      "settings", "outfit", "rate",
                                                      "privacy", "agreement", "more",     "sound"};

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

glm::vec3 Flat(glm::vec3 v) {
    return {v.x, 0, v.z};
}

bool InCone(const FieldOfView& cone, glm::vec3 point) {
    // A fallen guard's cone goes on turning with its body, but sees nothing.
    const Damageable2* guard = cone.GetInParent<Damageable2>();
    if (guard && guard->Died()) return false;
    const glm::vec3 apex = cone.transform().position();
    const glm::vec3 offset = Flat(point - apex);
    const float distance = glm::length(offset);
    if (distance > cone.viewRadius + kConeMargin) return false;
    if (distance < 0.01f) return true;
    const glm::vec3 forward = glm::normalize(Flat(cone.transform().forward()));
    const float angle = glm::degrees(std::acos(glm::clamp(glm::dot(forward, offset / distance), -1.0f, 1.0f)));
    if (angle >= cone.viewAngle / 2 + kConeAngleMargin) return false;
    // Cones stop at walls, a little above the floor, where the guard's eyes look along it.
    const glm::vec3 eye{apex.x, point.y + kEyeHeight, apex.z};
    return !Physics::Raycast(eye, offset, distance, cone.obstacleMask);
}

}  // namespace

void RunnerPilot::Act(Application&, Input& input, int frame) {
    frame_ = frame;
    if (tapFramesLeft_ > 0) {
        if (--tapFramesLeft_ == 0) input.FeedTouch(0, tapPoint_, TouchPhase::Ended);
        return;
    }
    Character* agent = SingletonMono<GameConnector>::instance() ? GameConnector::Player() : nullptr;
    // Stopped time (a guide waiting for its tap, a dialog) is a screen to press, not play.
    const bool playing =
        agent && agent->enabled() && agent->object().activeInHierarchy() && Camera::main() && Time::timeScale() > 0;
    if (playing) {
        const glm::vec3 position = agent->transform().position();
        std::optional<glm::vec3> direction;
        if (care_ == Care::Careful) {
            direction = CarefulDirection(position);
        } else if (const std::optional<glm::vec3> goal = Goal(position)) {
            direction = PathDirection(position, *goal);
        }
        Steer(input, direction, position);
        return;
    }
    Release(input);
    plan_ = Ref<FloorPlan>();
    if (frame >= nextTapFrame_ && PressForward(input)) nextTapFrame_ = frame + kFramesBetweenTaps;
}

std::optional<glm::vec3> RunnerPilot::Goal(glm::vec3 agent) const {
    if (care_ == Care::Careful) {
        if (const std::optional<glm::vec3> key = NearestKey(agent)) return key;
    }
    if (const Ref<ElevatorEnd> exit = ElevatorEnd::instance()) return exit->transform().position();
    return std::nullopt;
}

std::optional<glm::vec3> RunnerPilot::NearestKey(glm::vec3 agent) {
    KeyOnCharacter* carrier = GameConnector::PlayerKeyOnChar();
    if (!carrier || carrier->hasKey) return std::nullopt;
    std::optional<glm::vec3> nearest;
    for (KeyPickup* key : Search::FindObjectsOfType<KeyPickup>()) {
        const glm::vec3 at = key->transform().position();
        if (!nearest || glm::distance(agent, at) < glm::distance(agent, *nearest)) nearest = at;
    }
    return nearest;
}

std::optional<glm::vec3> RunnerPilot::CarefulDirection(glm::vec3 agent) {
    FloorPlan* plan = Search::FindObjectOfType<FloorPlan>();
    if (!plan) return std::nullopt;
    if (plan_.get() != plan || frame_ - surveyFrame_ >= kSurveyFrames) {
        plan_ = Ref<FloorPlan>(*plan);
        surveyFrame_ = frame_;
        planner_.Survey(*plan);
    }
    const std::vector<FieldOfView*> cones = Search::FindObjectsOfType<FieldOfView>();
    const auto seen = [&cones](glm::vec3 point) {
        return std::any_of(cones.begin(), cones.end(),
                           [point](const FieldOfView* cone) { return InCone(*cone, point); });
    };

    // What to do, best first: the key, each guard from behind, the exit; the first with a way out
    // of every cone is taken.
    std::vector<Aim> aims;
    if (const std::optional<glm::vec3> key = NearestKey(agent)) aims.push_back({*key, std::nullopt});
    std::vector<Aim> guards;
    for (EnemyFSM* enemy : EnemyCollection::AllEnemies()) {
        const Damageable2* body = enemy->object().Get<Damageable2>();
        if (!enemy->object().activeInHierarchy() || (body && body->Died())) continue;
        const glm::vec3 at = enemy->transform().position();
        guards.push_back({at - glm::normalize(Flat(enemy->transform().forward())) * kBehindGuard, at});
    }
    std::sort(guards.begin(), guards.end(), [agent](const Aim& a, const Aim& b) {
        return glm::distance(agent, a.point) < glm::distance(agent, b.point);
    });
    aims.insert(aims.end(), guards.begin(), guards.end());
    if (const Ref<ElevatorEnd> exit = ElevatorEnd::instance())
        aims.push_back({exit->transform().position(), std::nullopt});

    if (frame_ < dashUntil_) {
        if (const std::optional<glm::vec3> goal = Goal(agent)) return PathDirection(agent, *goal);
    }
    for (const Aim& aim : aims) {
        const std::optional<std::vector<glm::vec3>> way = planner_.Route(agent, aim.point, seen);
        if (!way) continue;
        waitedFrames_ = 0;
        // At a guard's back, step in for the strike.
        if (way->size() <= 1 && aim.guard) return glm::normalize(Flat(*aim.guard - agent));
        const glm::vec3 next = (*way)[std::min<std::size_t>(way->size() - 1, kRouteLead)];
        const glm::vec3 towards = Flat(next - agent);
        if (glm::length(towards) < 1e-3f) return std::nullopt;
        return glm::normalize(towards);
    }
    // No way keeps out of sight. Once seen, standing still helps nobody; otherwise wait for the
    // cones to turn, and in the end go anyway.
    if (seen(agent) || ++waitedFrames_ >= kLongestWait) {
        if (waitedFrames_ >= kLongestWait) {
            waitedFrames_ = 0;
            dashUntil_ = frame_ + kDashFrames;
        }
        if (const std::optional<glm::vec3> goal = Goal(agent)) return PathDirection(agent, *goal);
    }
    return std::nullopt;
}

std::optional<glm::vec3> RunnerPilot::PathDirection(glm::vec3 agent, glm::vec3 goal) {
    if (frame_ - pathFrame_ >= kPathFrames || corners_.empty()) {
        pathFrame_ = frame_;
        corners_.clear();
        NavMeshPath path;
        if (NavMesh::CalculatePath(agent, goal, NavMesh::AllAreas, path)) corners_ = path.corners;
        if (corners_.empty()) corners_ = {goal};
    }
    while (!corners_.empty() && glm::length(Flat(corners_.front() - agent)) < kCornerReached)
        corners_.erase(corners_.begin());
    if (corners_.empty()) return std::nullopt;
    const glm::vec3 towards = Flat(corners_.front() - agent);
    if (glm::length(towards) < 1e-3f) return std::nullopt;
    return glm::normalize(towards);
}

void RunnerPilot::Steer(Input& input, std::optional<glm::vec3> worldDirection, glm::vec3 agent) {
    if (!worldDirection) {
        Release(input);
        return;
    }
    const glm::vec2 screen = input.screenSize();
    if (!holding_) {
        stickCentre_ = screen * kStickCentre;
        input.FeedTouch(0, stickCentre_, TouchPhase::Began);
        holding_ = true;
        return;
    }
    const Camera* camera = Camera::main();
    const glm::vec3 from = camera->WorldToScreenPoint(agent);
    const glm::vec3 to = camera->WorldToScreenPoint(agent + *worldDirection);
    glm::vec2 onScreen = glm::vec2(to) - glm::vec2(from);
    if (glm::length(onScreen) < 1e-3f) return;
    onScreen = glm::normalize(onScreen);
    input.FeedTouch(0, stickCentre_ + onScreen * (kStickReach * screen.x), TouchPhase::Moved);
}

void RunnerPilot::Release(Input& input) {
    if (!holding_) return;
    input.FeedTouch(0, stickCentre_, TouchPhase::Ended);
    holding_ = false;
}

bool RunnerPilot::PressForward(Input& input) {
    const std::vector<ShownButton> buttons = ShownButtons();
    const ShownButton* best = nullptr;
    std::size_t bestRank = SIZE_MAX;
    const auto rankOf = [&](const std::string& name) {
        for (std::string_view never : kNeverWords)
            if (name.find(never) != std::string::npos) return SIZE_MAX;
        if (care_ == Care::Careful) {
            for (std::size_t i = 0; i < kCarefulWords.size(); ++i)
                if (name.find(kCarefulWords[i]) != std::string::npos) return i;
            return kCarefulWords.size();
        }
        for (std::size_t i = 0; i < kRecklessWords.size(); ++i)
            if (name.find(kRecklessWords[i]) != std::string::npos) return i;
        return kRecklessWords.size();
    };
    for (const ShownButton& shown : buttons) {
        // Only the topmost canvas with buttons takes a press: what lies under a popup waits.
        if (best && shown.canvasOrder < best->canvasOrder) break;
        const std::size_t rank = rankOf(Lower(shown.button->object().name()));
        if (rank < bestRank) {
            best = &shown;
            bestRank = rank;
        }
    }
    if (!best) return false;
    tapPoint_ = best->screenPoint;
    tapFramesLeft_ = kTapFrames;
    input.FeedTouch(0, tapPoint_, TouchPhase::Began);
    return true;
}

}  // namespace tf::playtest
