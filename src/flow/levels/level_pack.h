#pragma once

#include "engine/content/asset.h"
#include "engine/core/object.h"
#include "framework/extensions/scene_reference.h"

#include <vector>

namespace tf {

template <class T>
class Type;
class Sprite;
class Mesh;
class Material;

/// What a level is to the flow: a place to play, or an offer room in which play never starts.
enum class LevelType : int { Default = 0, Shop = 1 };

/// One level of a pack: its scene and its kind.
struct LevelInfo {
    static void Describe(Type<LevelInfo>& type);

    SceneReference scene;
    LevelType levelType = LevelType::Default;
};

/// One contract: its level scenes in play order and the pictures and look of its boss.
class LevelPack : public Asset {
public:
    static void Describe(Type<LevelPack>& type);

    const SceneReference& GetScene(int i) const { return levelsQueue.at(i).scene; }
    const LevelInfo& GetLevelInfo(int i) const { return levelsQueue.at(i); }
    int GetLevelsCount() const { return static_cast<int>(levelsQueue.size()); }
    Ref<Sprite> GetBossAvatar() const { return bossAvatar; }
    Ref<Sprite> GetBossFullSizeAvatar() const { return bossFullSizeAvatar; }
    Ref<Mesh> GetBossMesh() const { return bossMesh; }
    Ref<Material> GetBossMaterial() const { return bossMaterial; }

    Ref<Sprite> bossAvatar;          // portrait on the contract screens and the boss health bar
    Ref<Sprite> bossFullSizeAvatar;  // the large picture on the contract-completed cards
    Ref<Mesh> bossMesh;
    Ref<Material> bossMaterial;
    std::vector<LevelInfo> levelsQueue;
};

}  // namespace tf
