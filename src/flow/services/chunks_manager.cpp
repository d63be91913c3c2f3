#include "flow/services/chunks_manager.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "flow/levels/level_end.h"
#include "flow/levels/level_manager.h"
#include "flow/services/remote_config_initter.h"
#include "flow/services/tess_wrapper.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"
#include "player/character/player_stats_handler.h"
#include "player/inventory/player_inventory.h"
#include "player/inventory/player_weapon.h"
#include "player/weapons/attacker_module.h"
#include "player/weapons/weapon_gameplay.h"
#include "player/weapons/weapon_skin.h"
#include "ui/hud/ui_connector.h"
#include "ui/hud/ui_game_menu.h"

#include <fmt/format.h>

namespace tf {
namespace {

float AgentZ() {
    Character* player = GameConnector::instance() ? GameConnector::Player() : nullptr;
    return player ? player->transform().position().z : 0;
}

std::string ItemId(const PlayerInventorySlot& slot) {
    const PlayerItem* item = slot.GetItem();
    return item ? item->id : std::string();
}

}  // namespace

void ChunksManager::Describe(Type<ChunksManager>& type) {
    type.Field("chunkSize", &ChunksManager::chunkSize);
}

void ChunksManager::OnStart() {
    if (UIGameMenu* menu = UIConnector::GetGameMenu())
        switchSubscription_ = menu->EventSwitchWeaponButtonPressed.Add(this, &ChunksManager::OnSwitchWeapon);
    basePoint_ = AgentZ();
    if (LevelEnd* end = LevelEnd::instance().get()) end->OnLevelEnd.Add(this, &ChunksManager::Instance_OnLevelEnd);
}

void ChunksManager::OnDisable() {
    if (UIGameMenu* menu = UIConnector::GetGameMenu()) menu->EventSwitchWeaponButtonPressed.Remove(switchSubscription_);
}

void ChunksManager::OnFrame() {
    if (AgentZ() > nextChunk_ + basePoint_) NextChunk();
}

void ChunksManager::NextChunk() {
    if (currentChunk_ >= 0) ChunkFinished();
    currentChunk_ += 1;
    const SdkData state = GetPlayerState();
    TessWrapper::TrackChunkStarted(GetChunkName(currentChunk_), currentChunk_ + 1, &state);
    nextChunk_ = chunkSize * static_cast<float>(currentChunk_ + 1);
}

std::string ChunksManager::GetChunkName(int i) const {
    const LevelManager* levels = LevelManager::instance().get();
    return fmt::format("L{}_C{}", levels ? levels->GetLevelN() : 0, i + 1);
}

SdkData ChunksManager::EndState() const {
    SdkData state = GetPlayerState();
    if (RemoteConfigInitter::HasButton()) state.emplace_back("button_changes", weaponButtonPressCount_);
    return state;
}

void ChunksManager::ChunkFinished() {
    const SdkData state = EndState();
    TessWrapper::TrackChunkCompleted(&state);
    weaponButtonPressCount_ = 0;
}

void ChunksManager::Failed() {
    const SdkData state = EndState();
    TessWrapper::TrackChunkFailed(&state);
    currentChunk_ = 0;
    weaponButtonPressCount_ = 0;
}

void ChunksManager::Instance_OnLevelEnd() {
    ChunkFinished();
    SetEnabled(false);
}

void ChunksManager::OnSwitchWeapon() {
    weaponButtonPressCount_ += 1;
}

SdkData ChunksManager::GetPlayerState() {
    SdkData state;
    const bool hub = static_cast<bool>(GameConnector::instance());
    const PlayerStatsHandler* stats = hub ? GameConnector::PlayerStats() : nullptr;
    state.emplace_back("health", stats ? stats->Health() : 0.0f);
    state.emplace_back("armor", stats ? stats->Armor() : 0.0f);
    const AttackerModule* attacker = hub ? GameConnector::PlayerAttacker() : nullptr;
    const WeaponGameplay* weapon = attacker ? attacker->Weapon() : nullptr;
    const PlayerWeapon* item = weapon ? weapon->object().Get<PlayerWeapon>() : nullptr;
    state.emplace_back("weapon", item ? item->id : std::string());
    state.emplace_back("weapon upgraded", weapon && weapon->Upgraded() ? 1 : 0);
    state.emplace_back("mode", RemoteConfigInitter::metaMode());
    state.emplace_back("weaponList", GetWeaponList());
    if (PlayerInventory* inventory = PlayerInventory::instance().get()) {
        int k = 0;
        for (const PlayerInventorySlot& slot : inventory->perksSlots)
            if (!slot.IsEmpty()) state.emplace_back(fmt::format("Perk_{}", k++), ItemId(slot));
    }
    return state;
}

std::string ChunksManager::GetWeaponList() {
    PlayerInventory* inventory = PlayerInventory::instance().get();
    if (!inventory) return {};
    std::string list = ItemId(inventory->GetDefaultWeaponSlot());
    if (!inventory->GetSecondaryWeaponSlot().IsEmpty()) list += "," + ItemId(inventory->GetSecondaryWeaponSlot());
    return list;
}

}  // namespace tf
