// SPDX-License-Identifier: MIT
// The PC in a web page: a canvas for the display, the page's keyboard and mouse
// events, the page's clock for the system timer, the audio thread for the speaker.
// The game's blocking waits sleep through the browser's event loop (Asyncify), so
// input arrives while the game waits, as the interrupts brought it on the PC.
//
// The page rests whenever the game does: a tick wait sleeps to its boundary in one
// go, and a game that only polls for input sleeps until some arrives. Only while
// the speaker sounds does it wake in between, to keep the audio output fed. Each
// picture hands the canvas only the rows that changed.
#pragma once

#include <emscripten/html5.h>

#include <cstdint>
#include <vector>

#include "platform/changed_picture.h"
#include "platform/real_time_machine.h"
#include "platform/speaker_feed.h"

namespace cs {

class WebMachine : public RealTimeMachine {
  public:
    WebMachine();

    bool vga_present() override;
    // The page's event handlers have already put every arrived input in place.
    void collect_input() override {}
    [[noreturn]] void exit_process(int status) override;

    std::uint64_t elapsed_ns() const override;

  protected:
    bool take_key(KeyWord& key) override;
    void doze() override;
    void do_wait_for_input() override;
    void do_flush_input() override;
    std::uint64_t ms_since_midnight() const override;
    // Feeds the speaker meanwhile; lets the page run once even when the deadline has passed.
    void sleep_until(std::uint64_t deadline_ns) override;
    void show_picture() override;
    void toggle_full_screen() override;
    void console_output(std::string_view text) override;
    void speaker_changed() override;
    // The page speaks with the browser's voices.
    void do_say(std::string_view text) override;
    void do_stop_saying() override;

  private:
    void feed_speaker();
    // Sleeps until the deadline, or until input arrives when `input_ends` (no
    // deadline: until input); while the speaker sounds, no longer than a feed.
    void rest(std::uint64_t deadline_ns, bool input_ends);
    bool sounding() const { return speaker_.started() && !speaker_.quiet(); }

    // An event the page hands over after a flush that was made before it.
    bool made_before_flush(double timestamp_ms) const;
    static EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* event, void* self);

    double start_ms_;
    double flushed_at_ms_ = 0;  // the page's clock at the latest flush_input
    SpeakerFeed speaker_;
    std::vector<float> samples_;
    ChangedPicture picture_;
    std::vector<std::uint32_t> rgba_;  // the changed rows in the canvas's byte order
};

}  // namespace cs
