// SPDX-License-Identifier: MIT
#include "platform/real_time_host.h"

namespace cs {

// Supplies TickDelivery with the subclass's clock and sleep through lambdas that run only after
// construction, and derives ticks and time of day from the same subclass hooks.
RealTimeHost::RealTimeHost(Display& display)
    : display_(display),
      ticks_([this] { return elapsed_ns(); },
             [this](std::uint64_t deadline_ns) { sleep_until(deadline_ns); }) {}

std::uint64_t RealTimeHost::current_tick() const {
    return ticks_at_ns(elapsed_ns());
}

TimeOfDay RealTimeHost::time_of_day() const {
    return time_of_day_at_ns(ms_since_midnight() * 1'000'000);
}

void RealTimeHost::tick_handler_installed() {
    ticks_.handler_installed();
}

std::uint64_t RealTimeHost::wait_for_tick() {
    return ticks_.wait();
}

bool RealTimeHost::full_screen_key(bool enter, bool f11, bool alt, bool repeat) {
    if (!(enter && alt) && !(f11 && !alt)) {
        return false;
    }
    // A held key's repeats skip the toggle but still return true, so the caller treats them as
    // handled.
    if (!repeat) {
        display_.toggle_full_screen();
    }
    return true;
}

}  // namespace cs
