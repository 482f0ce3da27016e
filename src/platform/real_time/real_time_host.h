// SPDX-License-Identifier: MIT
// What the desktop and the browser hosts share: the system timer on a real clock
// (the ticks handed to the user-tick handler by TickDelivery), the time of day from
// the wall clock, and the key combination that switches the display to and from
// full screen. Each host adds its clock, its sleep and its input devices.
#pragma once

#include <cstdint>
#include <string>

#include "platform/pc/display.h"
#include "platform/pc/host.h"
#include "platform/real_time/tick_delivery.h"

namespace cs {

// The local date and time in ISO 8601's extended form with the offset from UTC
// (2024-05-01T14:03:09+02:00), from the C library's clock and time zone: the
// desktop's records. (The page asks the browser instead: the C library's local
// time would bring the runtime's whole strftime and time zone code into its script.)
std::string system_local_date_time();

class RealTimeHost : public Host {
  public:
    std::uint64_t current_tick() const override;
    TimeOfDay time_of_day() const override;
    void tick_handler_installed() override;
    std::uint64_t wait_for_tick() override;

    // The clock: time since the host started.
    virtual std::uint64_t elapsed_ns() const = 0;

  protected:
    explicit RealTimeHost(Display& display);

    // Milliseconds since midnight, local time.
    virtual std::uint64_t ms_since_midnight() const = 0;
    // Sleeps until the deadline (nanoseconds since the start), handling the host's
    // events meanwhile; called once per wait even when the deadline has passed.
    virtual void sleep_until(std::uint64_t deadline_ns) = 0;

    // Alt+Enter, or F11 without Alt, switches between the window and full screen; a
    // held key's repeats do nothing. True when the key press was that combination,
    // which the game never sees.
    bool full_screen_key(bool enter, bool f11, bool alt, bool repeat);

  private:
    Display& display_;
    TickDelivery ticks_;
};

}  // namespace cs
