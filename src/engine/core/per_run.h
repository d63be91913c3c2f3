#pragma once

#include <cstdint>
#include <memory>

namespace tf {

namespace detail {
/// Raised by each new application; PerRun values compare against it.
std::uint64_t CurrentRun();
void BeginNewRun();
}  // namespace detail

/// State that outlives scenes but not the application: it starts afresh, from `T{}`, for each new
/// application, so a test can restart the game within one process.
template <class T>
class PerRun {
public:
    T& operator*() { return Get(); }
    T* operator->() { return &Get(); }

    T& Get() {
        const std::uint64_t run = detail::CurrentRun();
        if (!value_ || run_ != run) {
            value_.reset();
            value_ = std::make_unique<T>();
            run_ = run;
        }
        return *value_;
    }

private:
    std::unique_ptr<T> value_;
    std::uint64_t run_ = 0;
};

}  // namespace tf
