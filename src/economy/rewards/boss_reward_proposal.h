#pragma once

#include "engine/content/asset.h"
#include "player/inventory/item_cost_data.h"

namespace tf {

/// The built-in price table of the boss reward cards, in force until the remote settings carry one.
class BossRewardProposalSO : public Asset {
public:
    static void Describe(Type<BossRewardProposalSO>& type);

    ItemsCostData itemsCostData;
};

}  // namespace tf
