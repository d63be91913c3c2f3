#pragma once

#include "engine/input/input.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs_files.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/scene/transform.h"
#include "flow/levels/level_start.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"
#include "support/game_fixture.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tf::testing {

/// A level on the rig whose floor is `plan` in tiles, followed by `objects` (more scene objects) and
/// `rest` (further top-level keys, such as `override:`). Each text is dedented on its own.
inline std::string RoadLevel(std::string_view plan, std::string_view objects = "", std::string_view rest = "") {
    std::string level =
        "extends: scenes/rig\n"
        "objects:\n"
        "  - name: Plan\n"
        "    components:\n"
        "      - type: FloorPlan\n"
        "        floors: [{key: \".\", pattern: Tiles, color: \"#E9E2D3\"}]\n"
        "        plan: |2\n";
    const auto append = [&level](std::string_view text, std::string_view indent) {
        const std::string dedented = AppTest::Dedent(text);
        std::size_t start = 0;
        while (start < dedented.size()) {
            std::size_t end = dedented.find('\n', start);
            if (end == std::string::npos) end = dedented.size();
            if (end > start) level.append(indent).append(dedented, start, end - start);
            level += '\n';
            start = end + 1;
        }
    };
    append(plan, "          ");
    append(objects, "  ");
    append(rest, "");
    return level;
}

/// A plain room of `columns` by `rows` characters, walls all round and floor within.
inline std::string Room(int columns, int rows) {
    const std::string wall(static_cast<std::size_t>(columns), '#');
    std::string inside(static_cast<std::size_t>(columns), '.');
    inside.front() = inside.back() = '#';
    std::string room = wall + '\n';
    for (int row = 2; row < rows; ++row) room += inside + '\n';
    return room + wall + '\n';
}

/// The `rest` of a level that starts the rig's agent at (x, 0, z).
inline std::string AgentStart(float x, float z) {
    std::ostringstream rest;
    rest << "override:\n  \"Agent\": {position: [" << x << ", 0, " << z << "]}\n";
    return rest.str();
}

/// A guard standing still near the agent's start, and a marksman whose rounds pass where it stands,
/// so that the marksman finds the body of the first once it has been struck.
inline const std::string kCorpseFinderCast = R"(
- template: templates/enemies/guard
  name: Victim
  position: [0, 0, 5]
  components:
    - {type: PatrolModFSM, lookTime: 100000}
- name: Rounds
  children:
    - {name: P1, position: [-5, 0, 18]}
    - {name: P2, position: [5, 0, 18]}
    - {name: P3, position: [5, 0, 9]}
    - {name: P4, position: [-5, 0, 9]}
- template: templates/enemies/guns/marksman
  name: Finder
  position: [-5, 0, 18]
  rotation: 90
  components:
    - {type: PatrolModFSM, patrolMode: Patrol, patrolPointsLocal: /Rounds, wait1: 0.5, wait2: 1}
)";

/// Plays small levels built on the game's own rig, templates and content, headless, by touches
/// alone. The content folder mirrors the game's (by links) and adds the test's level scenes under
/// scenes/roads/, so a level extends `scenes/rig` and places the real guards, keys and doors.
class RoadTest : public GameTest {
protected:
    void SetUp() override {
        const std::filesystem::path game = TF_GAME_CONTENT;
        content_ = data_.path() / "content";
        std::filesystem::create_directories(content_ / "scenes" / "roads");
        for (const auto& entry : std::filesystem::directory_iterator(game)) {
            if (entry.path().filename() == "scenes") continue;
            std::filesystem::create_symlink(entry.path(), content_ / entry.path().filename());
        }
        for (const auto& entry : std::filesystem::directory_iterator(game / "scenes"))
            std::filesystem::create_symlink(entry.path(), content_ / "scenes" / entry.path().filename());
        options_.contentDir = content_;
        options_.dataDir = data_.path() / "data";
        std::filesystem::create_directories(options_.dataDir);
        GameTest::SetUp();
        // The first kill of a fresh game opens the fight guide, which stops time until a tap;
        // these levels are not the tutorial, so it counts as seen.
        app().prefs().SetInt("firstEnemyDied", 1);
    }

    /// Writes scenes/roads/NAME.yaml, loads it and runs until play has started.
    void PlayLevel(const std::string& name, std::string_view yaml) {
        std::ofstream(content_ / "scenes" / "roads" / (name + ".yaml"), std::ios::binary) << Dedent(yaml);
        Scenes::Load("roads/" + name);
        Step(2);
        for (int frame = 0; frame < 600 && !(LevelStart::instance() && LevelStart::instance()->gameStarted); ++frame)
            Step();
        if (!LevelStart::instance() || !LevelStart::instance()->gameStarted)
            throw std::runtime_error("play did not start on " + name);
        Step(5);
    }

    /// Restarts the game from nothing on the same content and data folders.
    void RestartGame() {
        AppOptions options;
        options.contentDir = content_;
        options.dataDir = data_.path() / "data";
        Restart(options);
    }

    Character& Agent() {
        Character* agent = GameConnector::Player();
        if (!agent) throw std::runtime_error("no agent");
        return *agent;
    }
    glm::vec3 AgentAt() { return Agent().transform().position(); }

    static SceneObject& Find(const char* name) {
        SceneObject* found = Search::Find(name);
        if (!found) throw std::runtime_error(std::string("nothing named ") + name);
        return *found;
    }

    // The finger. The camera looks along +z, so pushing up the screen runs toward +z and right
    // toward +x; a drag of a fifth of the screen's width is full speed.
    static constexpr float kFullDrag = 0.2f;
    glm::vec2 Centre() const { return glm::vec2(app_screen()) * 0.5f; }

    /// Puts the finger down in the middle of the screen.
    void TouchDown() {
        fingerDown_ = true;
        app().input().FeedTouch(0, Centre(), TouchPhase::Began);
        Step();
    }
    /// Holds the finger dragged toward `direction` (x right, y up the screen) for one frame.
    void Hold(glm::vec2 direction, float share = 1) {
        if (!fingerDown_) TouchDown();
        const float length = glm::length(direction);
        const glm::vec2 offset = length > 0 ? direction / length * kFullDrag * share : glm::vec2(0);
        app().input().FeedTouch(0, Centre() + offset * static_cast<float>(app_screen().x), TouchPhase::Moved);
        Step();
    }
    /// Drags toward `direction` for `seconds`, then lifts the finger.
    void Drag(glm::vec2 direction, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5f); ++frame) Hold(direction);
        Lift();
    }
    void Lift() {
        if (!fingerDown_) return;
        fingerDown_ = false;
        app().input().FeedTouch(0, Centre(), TouchPhase::Ended);
        Step();
    }
    /// Steers the agent toward `target` on the floor, re-aiming the drag each frame, until it is
    /// within `within` or `seconds` have passed; true when it got there. The finger stays down.
    bool RunTo(glm::vec3 target, float seconds, float within = 0.3f) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            const glm::vec3 to = target - AgentAt();
            if (glm::length(glm::vec2(to.x, to.z)) < within) return true;
            Hold(glm::vec2(to.x, to.z));
        }
        const glm::vec3 to = target - AgentAt();
        return glm::length(glm::vec2(to.x, to.z)) < within;
    }

    int Balance() { return app().prefs().GetInt("G_Money", 0); }

private:
    glm::ivec2 app_screen() const { return const_cast<RoadTest*>(this)->app().input().screenSize(); }

    test::TempFolder data_;
    std::filesystem::path content_;
    bool fingerDown_ = false;
};

}  // namespace tf::testing
