#include "engine/engine_setup.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/scene/transform.h"

namespace tf {

void RegisterEngineTypes() {
    Types::Register<Transform>("Transform");
}

}  // namespace tf
