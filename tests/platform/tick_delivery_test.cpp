// SPDX-License-Identifier: MIT
// The real machines' tick delivery on a fake clock: when a tick wait ends, how long
// it lasts, and that the ticks stay on the system timer's boundaries however the
// frames go.
#include "platform/real_time/tick_delivery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace cs {
namespace {

// The system timer: 1,193,182 Hz divided by 65,536; tick k at k x 65,536 / 1,193,182 s,
// one tick every 54,925,401.2 ns.
constexpr double kPeriodNs = 65536.0 / 1193182.0 * 1e9;
constexpr std::uint64_t kMs = 1'000'000;

// The first nanosecond at or after the ticks the tests meet.
struct Boundary {
    std::uint64_t tick, ns;
};
constexpr Boundary kBoundaries[] = {
    {7, 384'477'809},
    {8, 439'403'210},
    {40, 2'197'016'047},
    {41, 2'251'941'448},
    {44, 2'416'717'651},
    {45, 2'471'643'052},
    {300, 16'477'620'347},
    {301, 16'532'545'748},
    {500, 27'462'700'578},
    {600, 32'955'240'693},
    {601, 33'010'166'094},
    {1000, 54'925'401'155},
    {1001, 54'980'326'556},
    {1003, 55'090'177'358},
    {1005, 55'200'028'160},
    {1255, 68'931'378'449},
    {200'007, 10'985'464'708'653},
};

std::uint64_t boundary(std::uint64_t k) {
    for (const Boundary& b : kBoundaries) {
        if (b.tick == k) {
            return b.ns;
        }
    }
    ADD_FAILURE() << "tick " << k << " has no boundary typed in";
    return 0;
}

// A machine whose clock stands still except while it sleeps or is made to work.
struct FakeMachine {
    std::uint64_t now = 0;
    int sleeps = 0;
    TickDelivery ticks{[this] { return now; },
                       [this](std::uint64_t deadline) {
                           ++sleeps;
                           now = std::max(now, deadline);
                       }};

    // As wait_ticks does it: install the handler, then count its ticks down.
    void wait_ticks(int n) {
        ticks.handler_installed();
        int counted = 0;
        while (counted < n) {
            counted += static_cast<int>(ticks.wait());
        }
    }
};

// Where within a tick the wait begins, as nanoseconds after a boundary (negative:
// before the next one).
constexpr std::int64_t kJustAfter = 1;
constexpr std::int64_t kMidway = 27 * kMs;
constexpr std::int64_t kJustBefore = -1;

std::uint64_t in_tick(std::uint64_t k, std::int64_t phase) {
    return phase >= 0 ? boundary(k) + static_cast<std::uint64_t>(phase)
                      : boundary(k + 1) - static_cast<std::uint64_t>(-phase);
}

TEST(TickDelivery, AWaitOfNTicksLastsNMinusOneToNPeriodsAndEndsOnABoundary) {
    for (const int n : {1, 3, 5, 255}) {
        for (const std::int64_t phase : {kJustAfter, kMidway, kJustBefore}) {
            SCOPED_TRACE(testing::Message() << n << " ticks, phase " << phase);
            FakeMachine pc;
            // The program ran for a while (the title, an idle loop) before the wait.
            pc.now = in_tick(1000, phase);
            const std::uint64_t start = pc.now;
            pc.wait_ticks(n);
            const double lasted = static_cast<double>(pc.now - start);
            EXPECT_GE(lasted, (n - 1) * kPeriodNs - 1);
            EXPECT_LE(lasted, n * kPeriodNs + 1);
            EXPECT_EQ(pc.now, boundary(1000 + static_cast<std::uint64_t>(n)));
        }
    }
}

TEST(TickDelivery, AOneTickWaitJustAfterATickLastsAlmostATickJustBeforeOneAlmostNone) {
    const std::uint64_t us = 1000;
    FakeMachine pc;
    pc.now = boundary(500) + 10 * us;
    std::uint64_t start = pc.now;
    pc.wait_ticks(1);
    EXPECT_GE(static_cast<double>(pc.now - start), kPeriodNs - 10 * us - 1);

    pc.now = boundary(600) - 10 * us;
    start = pc.now;
    pc.wait_ticks(1);
    EXPECT_LE(pc.now - start, 10 * us);
}

TEST(TickDelivery, EighteenQuickFramesTakeSeventeenToEighteenPeriods) {
    for (const std::int64_t phase : {kJustAfter, kMidway, kJustBefore}) {
        SCOPED_TRACE(phase);
        FakeMachine pc;
        pc.now = in_tick(300, phase);
        const std::uint64_t start = pc.now;
        for (int frame = 0; frame < 18; ++frame) {
            if (frame > 0) {
                pc.now += 2 * kMs;  // drawing the frame
            }
            pc.wait_ticks(1);
        }
        const double lasted = static_cast<double>(pc.now - start);
        EXPECT_GE(lasted, 17 * kPeriodNs - 1);
        EXPECT_LE(lasted, 18 * kPeriodNs + 1);
    }
}

TEST(TickDelivery, TicksStayOnTheTimersBoundariesOverHoursOfFrames) {
    // Three hours of one-tick frames of varying drawing time, with the handler
    // installed for each frame (scene frames) or once for all (a long tune).
    for (const bool install_each_frame : {true, false}) {
        SCOPED_TRACE(install_each_frame);
        FakeMachine pc;
        pc.now = in_tick(7, kMidway);
        pc.ticks.handler_installed();
        std::uint64_t last = boundary(7);
        std::uint32_t seed = 12345;
        for (std::uint64_t k = 8; k < 200'008; ++k) {
            seed = seed * 1664525u + 1013904223u;
            pc.now += (seed >> 8) % (40 * kMs);  // drawing, less than a tick
            if (install_each_frame) {
                pc.ticks.handler_installed();
            }
            ASSERT_EQ(pc.ticks.wait(), 1u);
            // A tick later, its 54,925,401.2 ns rounded up to the nanosecond.
            const std::uint64_t step = pc.now - last;
            ASSERT_TRUE(step == 54'925'401 || step == 54'925'402) << "tick " << k << ": " << step;
            last = pc.now;
        }
        EXPECT_EQ(pc.now, boundary(200'007));
    }
}

TEST(TickDelivery, ASlowFrameDeliversEveryPassedTickAndNoneIsMadeUp) {
    FakeMachine pc;
    pc.now = in_tick(40, kMidway);
    pc.ticks.handler_installed();
    EXPECT_EQ(pc.ticks.wait(), 1u);
    EXPECT_EQ(pc.now, boundary(41));

    pc.now += boundary(44) - boundary(41) + 5 * kMs;  // a frame three ticks long
    const std::uint64_t late = pc.now;
    const int sleeps = pc.sleeps;
    EXPECT_EQ(pc.ticks.wait(), 3u);
    EXPECT_EQ(pc.now, late);           // the passed ticks come at once...
    EXPECT_EQ(pc.sleeps, sleeps + 1);  // ...yet the machine still handles its events

    EXPECT_EQ(pc.ticks.wait(), 1u);  // then the next boundary, not a catch-up
    EXPECT_EQ(pc.now, boundary(45));
}

}  // namespace
}  // namespace cs
