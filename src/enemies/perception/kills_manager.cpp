#include "enemies/perception/kills_manager.h"

#include "engine/core/type.h"

namespace tf {

void KillsManager::Describe(Type<KillsManager>& type) {
    type.Field("alertTime", &KillsManager::alertTime);
}

}  // namespace tf
