#include "enemies/bosses/boss_base_fsm.h"

#include "enemies/bosses/balance_id_handler.h"

#include "enemies/bosses/boss_phases_mod_fsm.h"
#include "engine/core/codec.h"

namespace tf {

void BossBaseFSM::Describe(Type<BossBaseFSM>& type) {
    type.Base<EnemyFSM>();
    type.Field("bossLook", &BossBaseFSM::bossLook);
}

void BalanceIDHandler::Describe(Type<BalanceIDHandler>& type) {
    type.Field("balanceID", &BalanceIDHandler::balanceID);
}

void BossPhasesModFSM::Describe(Type<BossPhasesModFSM>& type) {
    type.Base<ModuleFSM>();
}

}  // namespace tf
