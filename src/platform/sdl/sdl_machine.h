// SPDX-License-Identifier: MIT
// The real PC, on SDL2: a window for the display, the keyboard and mouse, a
// monotonic clock for the system timer, the sound device for the speaker, standard
// output for the console.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/real_time_machine.h"
#include "platform/sdl/espeak_voice.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_display.h"
#include "platform/terminal_text.h"

namespace cs {

class SdlMachine : public RealTimeMachine {
  public:
    // Speech in the language (empty: English).
    explicit SdlMachine(std::string language = {});
    ~SdlMachine() override;

    bool vga_present() override;
    // SDL stamps each event as it takes it from the system, on this thread, while
    // pumping: once pumped, nothing made earlier can still be on its way, so a flush
    // needs no look at the events' times.
    void collect_input() override { pump_events(); }
    [[noreturn]] void exit_process(int status) override;

    std::uint64_t elapsed_ns() const override;

  protected:
    void do_set_graphics_mode() override;
    void do_set_text_mode() override;
    bool take_key(KeyWord& key) override;
    void doze() override;
    void do_wait_for_input() override;
    std::uint64_t ms_since_midnight() const override;
    void sleep_until(std::uint64_t deadline_ns) override;
    void show_picture() override { display_.show(*this); }
    void toggle_full_screen() override { display_.toggle_fullscreen(); }
    void console_output(std::string_view text) override;
    void do_set_cursor_row(int row) override;
    void speaker_changed() override;
    void do_say(std::string_view text) override { voice_.say(text, current_tick()); }
    void do_stop_saying() override { voice_.stop(); }

  private:
    void pump_events();
    void handle(const SDL_Event& event);

    SdlDisplay display_;
    std::chrono::steady_clock::time_point start_;
    std::string language_;
    EspeakVoice voice_;  // outlives the audio device, which mixes its speech
    SdlAudio audio_;
    TerminalText terminal_;  // the console as standard output shows it
};

}  // namespace cs
