/*
 * Turns a linear pack index into a pack, a location and the per-contract numbers. Index lookups go
 * through GetLocationPackIndex, which places the index in the tutorial or in one of the cycled
 * locations; GetPackAndLocation then fetches the pack and, late in the game, swaps the location
 * while keeping the pack. The single-value getters call it and drop what they do not need, and the
 * run search repeats it around an index to find neighbours with the same location. Only
 * GetContractsReward changes the object, because its first call may replace the reward table.
 */
#include "flow/levels/levels_flow.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "flow/debug/debug_ui.h"
#include "flow/levels/level_pack.h"
#include "flow/levels/location_settings.h"
#include "flow/levels/remote_values.h"
#include "framework/dlog.h"

#include <charconv>
#include <stdexcept>

namespace tf {
namespace {

// The location run search gives up beyond this pack index.
constexpr int kPacksSearchLimit = 50000;

}  // namespace

void LocationPack::Describe(Type<LocationPack>& type) {
    type.Field("location", &LocationPack::location);
    type.Field("levels", &LocationPack::levels);
}

LocationSettings* LocationPack::Location() const {
    return location.get();
}

// An index outside the list, negative ones included, throws from at(); the entry itself must refer
// to a pack, as it is dereferenced directly.
LevelPack& LocationPack::GetLevelPack(int n) const {
    return *levels.at(n);
}

void LevelsFlow::Describe(Type<LevelsFlow>& type) {
    type.Field("fixedLocation", &LevelsFlow::fixedLocation);
    type.Field("tutorLocationPack", &LevelsFlow::tutorLocationPack);
    type.Field("cycleLocationPacks", &LevelsFlow::cycleLocationPacks);
    type.Field("lateLocationCycle", &LevelsFlow::lateLocationCycle);
    type.Field("contractsRewardProgression", &LevelsFlow::contractsRewardProgression);
    type.Field("contractsDamageProgression", &LevelsFlow::contractsDamageProgression);
}

// Shifts by one because location 0 is the tutorial: index 2 reads cycleLocationPacks[1].
const LocationPack& LevelsFlow::LocationAt(int locationIndex) const {
    return locationIndex == 0 ? tutorLocationPack : cycleLocationPacks.at(locationIndex - 1);
}

int LevelsFlow::GetTotalCycledPacksAmount() const {
    int total = 0;
    for (const LocationPack& location : cycleLocationPacks) total += location.GetLevelPacksAmount();
    return total;
}

// With 3 tutorial packs and cycled locations of 4 and 2 packs, index 8 leaves (8 - 3) % 6 = 5; the
// first location takes off 4, so the result is location 2, slot 1.
void LevelsFlow::GetLocationPackIndex(int i, int& locationIndex, int& locationPackIndex) const {
    const int tutorialPacks = tutorLocationPack.GetLevelPacksAmount();
    if (i < tutorialPacks) {
        locationIndex = 0;
        locationPackIndex = i;
        return;
    }
    const int cycled = GetTotalCycledPacksAmount();
    // Without this check the modulo below would divide by zero.
    if (cycled == 0) throw std::out_of_range("the level flow has no cycled packs after the tutorial");
    int rest = (i - tutorialPacks) % cycled;
    int location = 0;
    // The remainder is smaller than the sum of all pack counts, so the loop stops before it runs
    // off the list; a location with no packs is stepped over.
    while (rest >= cycleLocationPacks[location].GetLevelPacksAmount()) {
        rest -= cycleLocationPacks[location].GetLevelPacksAmount();
        ++location;
    }
    locationIndex = location + 1;
    locationPackIndex = rest;
}

void LevelsFlow::GetPackAndLocation(int i, LevelPack*& pack, int& locationIndex) const {
    int slot = 0;
    GetLocationPackIndex(i, locationIndex, slot);
    pack = &LocationAt(locationIndex).GetLevelPack(slot);
    // Tutorial packs keep their own location and never enter the late rhythm.
    if (locationIndex == 0) return;
    const int tutorialPacks = tutorLocationPack.GetLevelPacksAmount();
    const int cycled = GetTotalCycledPacksAmount();
    // After the first full cycle the packs keep their order, but the location changes on a
    // rhythm of its own.
    if (i - tutorialPacks > cycled) {
        const int locations = static_cast<int>(cycleLocationPacks.size());
        // The pack was already chosen above, so only the location moves. With 3 tutorial packs, 6
        // cycled packs, 2 locations and a rhythm of 5, index 10 gives 1 / 5 = 0 and location 1,
        // while index 14 gives 5 / 5 = 1 and location 2. lateLocationCycle must not be zero, as it
        // divides here.
        locationIndex = ((i - tutorialPacks - cycled) / lateLocationCycle) % locations + 1;
    }
}

void LevelsFlow::GetPackAndLocation(int i, LevelPack*& pack, LocationSettings*& location) const {
    int locationIndex = 0;
    GetPackAndLocation(i, pack, locationIndex);
    location = LocationAt(locationIndex).Location();
}

LevelPack& LevelsFlow::GetPack(int i) const {
    LevelPack* pack = nullptr;
    int locationIndex = 0;
    GetPackAndLocation(i, pack, locationIndex);
    return *pack;
}

LocationSettings* LevelsFlow::GetLocation(int i) const {
    LevelPack* pack = nullptr;
    LocationSettings* location = nullptr;
    GetPackAndLocation(i, pack, location);
    return location;
}

int LevelsFlow::GetLevelsCount(int i) const {
    return GetPack(i).GetLevelsCount();
}

const SceneReference& LevelsFlow::GetLevelScene(int i, int level) const {
    return GetPack(i).GetScene(level);
}

// Walks back from pack i to find where the run starts, then forward from there to collect it. Runs
// are compared by location asset rather than by index, so two neighbouring entries that share one
// asset form a single run.
void LevelsFlow::GetAllPacksForCurrentLocation(int i, std::vector<LevelPack*>& lvlPacks, int& currentIndex) const {
    LocationSettings* own = GetLocation(i);
    currentIndex = 0;
    for (int j = i - 1; j >= 0; --j) {
        LevelPack* pack = nullptr;
        int locationIndex = 0;
        GetPackAndLocation(j, pack, locationIndex);
        // A tutorial pack ends the walk back even if it uses the same location asset.
        if (locationIndex == 0 || LocationAt(locationIndex).Location() != own) break;
        ++currentIndex;
    }
    lvlPacks.clear();
    const int start = i - currentIndex;
    // A run has no end when every cycled location uses the same asset, so the search needs a
    // limit. Starting beyond it returns an empty list, though currentIndex is already set.
    if (start > kPacksSearchLimit) {
        DLog::Error({}, "Packs overflow! Can't find another location");
        return;
    }
    for (int k = start; k <= kPacksSearchLimit; ++k) {
        LevelPack* pack = nullptr;
        LocationSettings* location = nullptr;
        GetPackAndLocation(k, pack, location);
        if (location != own) return;
        lvlPacks.push_back(pack);
    }
    // Reached only when no other location turned up within the limit; lvlPacks then holds the part
    // of the run collected so far.
    DLog::Error({}, "Packs overflow! Can't find another location");
}

int LevelsFlow::GetPackIndexInLocation(int i) const {
    std::vector<LevelPack*> packs;
    int currentIndex = 0;
    GetAllPacksForCurrentLocation(i, packs, currentIndex);
    return currentIndex;
}

LocationSettings* LevelsFlow::GetNextLocationSettings(int i) const {
    LevelPack* pack = nullptr;
    int locationIndex = 0;
    GetPackAndLocation(i, pack, locationIndex);
    const int locations = static_cast<int>(cycleLocationPacks.size());
    // The index counts from 1 but the list from 0, so the unshifted index already names the
    // following location. With 3 locations, index 2 gives the third entry and index 3 wraps to the
    // first; the tutorial's 0 gives the first.
    if (locationIndex + 1 <= locations) return cycleLocationPacks[locationIndex].Location();
    return cycleLocationPacks.at(0).Location();
}

// Accepts "100,200" but refuses "100," for its empty last piece and "100, 200" because from_chars
// does not skip spaces. A number too large for int is refused as well.
bool ParseContractRewards(const std::string& text, std::vector<int>& out) {
    if (text.empty()) return false;
    std::vector<int> parsed;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string_view piece(text.data() + start, (comma == std::string::npos ? text.size() : comma) - start);
        int value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // Comparing the end pointer catches pieces such as "12a", where from_chars succeeds on the
        // leading digits alone.
        if (piece.empty() || error != std::errc{} || end != piece.data() + piece.size()) return false;
        parsed.push_back(value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Assigned only after the whole text has parsed, so a bad piece cannot leave half a list
    // behind.
    out = std::move(parsed);
    return true;
}

int LevelsFlow::GetContractsReward(int packN) {
    if (!rewardInitted) {
        // Set before parsing, so the remote text gets one attempt per object, whether or not it
        // parses.
        rewardInitted = true;
        // A list that does not parse leaves the built-in one in force.
        ParseContractRewards(RemoteContractRewardText(), contractsRewardProgression);
    }
    const int count = static_cast<int>(contractsRewardProgression.size());
    // Contracts past the end repeat the last reward: with 3 entries, pack 7 reads entry 2. An
    // empty table makes the index -1 and at() throws.
    return contractsRewardProgression.at(packN >= count ? count - 1 : packN);
}

float LevelsFlow::GetEnemyDamage(int packN) const {
    // Zero or a negative override means none is set, and the table decides.
    if (*DebugUI::damage > 0) return *DebugUI::damage;
    const int count = static_cast<int>(contractsDamageProgression.size());
    return contractsDamageProgression.at(packN >= count ? count - 1 : packN);
}

}  // namespace tf
