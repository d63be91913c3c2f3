/*
 * Binds the content field ItemsCostData to the price table of the boss reward cards.
 */
#include "economy/rewards/boss_reward_proposal.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"

namespace tf {

void BossRewardProposalSO::Describe(Type<BossRewardProposalSO>& type) {
    type.Field("ItemsCostData", &BossRewardProposalSO::itemsCostData);
}

}  // namespace tf
