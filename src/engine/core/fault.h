#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace tf {

/// A fault is an exception that ended one callback, or an engine-detected error in play. Faults
/// always go to stderr, cannot be switched off, and are counted so that tests and playtests fail.
struct Fault {
    std::string where;  // what was running: "Guard.OnFrame", "routine of Door"
    std::string what;
};

namespace faults {

void Report(std::string_view where, std::string_view what);
/// Reports the exception currently being handled; call only inside a catch block.
void ReportCurrentException(std::string_view where);

std::size_t Count();

/// Observers see every fault as it happens (the test fixture uses one to fail unexpected faults).
using Observer = std::function<void(const Fault&)>;
void SetObserver(Observer observer);

/// When false, faults are counted and observed but not printed; tests that expect a fault use it.
void SetPrinting(bool printing);

}  // namespace faults

/// Runs `fn`; an exception it throws is reported as a fault of `where` and does not escape.
template <class F>
bool Guarded(std::string_view where, F&& fn) {
    try {
        fn();
        return true;
    } catch (...) {
        faults::ReportCurrentException(where);
        return false;
    }
}

}  // namespace tf
