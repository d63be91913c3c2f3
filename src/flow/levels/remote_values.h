#pragma once

#include <string>

namespace tf {

/// The remote settings that the level model reads, as the remote settings component last copied
/// them.
std::string RemoteContractRewardText();

}  // namespace tf
