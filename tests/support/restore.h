#pragma once

namespace tf::testing {

/// Puts a value back as it was when the scope ends, however the test ends: for state that outlives
/// the application, such as a registered class's start order, which would otherwise reorder the
/// tests that follow.
template <class T>
class Restore {
public:
    explicit Restore(T& value) : value_(value), saved_(value) {}
    ~Restore() { value_ = saved_; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    T& value_;
    T saved_;
};

}  // namespace tf::testing
