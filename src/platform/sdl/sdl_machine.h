// The real PC, on SDL2: a window for the display, the keyboard and mouse, a
// monotonic clock for the system timer, the sound device for the speaker, standard
// output for the console.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>

#include "platform/pc_machine.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_display.h"
#include "platform/tick_delivery.h"

namespace cs {

class SdlMachine : public PcMachine {
  public:
    SdlMachine();
    ~SdlMachine() override;

    bool vga_present() override;
    void set_graphics_mode() override;
    void set_text_mode() override;
    void set_tick_handler(TickHandler handler) override;
    void wait_for_tick() override;
    TimeOfDay time_of_day() override;
    bool read_key(KeyWord& key) override;
    void wait_for_input() override;
    void collect_input() override { pump_events(); }
    [[noreturn]] void exit_process(int status) override;

    // The clock, for measurements: time since the machine started and ticks passed.
    std::uint64_t elapsed_ns() const;
    std::uint64_t current_tick() const;

  protected:
    void console_output(std::string_view text) override;
    void speaker_changed() override;

  private:
    void pump_events();
    void handle(const SDL_Event& event);
    // Sleeps until the deadline (nanoseconds since start), handling input meanwhile.
    void sleep_until(std::uint64_t deadline_ns);

    SdlDisplay display_;
    std::chrono::steady_clock::time_point start_;
    SdlAudio audio_;
    TickDelivery ticks_;
};

}  // namespace cs
