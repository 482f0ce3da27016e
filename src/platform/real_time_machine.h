// SPDX-License-Identifier: MIT
// What the desktop and the browser machines share: the system timer on a real clock
// (the ticks handed to the user-tick handler by TickDelivery), the time of day from
// the wall clock, and the key combination that switches to and from full screen.
// Each machine adds its clock, its sleep, its monitor and its input devices.
#pragma once

#include <cstdint>

#include "platform/pc_machine.h"
#include "platform/tick_delivery.h"

namespace cs {

class RealTimeMachine : public PcMachine {
  public:
    TimeOfDay time_of_day() override;

    // The clock: time since the machine started, and the ticks passed by then.
    virtual std::uint64_t elapsed_ns() const = 0;
    std::uint64_t current_tick() const;

  protected:
    RealTimeMachine();

    // Milliseconds since midnight, local time.
    virtual std::uint64_t ms_since_midnight() const = 0;
    // Sleeps until the deadline (nanoseconds since the start), handling the machine's
    // events meanwhile; called once per wait even when the deadline has passed.
    virtual void sleep_until(std::uint64_t deadline_ns) = 0;
    // Puts the picture on the monitor if anything visible changed since the last time.
    virtual void show_picture() = 0;
    virtual void toggle_full_screen() = 0;

    // Alt+Enter, or F11 without Alt, switches between the window and full screen; a
    // held key's repeats do nothing. True when the key press was that combination,
    // which the game never sees.
    bool full_screen_key(bool enter, bool f11, bool alt, bool repeat);

    void do_set_tick_handler(TickHandler handler) override;
    void do_wait_for_tick() override;

  private:
    TickDelivery ticks_;
};

}  // namespace cs
