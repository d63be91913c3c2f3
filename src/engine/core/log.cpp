/*
 * Holds the log's switch and sink, and writes lines. Write does not test the switch; the
 * formatting templates do, before they format.
 */
#include "engine/core/log.h"

#include "engine/core/per_run.h"

#include <cstdio>

namespace tf {
namespace {

struct LogState {
    bool enabled = true;
    Log::Sink sink;
};

PerRun<LogState> state;

}  // namespace

bool Log::Enabled() {
    return state->enabled;
}
void Log::SetEnabled(bool enabled) {
    state->enabled = enabled;
}
void Log::SetSink(Sink sink) {
    state->sink = std::move(sink);
}

void Log::Write(Level level, std::string_view line) {
    if (state->sink) {
        state->sink(level, line);
        return;
    }
    // Indexed by Level, so the order must match the enum.
    static constexpr const char* kPrefix[] = {"", "warning: ", "error: "};
    // The precision bounds the read, as a string_view need not end in a null.
    std::fprintf(stdout, "%s%.*s\n", kPrefix[static_cast<int>(level)], static_cast<int>(line.size()), line.data());
}

}  // namespace tf
