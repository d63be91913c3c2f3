/*
 * Registers the boss reward component, its screens and its reward cards by name. The names are
 * separate strings, so renaming a class does not change the name it is registered under.
 */
#include "economy/economy_types.h"
#include "economy/rewards/boss_reward.h"
#include "economy/rewards/ui_boss_reward_screen.h"
#include "economy/rewards/ui_boss_reward_screen_a1.h"
#include "economy/rewards/ui_proposal_card_reward.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"

namespace tf {

void RegisterRewardsTypes() {
    Types::Register<BossReward>("BossReward");
    Types::Register<UIBossRewardScreenA1>("UIBossRewardScreenA1");
    Types::Register<UIBossRewardScreenA2>("UIBossRewardScreenA2");
    Types::Register<UIBossRewardScreenB1>("UIBossRewardScreenB1");
    Types::Register<UIBossRewardScreenDefault>("UIBossRewardScreenDefault");
    Types::Register<UIProposalCardRewardUnlock>("UIProposalCardRewardUnlock");
    Types::Register<UIProposalCardRewardUpgrade>("UIProposalCardRewardUpgrade");
}

}  // namespace tf
