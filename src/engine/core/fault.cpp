/*
 * Counts, prints and forwards faults, with all functions sharing one state object.
 * ReportCurrentException turns the exception being handled into text and passes it to Report.
 */
#include "engine/core/fault.h"

#include "engine/core/per_run.h"

#include <fmt/format.h>

#include <cstdio>

namespace tf::faults {
namespace {

struct FaultState {
    std::size_t count = 0;
    Observer observer;
    bool printing = true;
};

PerRun<FaultState> state;

}  // namespace

void Report(std::string_view where, std::string_view what) {
    FaultState& s = *state;
    ++s.count;
    if (s.printing) {
        std::string line = fmt::format("fault in {}: {}\n", where, what);
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    }
    // Runs last, so an observer that calls Count sees this fault included.
    if (s.observer) s.observer(Fault{std::string(where), std::string(what)});
}

void ReportCurrentException(std::string_view where) {
    try {
        // Rethrowing recovers the exception's type; with no exception being handled, this would
        // call std::terminate.
        throw;
    } catch (const std::exception& error) {
        Report(where, error.what());
    } catch (...) {
        Report(where, "an exception of unknown type");
    }
}

std::size_t Count() {
    return state->count;
}
void SetObserver(Observer observer) {
    state->observer = std::move(observer);
}
void SetPrinting(bool printing) {
    state->printing = printing;
}

}  // namespace tf::faults
