#pragma once

#include "engine/core/event.h"
#include "framework/timers/singleton_mono.h"
#include "sdk/sdk_value.h"

#include <string>

namespace tf {

/// Cuts a level into stretches of forward progress and reports each to the publisher's analytics
/// with a snapshot of the agent's state.
class ChunksManager : public SingletonMono<ChunksManager> {
public:
    static void Describe(Type<ChunksManager>& type);

    void NextChunk();
    void ChunkFinished();
    /// A death, also one that an extra life turns back.
    void Failed();
    void OnSwitchWeapon();
    void Instance_OnLevelEnd();

    /// "L" + the global level number from 0 + "_C" + the chunk's number from 1.
    std::string GetChunkName(int i) const;
    static SdkData GetPlayerState();
    /// The default weapon's id, then "," and the secondary weapon's id when there is one.
    static std::string GetWeaponList();

    int currentChunk() const { return currentChunk_; }
    int weaponButtonPressCount() const { return weaponButtonPressCount_; }

    float chunkSize = 10;  // world units along +z

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    /// The state, with the weapon-button presses when that mode is on.
    SdkData EndState() const;

    float basePoint_ = 0;
    float nextChunk_ = 0;
    int currentChunk_ = -1;
    int weaponButtonPressCount_ = 0;
    SubscriptionId switchSubscription_;
};

}  // namespace tf
