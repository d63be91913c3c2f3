#include "flow/levels/remote_values.h"

namespace tf {

std::string RemoteContractRewardText() {
    return {};
}

}  // namespace tf
