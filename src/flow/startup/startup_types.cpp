/*
 * Registers the rating's values and the startup components under text names. The strings are
 * independent of the C++ names, so renaming a class need not change them, but whatever looks a
 * type up must use the same spelling.
 */
#include "flow/flow_types.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "flow/startup/benchmark_scene.h"
#include "flow/startup/dont_destroy_on_load.h"
#include "flow/startup/game_start.h"

namespace tf {

void RegisterStartupTypes() {
    RegisterEnum<BenchmarkResult>(
        {{"Low", BenchmarkResult::Low}, {"Medium", BenchmarkResult::Medium}, {"High", BenchmarkResult::High}});
    Types::Register<GameStartCustom>("GameStartCustom");
    Types::Register<GameStart>("GameStart");
    Types::Register<BenchmarkScene>("BenchmarkScene");
    Types::Register<DontDestroyOnLoad>("DontDestroyOnLoad");
}

}  // namespace tf
