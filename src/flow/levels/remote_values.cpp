/*
 * Passes the remote reward text on, so that callers need not include the remote settings
 * component.
 */
#include "flow/levels/remote_values.h"

#include "flow/services/remote_config_initter.h"

namespace tf {

std::string RemoteContractRewardText() {
    return RemoteConfigInitter::contractRewardCosts();
}

}  // namespace tf
