/*
 * Numbers application runs from 1, above an unused PerRun's 0.
 */
#include "engine/core/per_run.h"

namespace tf::detail {
namespace {
std::uint64_t run = 1;
}

std::uint64_t CurrentRun() {
    return run;
}
void BeginNewRun() {
    ++run;
}

}  // namespace tf::detail
