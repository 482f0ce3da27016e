// SPDX-License-Identifier: MIT
// The page's host: the page's clock for the system timer, its keyboard and mouse
// events, and the end of the game. The game's blocking waits sleep through the
// browser's event loop (Asyncify), so input arrives while the game waits, as the
// interrupts brought it on the PC.
//
// The page rests whenever the game does: a tick wait sleeps to its boundary in one
// go, and a game that only polls for input sleeps until some arrives. Only while
// the speaker sounds does it wake in between, to keep the audio output fed.
//
// The page's thread is the game's: while the game works, the page can neither paint
// nor answer. So a game that has worked for a while without resting (start-up: the
// screen, the title, the sheets) rests for a moment at its next call for input or
// for the timer, as the page's input arrives only while the game rests.
// The game cannot tell: no tick is delivered or lost there (the clock runs on as
// during any work), and the picture is shown only where the game shows it.
#pragma once

#include <emscripten/html5.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc/click_counter.h"
#include "platform/pc/machine.h"
#include "platform/real_time/real_time_host.h"
#include "platform/web/web_display.h"
#include "platform/web/web_sound.h"

namespace cs {

class WebHost final : public RealTimeHost {
  public:
    WebHost(Machine& pc, WebDisplay& display, WebSound& sound);

    // Starts taking the page's keys and pointer events (once the screen is open), and
    // rests for a moment when the game has worked a while.
    void listen();

    std::uint64_t elapsed_ns() const override;
    // The page's event handlers have already put every arrived input in place.
    // Rests for a moment when the game has worked a while: see above.
    void collect_input() override { breathe(); }
    void key_poll() override;
    void tick_handler_installed() override;
    void doze() override;
    void wait_for_input() override;
    void input_flushed(Flush what) override;

    // The page keeps the records in the browser's storage.
    void keep_record(std::string_view row) override;

    // From the browser's clock and time zone, as system_local_date_time writes it.
    std::string local_date_time() const override;
    // Straight to the browser's console, without the C library's streams.
    void console_output(std::string_view text) override;
    [[noreturn]] void exit_process(int status) override;

  protected:
    std::uint64_t ms_since_midnight() const override;
    // Feeds the speaker meanwhile; lets the page run once even when the deadline has passed.
    void sleep_until(std::uint64_t deadline_ns) override;

  private:
    void feed_speaker() { sound_.feed(elapsed_ns()); }
    // Rests for no time (the page runs what is waiting, paints, takes input) once
    // the game has worked for kBusyNs since its last rest.
    void breathe();
    // Sleeps until the deadline, or until input arrives when `input_ends` (no
    // deadline: until input); while the speaker sounds, no longer than a feed.
    void rest(std::uint64_t deadline_ns, bool input_ends);

    // An event the page hands over after a flush that was made before it.
    static bool made_before(double timestamp_ms, double flushed_at_ms);
    static EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* event, void* self);

    Machine& pc_;
    WebDisplay& display_;
    WebSound& sound_;
    double start_ms_;
    std::uint64_t rested_at_ns_ = 0;  // the end of the latest rest
    // The page's clock at the latest flush of the keys, and of the presses.
    double keys_flushed_at_ms_ = 0;
    double presses_flushed_at_ms_ = 0;
    ClickCounter click_counter_;
};

}  // namespace cs
