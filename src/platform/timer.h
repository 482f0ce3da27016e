// SPDX-License-Identifier: MIT
// The system-timer hook and the one pacing operation, wait_ticks. Every delay of
// the game is a whole number of ticks of the 18.2065 Hz system timer.
#pragma once

#include <cstdint>

#include "platform/pc/machine.h"

namespace cs {

// The tick-wait record shared by wait_ticks, tone_ticks and the user-tick hook.
struct TickWait {
    std::uint8_t ticks_left = 0;  // counted down by on_user_tick, wrapping from 0 to 255
    std::uint8_t wait_busy = 0;   // 1 while a wait or timed tone runs
    TickHandler previous = nullptr;
};
extern TickWait tick_wait;

// Back to the state at program start (tests run many programs in one process).
void reset_timer();

void install_timer_hook();
void remove_timer_hook();

// The user-tick hook: counts the wait down and passes the tick on.
void on_user_tick();

// Puts on_user_tick on the user-tick interrupt and arms the record for n ticks;
// end_tick_wait puts the kept handler back. wait_ticks and tone_ticks share them.
void begin_tick_wait(std::uint8_t n);
void run_tick_wait();
void end_tick_wait();

// Returns when the n-th tick after the call has occurred (n from 1 to 255).
void wait_ticks(std::uint8_t n);

}  // namespace cs
