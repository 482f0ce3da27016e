// SPDX-License-Identifier: MIT
// What a machine runs on besides its display and its sound: the clock, the input
// devices, memory and the process.
//
// The clock and the input are one back-end because on every host input arrives
// only while the program sleeps or asks for it: the desktop takes SDL's events on
// the game's thread when it pumps them, the page hands over its events only while
// the game sleeps through the browser's event loop (Asyncify), and the simulated
// machine delivers its script as the virtual clock reaches each event. Sleeping is
// where input is gathered, so the two cannot be chosen apart.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc/tick_clock.h"

namespace cs {

enum class Flush { keys_and_presses, presses };

class Host {
  public:
    virtual ~Host() = default;

    // --- Clock ----------------------------------------------------------------------
    // The system-timer tick now (ticks since the machine started).
    virtual std::uint64_t current_tick() const = 0;
    virtual TimeOfDay time_of_day() const = 0;
    // A user-tick handler has just been installed: the ticks so far are not its.
    virtual void tick_handler_installed() {}
    // Sleeps until the next tick boundary, gathering input meanwhile; returns how many
    // ticks have passed since the last wait (at least one).
    virtual std::uint64_t wait_for_tick() = 0;

    // --- Input ----------------------------------------------------------------------
    // Gathers the input that has arrived, without waiting.
    virtual void collect_input() = 0;
    // The program asks for a key: gathers the input that has arrived.
    virtual void key_poll() { collect_input(); }
    // The program polls for input in a loop and has done nothing else since the last
    // empty poll: waits a little, or until input arrives.
    virtual void doze() = 0;
    // Waits until some input arrives or the next tick falls.
    virtual void wait_for_input() = 0;
    // Input made before now is no longer wanted: the keys and the presses, or the
    // presses alone.
    virtual void input_flushed(Flush /*what*/) {}
    // Whether a mouse driver answers.
    virtual bool mouse_present() const { return true; }

    // --- Records ----------------------------------------------------------------------
    // The local date and time, ISO 8601 with the offset from UTC
    // ("2026-12-18T09:05:00+01:00").
    virtual std::string local_date_time() const = 0;
    // Keeps a finished round's record (one CSV row, without its line end) on this
    // device, or keeps nothing when the player asked for no records. Returns at once:
    // storing it never delays a tick.
    virtual void keep_record(std::string_view row) = 0;

    // --- Memory ---------------------------------------------------------------------
    // Blocks of 16-byte paragraphs from the heap, zeroed; error 8 when none is left.
    virtual std::uint8_t* allocate_block(std::uint16_t paragraphs, std::uint8_t& error);
    virtual bool release_block(std::uint8_t* block);

    // --- The process ----------------------------------------------------------------
    // Every console string also goes to the host's own output (standard output).
    virtual void console_output(std::string_view text) = 0;
    // The console's cursor was placed at the start of a row.
    virtual void cursor_placed() {}
    [[noreturn]] virtual void exit_process(int status) = 0;
};

}  // namespace cs
