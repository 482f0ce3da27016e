// The PC in a web page: a canvas for the display, the page's keyboard and mouse
// events, the page's clock for the system timer, the audio thread for the speaker.
// The game's blocking waits sleep through the browser's event loop (Asyncify), so
// input arrives while the game waits, as the interrupts brought it on the PC.
#pragma once

#include <emscripten/html5.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/pc_machine.h"
#include "platform/speaker_feed.h"
#include "platform/tick_delivery.h"

namespace cs {

class WebMachine : public PcMachine {
  public:
    WebMachine();

    bool vga_present() override;
    void set_tick_handler(TickHandler handler) override;
    void wait_for_tick() override;
    TimeOfDay time_of_day() override;
    bool read_key(KeyWord& key) override;
    void wait_for_input() override;
    // The page's event handlers have already put every arrived input in place.
    void collect_input() override {}
    [[noreturn]] void exit_process(int status) override;

  protected:
    void console_output(std::string_view text) override;
    void speaker_changed() override;

  private:
    std::uint64_t elapsed_ns() const;
    std::uint64_t current_tick() const;
    // Sleeps until the deadline (nanoseconds since start), feeding the speaker meanwhile;
    // lets the page run once even when the deadline has passed.
    void sleep_until(std::uint64_t deadline_ns);
    // Puts the picture on the canvas if anything visible changed since the last time.
    void show();
    void feed_speaker();

    static EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* event, void* self);

    double start_ms_;
    TickDelivery ticks_;
    bool input_arrived_ = false;
    SpeakerFeed speaker_;
    std::vector<float> samples_;
    // What was shown last, to skip frames that change nothing.
    bool shown_once_ = false;
    VideoMode shown_mode_ = VideoMode::text;
    std::vector<std::uint8_t> shown_pixels_;
    std::array<std::uint8_t, 256 * 3> shown_palette_{};
    bool shown_pointer_visible_ = false;
    int shown_pointer_x_ = -1, shown_pointer_y_ = -1;
    std::vector<std::uint32_t> rgba_;
};

}  // namespace cs
