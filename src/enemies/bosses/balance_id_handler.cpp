/*
 * Finds the balance row for a module's enemy: the handler gives the id, the loaded table gives the
 * row, and an unknown id comes back as null instead of an exception.
 */
#include "enemies/bosses/balance_id_handler.h"

#include "enemies/bosses/bosses_balance_data.h"
#include "engine/core/codec.h"
#include "engine/scene/scene_object.h"
#include "flow/services/remote_config_initter.h"

#include <fmt/format.h>

#include <cstdio>
#include <stdexcept>

namespace tf {

void BalanceIDHandler::Describe(Type<BalanceIDHandler>& type) {
    type.Field("balanceID", &BalanceIDHandler::balanceID);
}

const BossBalanceData* BalanceIDHandler::RowOf(const Component& module) {
    const BalanceIDHandler* handler = module.Get<BalanceIDHandler>();
    const BossesBalanceData* table = RemoteConfigInitter::bossesBalanceData().get();
    if (!handler || !table) return nullptr;
    // Only std::out_of_range is turned into null; an exception of another type passes on to the
    // caller.
    try {
        return &table->GetData(handler->BalanceId());
    } catch (const std::out_of_range& error) {
        fmt::print(stderr, "balance of \"{}\": {}; it keeps its own values\n", module.object().name(), error.what());
        return nullptr;
    }
}

}  // namespace tf
