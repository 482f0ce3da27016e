// SPDX-License-Identifier: MIT
// How a machine with a real clock hands the system-timer ticks to the user-tick
// handler: a handler sees only the ticks that fall after it is installed, and each
// wait sleeps to the next tick boundary and passes on every tick that has fallen
// since the last one passed on, however long the machine was busy in between.
// The machine supplies its clock and its way of sleeping, which handles the
// machine's events (input, sound, the page's event loop) meanwhile.
#pragma once

#include <cstdint>
#include <functional>

namespace cs {

class TickDelivery {
  public:
    using Clock = std::function<std::uint64_t()>;  // nanoseconds since the start
    // Returns at the deadline (nanoseconds since the start) or later; called once per
    // wait even when the deadline has passed, so the machine handles its events.
    using SleepUntil = std::function<void(std::uint64_t deadline_ns)>;

    TickDelivery(Clock now, SleepUntil sleep_until);

    // A tick handler has just been installed: the ticks so far are not its.
    void handler_installed();
    // Sleeps to the next tick boundary unless ticks have fallen already; returns how
    // many ticks have fallen since the last wait (at least one).
    std::uint64_t wait();

  private:
    Clock now_;
    SleepUntil sleep_until_;
    std::uint64_t delivered_tick_ = 0;  // the last tick passed on
};

}  // namespace cs
