/*
 * Supplies the level that player tests run in. `SetUp` only writes the small assets that the level
 * refers to by path; nothing is in the scene until a test calls `BuildLevel`, which can add
 * components to the agent, and `SpawnInLevel` works only after that. Tests then usually step the
 * scene before asking `GameConnector` for the player's parts.
 */
#pragma once

#include "engine/content/content.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "support/game_fixture.h"

#include <string>

namespace tf::testing {

/// The game fixture with a floor, a bare agent (body, stats, perks, statuses, tint) and the hub,
/// built from YAML as a level would hold them.
class PlayerTest : public GameTest {
protected:
    // The stick and speed variables are shared assets: `PlayerControls2` and `Character` name the
    // same two files, which is how input reaches the agent without a direct link. The pack's scene
    // path has to match the name "level" that `BuildLevel` loads.
    void SetUp() override {
        GameTest::SetUp();
        WriteContent("variables/stick.yaml", "type: Vector2Variable\n");
        WriteContent("variables/speed.yaml", "type: FloatVariable\n");
        WriteContent("materials/tint.yaml", "type: Material\nshader: unlit\n");
        WriteContent("flow/pack.yaml", "type: LevelPack\nlevelsQueue: [{scene: {scenePath: level}}]\n");
        WriteContent("flow/flow.yaml", "type: LevelsFlow\ntutorLocationPack: {levels: [flow/pack]}\n");
    }

    /// Builds one object from YAML at the roots of the level that `BuildLevel` loaded, and wakes it.
    SceneObject& SpawnInLevel(std::string_view yaml) {
        // The search result is dereferenced unchecked, and "Rig" is a root of the built level, so
        // renaming it there breaks this call. `Dedent` lets callers indent the YAML along with
        // their code.
        return Content::Get().Spawn(Dedent(yaml), Search::Find("Rig")->scene());
    }

    /// Builds the level: `agentExtra` holds further entries of the agent's component list, one a line.
    void BuildLevel(const std::string& agentExtra = "") {
        // Indentation decides where the extra entries land in the YAML. The first line gets 6
        // spaces on top of the 12 already there, and each later line gets 18, so all of them line
        // up with the agent's other components.
        std::string extra;
        std::size_t start = 0;
        while (start < agentExtra.size()) {
            std::size_t end = agentExtra.find('\n', start);
            // The last line may lack a newline; `start` then ends up past the size and the loop
            // stops.
            if (end == std::string::npos) end = agentExtra.size();
            // The text before stands indented by 12 already.
            extra += std::string(extra.empty() ? 6 : 18, ' ') + agentExtra.substr(start, end - start) + "\n";
            start = end + 1;
        }
        // The floor's top lies at y = -0.5 + 0.5 = 0 and the capsule's bottom at 0.9 - 0.9 = 0 in
        // the agent's own space, so the agent starts 0.01 above the floor instead of inside it.
        // Derived tests count on `healthMax: 10` and on the colour lists, so changing these shifts
        // their expected numbers.
        LoadSceneYaml("level", R"(
            objects:
              - name: Floor
                components:
                  - {type: BoxCollider, size: [40, 1, 40], center: [0, -0.5, 0]}
              - name: Timers
                components: [{type: SingletonTimer}]
              - name: LevelFlow
                components:
                  - {type: LevelManager, levelsFlow: flow/flow}
                  - {type: LevelStart}
                  - {type: LevelEnd}
              - name: Agent
                position: [0, 0.01, 0]
                components:
                  - {type: Rigidbody, constraints: FreezeRotation}
                  - {type: CapsuleCollider, radius: 0.35, height: 1.8, center: [0, 0.9, 0]}
                  - type: Character
                    inputMovement: {variable: variables/stick}
                    speedK: {variable: variables/speed}
                  - {type: PlayerStatsHandler, healthMax: 10, healthBarShowTime: 2}
                  - {type: PlayerPerksHandler, disableRenderers: [.]}
                  - {type: CharacterModifiersModule}
                  - type: PlayerColorChanger
                    healthMaterial: materials/tint
                    healthColors: ["#FFAA0040", "#FF000080", "#FF0000FF"]
                    typeColors: ["#00000000", "#66CCFFFF", "#66FF44FF"]
            )" + extra + R"(
              - name: Rig
                components:
                  - {type: CameraController2, armTransform: Arm}
                  - {type: GameConnector, _playerControls: /Controls}
                children:
                  - name: Arm
                    position: [0, 0, 1.3]
                    rotation: [54.7, 0, 0]
                    children:
                      - name: Camera
                        tag: MainCamera
                        position: [0, 0, -17]
                        components: [{type: Camera}]
              - name: Controls
                components:
                  - type: PlayerControls2
                    stick: variables/stick
                    slowF: {variable: variables/speed}
            )");
    }
};

}  // namespace tf::testing
