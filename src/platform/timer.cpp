// SPDX-License-Identifier: MIT
#include "platform/timer.h"

namespace cs {

TickWait tick_wait;

namespace {
bool timer_hook_installed = false;
}

void reset_timer() {
    tick_wait = {};
    timer_hook_installed = false;
}

void install_timer_hook() {
    machine().set_timer_hooked(true);
    timer_hook_installed = true;
}

// Acts only after install_timer_hook(), so a repeated call, or one following reset_timer(), leaves
// the machine untouched.
void remove_timer_hook() {
    if (!timer_hook_installed) {
        return;
    }
    machine().set_timer_hooked(false);
    timer_hook_installed = false;
}

void on_user_tick() {
    // The count is eight bits wide: armed with 0 it wraps to 255, and the wait lasts 256 ticks.
    --tick_wait.ticks_left;
    if (tick_wait.ticks_left == 0) {
        tick_wait.wait_busy = 0;
    }
    if (tick_wait.previous != nullptr) {
        tick_wait.previous();
    }
}

void begin_tick_wait(std::uint8_t n) {
    // The record holds one wait at a time. Beginning another before end_tick_wait() would save
    // on_user_tick as its own previous handler, and the next tick would recurse without end.
    tick_wait.previous = machine().tick_handler();
    machine().set_tick_handler(on_user_tick);
    // Busy before the count: a tick between the two stores only counts down the old value.
    tick_wait.wait_busy = 1;
    tick_wait.ticks_left = n;
}

void run_tick_wait() {
    while (tick_wait.wait_busy != 0) {
        machine().wait_for_tick();
    }
}

void end_tick_wait() {
    machine().set_tick_handler(tick_wait.previous);
}

void wait_ticks(std::uint8_t n) {
    begin_tick_wait(n);
    run_tick_wait();
    end_tick_wait();
}

}  // namespace cs
