#pragma once

#include "engine/content/asset.h"
#include "engine/core/object.h"

#include <string>
#include <vector>

namespace tf {

template <class T>
class Type;
class LevelPack;
class LocationSettings;
struct SceneReference;

/// One location and the packs played in it, in order.
struct LocationPack {
    static void Describe(Type<LocationPack>& type);

    LocationSettings* Location() const;
    LevelPack& GetLevelPack(int n) const;
    int GetLevelPacksAmount() const { return static_cast<int>(levels.size()); }

    Ref<LocationSettings> location;
    std::vector<Ref<LevelPack>> levels;
};

/// The order of the whole game: the tutorial location's packs first, then the cycled locations'
/// packs over and over, with the per-contract reward and enemy damage tables. A pack is named by
/// its linear index, counted from 0 over the whole game.
class LevelsFlow : public Asset {
public:
    static void Describe(Type<LevelsFlow>& type);

    /// Location 0 is the tutorial location, cycled ones count from 1.
    void GetLocationPackIndex(int i, int& locationIndex, int& locationPackIndex) const;
    /// The pack and its location index, with the later cycles' location rhythm applied.
    void GetPackAndLocation(int i, LevelPack*& pack, int& locationIndex) const;
    void GetPackAndLocation(int i, LevelPack*& pack, LocationSettings*& location) const;

    LevelPack& GetPack(int i) const;
    LocationSettings* GetLocation(int i) const;
    int GetLevelsCount(int i) const;
    const SceneReference& GetLevelScene(int i, int level) const;
    int GetTotalCycledPacksAmount() const;

    /// The run of consecutive packs that share pack i's location, and where pack i sits in it.
    void GetAllPacksForCurrentLocation(int i, std::vector<LevelPack*>& lvlPacks, int& currentIndex) const;
    int GetPackIndexInLocation(int i) const;
    LocationSettings* GetNextLocationSettings(int i) const;

    /// Money for completing contract `packN`; the remote list, when given, replaces the built-in
    /// one on the first call of the run.
    int GetContractsReward(int packN);
    /// Damage factor of enemy shots and traps in pack `packN` (the debug override when set).
    float GetEnemyDamage(int packN) const;

    Ref<LocationSettings> fixedLocation;  // not read
    LocationPack tutorLocationPack;
    std::vector<LocationPack> cycleLocationPacks;
    int lateLocationCycle = 5;  // packs that share one location after the first full cycle
    std::vector<int> contractsRewardProgression;
    std::vector<float> contractsDamageProgression;
    bool rewardInitted = false;
    bool difficultyInitted = false;

private:
    const LocationPack& LocationAt(int locationIndex) const;
};

/// The remote contract rewards as a list of whole numbers: false, leaving `out` alone, when the
/// text is empty or any piece is not a whole number.
bool ParseContractRewards(const std::string& text, std::vector<int>& out);

}  // namespace tf
