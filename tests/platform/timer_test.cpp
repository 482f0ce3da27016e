// SPDX-License-Identifier: MIT
// Tick waits, the user-tick hook and the tick clock's arithmetic.
#include "platform/timer.h"

#include <gtest/gtest.h>

#include "platform/pc/tick_clock.h"
#include "platform/sim/sim_machine.h"

namespace cs {
namespace {

int chained_ticks = 0;
void count_tick() {
    ++chained_ticks;
}

class TimerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_timer();
        set_machine(&pc);
        chained_ticks = 0;
    }
    SimMachine pc;
};

TEST_F(TimerTest, WaitEndsOnTheNthTickAndPassesEveryTickOn) {
    pc.set_tick_handler(count_tick);
    for (const int n : {1, 3, 5, 255}) {
        const std::uint64_t start = pc.now();
        wait_ticks(static_cast<std::uint8_t>(n));
        EXPECT_EQ(pc.now() - start, static_cast<std::uint64_t>(n));
    }
    EXPECT_EQ(chained_ticks, 1 + 3 + 5 + 255);
    EXPECT_EQ(pc.tick_handler(), count_tick);  // the kept handler is back
    EXPECT_EQ(tick_wait.wait_busy, 0);
}

TEST_F(TimerTest, UserTickHookCountsDownAndWraps) {
    tick_wait.wait_busy = 1;
    tick_wait.ticks_left = 0;
    on_user_tick();
    EXPECT_EQ(tick_wait.ticks_left, 255);
    EXPECT_EQ(tick_wait.wait_busy, 1);
    tick_wait.ticks_left = 1;
    on_user_tick();
    EXPECT_EQ(tick_wait.wait_busy, 0);
}

TEST_F(TimerTest, RemovingAHookNeverInstalledLeavesTheTimer) {
    remove_timer_hook();
    EXPECT_FALSE(pc.timer_hooked());
    install_timer_hook();
    EXPECT_TRUE(pc.timer_hooked());
    remove_timer_hook();
    EXPECT_FALSE(pc.timer_hooked());
}

TEST(TickClock, BoundariesFollowThePitRateWithoutDrift) {
    EXPECT_EQ(tick_time_ns(0), 0u);
    EXPECT_EQ(tick_time_ns(1), 54925402u);  // 65,536 / 1,193,182 s, rounded up
    EXPECT_EQ(ticks_at_ns(999'999'999), 18u);
    EXPECT_EQ(ticks_at_ns(1'000'000'000ull * 3600), 65543u);  // 18.2065 a second for an hour
    // Eight weeks of ticks: each boundary maps back to its own tick, one nanosecond
    // earlier to the one before.
    for (const std::uint64_t k : {1ull, 18ull, 1'000'000ull, 88'000'000ull}) {
        EXPECT_EQ(ticks_at_ns(tick_time_ns(k)), k);
        EXPECT_EQ(ticks_at_ns(tick_time_ns(k) - 1), k - 1);
    }
}

}  // namespace
}  // namespace cs
