#include "economy/economy_types.h"

#include "engine/core/type.h"

namespace tf {

void RegisterCurrencyTypes() {}

}  // namespace tf
