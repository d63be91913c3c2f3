#include "framework/framework_types.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "framework/timers/singleton_timer.h"

namespace tf {

void RegisterFrameworkTypes() {
    Types::Register<SingletonTimer>("SingletonTimer");
}

}  // namespace tf
