// Timers run every frame, so once warm their pass must allocate nothing: no handle, no list and
// no text for the logger that drops it. Counting replaces the global allocator, which the
// sanitizers replace themselves, so this file is left out of sanitized builds.
#if !defined(__SANITIZE_ADDRESS__)

#include "framework/timers/singleton_timer.h"

#include "framework/framework_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

// The counting allocator below hands out malloc's memory and frees it again; the compiler cannot
// see that the two halves belong together.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
bool counting = false;
long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace tf {
namespace {

class Ticker : public Component {
public:
    void Tick() { ++ticks; }
    int ticks = 0;
};

class TimerAllocationTest : public testing::FrameworkTest {
protected:
    long Count(int frames) {
        allocations = 0;
        counting = true;
        Step(frames);
        counting = false;
        return allocations;
    }
};

TEST_F(TimerAllocationTest, AdvancingAndFiringTimersAllocatesNothing) {
    SingletonTimer& registry = Make("Timers").Add<SingletonTimer>();
    Ticker& ticker = Make("Ticker").Add<Ticker>();
    Step(3);
    const long baseline = Count(10);

    for (int i = 0; i < 40; ++i) SingletonTimer::AddTimer(0, Callback(&ticker, &Ticker::Tick), true);
    for (int i = 0; i < 40; ++i) SingletonTimer::AddTimer(100, Callback(&ticker, &Ticker::Tick));
    SingletonTimer::AddTimer(0.05f, Callback(&ticker, &Ticker::Tick));  // a one-shot that ends during the count
    Step(1);
    EXPECT_EQ(Count(10), baseline);
    EXPECT_EQ(ticker.ticks, 40 * 11 + 1);
    EXPECT_EQ(registry.timers().size(), 81u);
}

}  // namespace
}  // namespace tf

#endif
