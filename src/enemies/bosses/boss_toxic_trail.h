#pragma once

#include "engine/scene/component.h"

#include <glm/glm.hpp>

namespace tf {

class SceneObject;
class ToxicShootModFSM;
template <class T>
class Type;

/// The poison trail of the spraying boss: while it is on, a poison puddle is left at every step of
/// `spawnStep` along the boss's way, all sharing the poison of the boss's spray.
class BossToxicTrail : public Component {
public:
    static void Describe(Type<BossToxicTrail>& type);

    bool Spawn() const { return spawn; }
    void SetSpawn(bool on) { spawn = on; }

    Ref<SceneObject> toxicSpotTemplate;   // a poison zone
    float spawnStep = 1;                  // units between two puddles
    Ref<ToxicShootModFSM> toxicShootMod;  // whose poison the puddles carry

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    glm::vec3 lastSpawnPoint{0};
    glm::vec3 velocity{0};
    glm::vec3 lastPosition{0};
    bool spawn = false;
};

/// Gives the boss the body of the current pack's target.
class BossAppearenceChanger : public Component {
public:
    static void Describe(Type<BossAppearenceChanger>& type);

    Ref<class SkinnedMeshRenderer> bossRenderer;

protected:
    void OnStart() override;
};

}  // namespace tf
