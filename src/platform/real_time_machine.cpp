// SPDX-License-Identifier: MIT
#include "platform/real_time_machine.h"

#include "platform/tick_clock.h"

namespace cs {

// Drives PcMachine's tick handler from a real clock: each wait shows the picture, sleeps through
// TickDelivery and then delivers the ticks that fell.
RealTimeMachine::RealTimeMachine()
    : ticks_([this] { return elapsed_ns(); },
             [this](std::uint64_t deadline_ns) { sleep_until(deadline_ns); }) {}

std::uint64_t RealTimeMachine::current_tick() const {
    return ticks_at_ns(elapsed_ns());
}

TimeOfDay RealTimeMachine::time_of_day() {
    return time_of_day_at_ns(ms_since_midnight() * 1'000'000);
}

bool RealTimeMachine::full_screen_key(bool enter, bool f11, bool alt, bool repeat) {
    if (!(enter && alt) && !(f11 && !alt)) {
        return false;
    }
    if (!repeat) {
        toggle_full_screen();
    }
    return true;
}

void RealTimeMachine::do_set_tick_handler(TickHandler handler) {
    // Moves the starting point to the present, so the new handler is not called for earlier ticks.
    ticks_.handler_installed();
    PcMachine::do_set_tick_handler(handler);
}

void RealTimeMachine::do_wait_for_tick() {
    show_picture();
    // After a long delay the count exceeds one, and the handler runs once for each tick.
    deliver_ticks(ticks_.wait());
}

}  // namespace cs
