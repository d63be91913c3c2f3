/*
 * Holds the player's position as a pack and a level index, both from 0, and asks the LevelsFlow
 * asset what that position means. The position is read from the prefs and clamped on creation,
 * moved in memory, written back by SaveData and turned into a scene by LoadLevel.
 * SaveIncrementedLevel and SaveResettedData can leave the saved position different from the one in
 * memory, so a later LoadSavedData may change where the player stands.
 */
#include "flow/levels/level_manager.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/scene.h"
#include "flow/levels/level_pack.h"
#include "flow/levels/levels_flow.h"
#include "flow/levels/location_settings.h"
#include "flow/levels/run_state.h"
#include "sdk/channel/channel_sdk.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace tf {
namespace {

PrefStore& Prefs() {
    return Application::Get().prefs();
}

}  // namespace

const std::array<const char*, 14> LevelManager::bosses{
    "塔可·布瑞托", "唐·卡隆",  "特雷弗·布罗维斯", "危险角色",     "切罗格拉",   "嗜睡的菲尔", "科里克·麦克掘金",
    "诺沃林",      "古怪的乔", "马克星",          "温柔的加洛德", "弗拉基米尔", "漂亮的柯林", "佩恩中士",
};

void LevelManager::Describe(Type<LevelManager>& type) {
    type.Field("levelsFlow", &LevelManager::levelsFlow).Required();
    type.Field("levelN", &LevelManager::levelN);
    type.Field("mainmenuScene", &LevelManager::mainmenuScene);
    type.Action("DebugNextLevel", &LevelManager::DebugNextLevel);
    type.Action("DebugPreviousLevel", &LevelManager::DebugPreviousLevel);
    type.Action("DebugNextContract", &LevelManager::DebugNextContract);
}

// The tutorial flag is taken once from the loaded pack, so the load must come first. Moving to
// pack 1 later does not clear the flag on this instance.
void LevelManager::OnCreate() {
    LoadSavedData();
    isTutorial = currentPack == 0;
}

LevelsFlow& LevelManager::flow() const {
    return *levelsFlow;
}

void LevelManager::ClampPosition(const LevelsFlow& flow, int& pack, int& level) {
    // A saved position the flow does not hold (negative, past a pack's end, or past the tutorial
    // of a flow that cycles nothing) becomes the nearest one that it does.
    pack = std::max(pack, 0);
    // Without cycled packs the tutorial's last pack is the upper bound: with one tutorial pack, a
    // saved pack 3 becomes 0.
    if (flow.GetTotalCycledPacksAmount() == 0) pack = std::min(pack, flow.tutorLocationPack.GetLevelPacksAmount() - 1);
    // Counted only after the pack is settled, because the level's range depends on it.
    const int levels = flow.GetLevelsCount(pack);
    // With 5 levels, a saved level 7 becomes 4. The inner max keeps the upper bound at 0 for an
    // empty pack, since std::clamp needs a low bound no greater than the high one.
    level = std::clamp(level, 0, std::max(levels - 1, 0));
}

void LevelManager::LoadSavedData() {
    currentPack = Prefs().GetInt(CURRENT_PACK, 0);
    currentLevel = Prefs().GetInt(CURRENT_LEVEL, 0);
    ClampPosition(flow(), currentPack, currentLevel);
}

void LevelManager::SaveData() {
    Prefs().SetInt(CURRENT_LEVEL, currentLevel);
    Prefs().SetInt(CURRENT_PACK, currentPack);
}

void LevelManager::SaveResettedData() {
    Prefs().SetInt(CURRENT_LEVEL, 0);
    Prefs().SetInt(CURRENT_PACK, currentPack);
}

// The last-level test must run before the step, while the position still names the level just
// played. In a pack of 5, level 4 clears the run inventory and becomes level 0 of the next pack;
// level 3 just becomes 4.
void LevelManager::IncrementCurrentLevel() {
    if (IsLastLevel()) ClearRunInventory();
    ++currentLevel;
    if (currentLevel > flow().GetLevelsCount(currentPack) - 1) {
        ++currentPack;
        currentLevel = 0;
    }
    SaveData();
}

// Writes the next position to the prefs, then puts the old one back in memory, so that
// IsLastLevel, GetPack and the rest still answer for the level just played. The clearing of the
// run inventory on a last level is not undone.
void LevelManager::SaveIncrementedLevel() {
    const int pack = currentPack, level = currentLevel;
    IncrementCurrentLevel();
    currentPack = pack;
    currentLevel = level;
}

bool LevelManager::IsLastLevel() const {
    return flow().GetLevelsCount(currentPack) == currentLevel + 1;
}

int LevelManager::GetLastLevel() const {
    return flow().GetLevelsCount(currentPack) - 1;
}

bool LevelManager::IsShop() const {
    return GetPack().GetLevelInfo(currentLevel).levelType == LevelType::Shop;
}

// Counts the shops before the current level, so the first shop of a pack is number 0. In a pack of
// Default, Shop, Default, Shop, level 3 gives 1. The second bound keeps a level past the pack's
// end from reading outside the queue.
int LevelManager::CurrentShopNumber() const {
    const LevelPack& pack = GetPack();
    int shops = 0;
    for (int i = 0; i < currentLevel && i < pack.GetLevelsCount(); ++i)
        if (pack.GetLevelInfo(i).levelType == LevelType::Shop) ++shops;
    return shops;
}

// With packs of 3 and 5 levels behind, level 1 of pack 2 is 3 + 5 + 1 = 9. Reports add 1 to count
// from 1.
int LevelManager::GetLevelN() const {
    int before = 0;
    for (int pack = 0; pack < currentPack; ++pack) before += flow().GetLevelsCount(pack);
    return before + currentLevel;
}

LevelPack& LevelManager::GetPack() const {
    return flow().GetPack(currentPack);
}

LevelPack& LevelManager::GetPack(int packNumber) const {
    return flow().GetPack(packNumber);
}

LevelPack& LevelManager::GetNextPack() const {
    return flow().GetPack(currentPack + 1);
}

LocationSettings* LevelManager::GetLocation() const {
    return flow().GetLocation(currentPack);
}

LocationSettings* LevelManager::GetNextLocation() const {
    return flow().GetNextLocationSettings(currentPack);
}

int LevelManager::GetPackNumber() const {
    return flow().GetPackIndexInLocation(currentPack);
}

void LevelManager::GetAllPacksForCurrentLocation(std::vector<LevelPack*>& lvlPacks, int& currentIndex) const {
    flow().GetAllPacksForCurrentLocation(currentPack, lvlPacks, currentIndex);
}

int LevelManager::GetContractReward(int contractNumber) const {
    return flow().GetContractsReward(contractNumber);
}

float LevelManager::GetEnemyDamage() const {
    return flow().GetEnemyDamage(currentPack);
}

// The remainder of a negative number is negative in C++, hence the second step: with 14 names,
// pack 14 gives index 0 and pack -1 gives 13.
std::string LevelManager::GetBossName(int pack) {
    const int count = static_cast<int>(bosses.size());
    return bosses[static_cast<std::size_t>(((pack % count) + count) % count)];
}

// Clamps copies, so a position past the flow's end still opens a scene while memory and prefs keep
// their values.
void LevelManager::LoadLevel() {
    int pack = currentPack, level = currentLevel;
    ClampPosition(flow(), pack, level);
    Scenes::Load(flow().GetLevelScene(pack, level).ScenePath());
}

// After SaveIncrementedLevel memory still holds the old level, so this increment lands on the
// position already saved, not one beyond it. The ad check therefore sees the new level's number,
// counted from 1.
void LevelManager::LoadNextLevel() {
    IncrementCurrentLevel();
    const int global = GetLevelN();
    if (auto* channel = Application::Get().FindService<ChannelSdk>())
        if (channel->IsAdBeOpenInLevel("level_win", global + 1)) channel->OpenAd("level_win");
    LoadLevel();
}

// The pack comes from the prefs, not from memory, so a pack change that was never saved is dropped
// here.
void LevelManager::ReloadPack() {
    LoadSavedData();
    currentLevel = 0;
    SaveData();
    ClearRunInventory();
    LoadLevel();
}

// Reloads the position in memory and, unlike ReloadPack, keeps the level and the run inventory.
void LevelManager::Revive() {
    LoadLevel();
}

void LevelManager::SkipLevel() {
    SaveData();
    LoadLevel();
}

std::string LevelManager::GetLevelLabelText() const {
    return fmt::format("LEVEL{}", currentLevel);
}

void LevelManager::DebugNextLevel() {
    IncrementCurrentLevel();
    SaveData();
    LoadLevel();
}

// From level 0 it steps to the last level of the pack before; at level 0 of pack 0 it stays and
// reloads the same scene.
void LevelManager::DebugPreviousLevel() {
    --currentLevel;
    if (currentLevel < 0) {
        if (currentPack == 0) {
            currentLevel = 0;
        } else {
            --currentPack;
            currentLevel = flow().GetLevelsCount(currentPack) - 1;
        }
    }
    SaveData();
    LoadLevel();
}

void LevelManager::DebugNextContract() {
    currentPack += 1;
    currentLevel = 0;
    SaveData();
    LoadLevel();
}

// Clamped before saving, so a number typed outside the flow's range never reaches the prefs.
void LevelManager::DebugInputContract(int input) {
    currentPack = input;
    currentLevel = 0;
    ClampPosition(flow(), currentPack, currentLevel);
    SaveData();
    LoadLevel();
}

// Static, with the flow passed in, because it can run without a LevelManager. The clamped position
// only picks the scene and is not written back.
void LevelManager::GameStart(LevelsFlow& flow) {
    int pack = Prefs().GetInt(CURRENT_PACK, 0);
    int level = Prefs().GetInt(CURRENT_LEVEL, 0);
    ClampPosition(flow, pack, level);
    Scenes::Load(flow.GetLevelScene(pack, level).ScenePath());
}

}  // namespace tf
