#include "ui/ui_types.h"

#include "engine/core/type.h"

namespace tf {

void RegisterHudTypes() {}

}  // namespace tf
