#pragma once

#include "framework/extensions/scene_reference.h"
#include "framework/timers/singleton_mono.h"
#include "framework/variables/variable_reference.h"

#include <array>
#include <string>
#include <vector>

namespace tf {

template <class T>
class Type;
class LevelsFlow;
class LevelPack;
class LocationSettings;

/// Where the player is in the game: the pack (contract) and the level inside it, kept in memory
/// and in two saved keys, and what that position means (its pack, location, rewards and damage).
class LevelManager : public SingletonMono<LevelManager> {
public:
    static void Describe(Type<LevelManager>& type);

    static constexpr const char* CURRENT_LEVEL = "G_Current_Level";
    static constexpr const char* CURRENT_PACK = "G_Current_Pack";
    /// The contracts' targets, one per pack, repeating after the last.
    static const std::array<const char*, 14> bosses;

    void LoadSavedData();
    void SaveData();
    /// Saves level 0 of the current pack; memory keeps the position.
    void SaveResettedData();
    void IncrementCurrentLevel();
    void SaveIncrementedLevel();
    bool IsLastLevel() const;
    int GetLastLevel() const;
    bool IsShop() const;
    int CurrentShopNumber() const;
    /// The global level number from 0 over all packs played before.
    int GetLevelN() const;
    LevelPack& GetPack() const;
    LevelPack& GetPack(int packNumber) const;
    LevelPack& GetNextPack() const;
    LocationSettings* GetLocation() const;
    LocationSettings* GetNextLocation() const;
    int GetPackNumber() const;
    void GetAllPacksForCurrentLocation(std::vector<LevelPack*>& lvlPacks, int& currentIndex) const;
    int GetContractReward(int contractNumber) const;
    float GetEnemyDamage() const;
    static std::string GetBossName(int pack);

    void LoadLevel();
    void LoadNextLevel();
    /// Back to level 0 of the pack with the run inventory cleared.
    void ReloadPack();
    void Revive();
    void SkipLevel();
    std::string GetLevelLabelText() const;

    void DebugNextLevel();
    void DebugPreviousLevel();
    void DebugNextContract();
    void DebugInputContract(int input);

    /// Loads the saved position's scene through `flow`; used before any level scene exists.
    static void GameStart(LevelsFlow& flow);
    /// The saved position moved to the nearest one that `flow` holds.
    static void ClampPosition(const LevelsFlow& flow, int& pack, int& level);

    bool IsTutorial() const { return isTutorial; }

    Ref<LevelsFlow> levelsFlow;
    IntegerReference levelN;       // not read
    SceneReference mainmenuScene;  // not read
    int currentLevel = 0;
    int currentPack = 0;
    bool isTutorial = false;

protected:
    void OnCreate() override;

private:
    LevelsFlow& flow() const;
};

}  // namespace tf
