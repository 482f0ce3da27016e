// SPDX-License-Identifier: MIT
#include "platform/real_time/tick_delivery.h"

#include <utility>

#include "platform/pc/tick_clock.h"

namespace cs {

// Counts ticks against the last one passed on, which both installing a handler and waiting move
// forward.
TickDelivery::TickDelivery(Clock now, SleepUntil sleep_until)
    : now_(std::move(now)), sleep_until_(std::move(sleep_until)) {}

void TickDelivery::handler_installed() {
    delivered_tick_ = ticks_at_ns(now_());
}

std::uint64_t TickDelivery::wait() {
    std::uint64_t tick = 0;
    // Sleeps at least once, and again if woken early. With tick 5 delivered and the clock at 8, it
    // returns 3.
    do {
        sleep_until_(tick_time_ns(delivered_tick_ + 1));
        tick = ticks_at_ns(now_());
    } while (tick <= delivered_tick_);
    const std::uint64_t passed = tick - delivered_tick_;
    delivered_tick_ = tick;
    return passed;
}

}  // namespace cs
