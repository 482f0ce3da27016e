// SPDX-License-Identifier: MIT
// The PC the game runs on: the handful of DOS, BIOS, VGA, keyboard, mouse-driver,
// timer and speaker services it calls.
//
// `Machine` is the PC itself, the same on every machine: video memory, palette,
// mode, text screen and console, keyboard buffer, mouse driver, speaker ports, the
// tick handler and the close handler. What differs from one machine to another sits
// behind three narrow back-ends, each chosen on its own (platform/host.h,
// platform/display.h, platform/sound_output.h): the host (clock, sleeping, input,
// memory, the process), the display and the sound output. Three assemblies pick
// them: the desktop on SDL2 (platform/sdl/), the browser (platform/web/) and the
// simulated machine for tests (platform/sim/). The game code never knows which one
// it runs on; it reaches the machine through machine() and the small service files
// beside this one (timer, keyboard, mouse, input, speaker).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "assets/pointer.h"
#include "assets/screen_size.h"
#include "platform/pc/key_buffer.h"
#include "platform/pc/mouse_driver.h"
#include "platform/pc/pc_types.h"
#include "platform/pc/tick_clock.h"

namespace cs {

class Display;
class Host;
class SoundOutput;

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;

enum class VideoMode { text, graphics };

// Every request of the program notes that the program is busy. A poll of the
// keyboard that finds nothing while the program has done nothing since the previous
// empty poll means the program is only waiting for input: the host may then doze
// (or, simulated, skip ahead).
class Machine {
  public:
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // --- Video adapter ------------------------------------------------------
    // Display-combination check: true when a VGA (here: a display we can open)
    // exists. The sound output starts once the display is open; one that cannot
    // start leaves the game silent.
    bool vga_present();
    // 320 x 200 x 256 graphics mode: loads the VGA default palette.
    void set_graphics_mode();
    // 80 x 25 text mode: clears the text screen, cursor at 0, 0.
    void set_text_mode();
    // The 64,000 bytes of video memory shown in graphics mode.
    std::uint8_t* video_memory() { return video_.data(); }
    // One DAC register, 6-bit components.
    void set_dac_register(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                          std::uint8_t blue);
    // The BIOS 8 x 8 character set: 256 glyphs of 8 bytes, bit 7 leftmost.
    const std::uint8_t* font_8x8() const;
    // BIOS string output in graphics mode: from a text row and column of the 40 x 25
    // grid, in a colour; line feed and carriage return obeyed.
    void write_graphics_text(int row, int column, std::uint8_t colour, std::string_view text);

    // --- Console (text screen and standard output) ----------------------------
    // Text cursor to a row, column 0.
    void set_cursor_row(int row);
    // Writes text at the cursor; CR and LF move the cursor as on the text screen.
    void write_console(std::string_view text);

    // --- Memory ------------------------------------------------------------------
    // Allocates a block of the given number of 16-byte paragraphs. On failure returns
    // nullptr and sets error to the allocator's reason code (7, 8 or 9).
    std::uint8_t* allocate_block(std::uint16_t paragraphs, std::uint8_t& error);
    // Releases a block; false when the allocator refuses.
    bool release_block(std::uint8_t* block);

    // --- Clock ---------------------------------------------------------------------
    // Sets or clears the user-tick handler (nullptr: none).
    void set_tick_handler(TickHandler handler);
    TickHandler tick_handler() const { return tick_handler_; }
    // Starts or stops the system-timer hook; a tick source always runs.
    void set_timer_hooked(bool hooked) { timer_hooked_ = hooked; }
    // Sleeps until the next tick boundary, gathering input meanwhile, and calls the
    // tick handler once for every tick that has passed. Shows the video memory first.
    void wait_for_tick();
    TimeOfDay time_of_day();
    // System-timer ticks since the machine started.
    std::uint64_t current_tick() const;

    // --- Keyboard BIOS -----------------------------------------------------------------
    // Peek/read: true with the oldest waiting key. Shows the video memory and gathers
    // input first; never blocks for long (dozes when polled in a tight loop).
    bool read_key(KeyWord& key);
    // Blocks until some input or the next tick, gathering input; shows the video memory.
    void wait_for_input();
    // Gathers the input that has arrived (keys into the buffer, mouse events to the
    // driver) without waiting, so that a question about the mouse sees what came
    // together with a key.
    void collect_input();
    // Forgets the keys made until now: gathers the input that has arrived, then empties
    // the keyboard buffer (the DOS buffer flush). A host whose input can arrive late
    // (the browser's) drops, as it arrives, a key or a press made before this moment.
    // Presses already handed to the mouse event handler are the handler's to clear.
    // A double click under way was begun before now, so its further presses go too.
    void flush_input();
    // The same for the mouse alone: the keys typed ahead stay in the buffer.
    void flush_presses();
    // Keys the buffer has taken in since the start, and those read or flushed since.
    // A press stamped with keys_typed() when it arrives comes before every waiting
    // key once keys_gone() has reached its stamp.
    std::uint32_t keys_typed() const { return keys_.taken_in(); }
    std::uint32_t keys_gone() const { return keys_.left(); }

    // --- Mouse driver ----------------------------------------------------------------------
    // Reset: false when no driver answers. Hide count becomes 1.
    bool mouse_reset();
    // Registers the event handler with a condition mask (0 unregisters).
    void mouse_set_handler(MouseHandler handler, std::uint16_t mask);
    void mouse_show();
    void mouse_hide();
    void mouse_set_x_range(std::uint16_t min, std::uint16_t max);
    void mouse_set_y_range(std::uint16_t min, std::uint16_t max);
    void mouse_set_shape(const PointerShape& shape);

    // --- Speaker -----------------------------------------------------------------------------
    // Interval-timer channel 2 divisor (0 stands for 65536).
    void set_tone_divisor(std::uint16_t divisor);
    // Speaker gate port: bits 0 and 1 set let the tone through.
    std::uint8_t speaker_port() const { return speaker_port_; }
    void set_speaker_port(std::uint8_t value);

    // --- Speech --------------------------------------------------------------------------------
    // Says the text aloud in the background, cutting short whatever is being said;
    // returns at once. A text of one letter is said as the letter's name. A machine
    // that cannot speak stays silent.
    void say(std::string_view text);
    // Cuts short what is being said.
    void stop_saying();
    // Tells the display that speech was turned off or on during play.
    void speech_switched(bool on);
    // Tells a screen reader, where the display has one, what just happened.
    void announce(std::string_view text);
    // The screen shown waits for any key or click, or has stopped waiting.
    void waiting_for_any_key(bool waiting);
    // The screen shown asks a question that only its own answers end (the quit
    // panel: Y or N), or has stopped asking.
    void waiting_for_answer(bool waiting);

    // --- Records of play -------------------------------------------------------------------
    // The local date and time, ISO 8601 with the offset from UTC.
    std::string local_date_time() const;
    // Keeps a finished round's record, one CSV row, on this device; returns at once.
    void keep_record(std::string_view row);
    // --- Process -------------------------------------------------------------------------------
    void set_close_handler(CloseHandler handler) { close_handler_ = handler; }
    [[noreturn]] void exit_process(int status);

    // --- The devices' side: what the host's input hands over -------------------------
    // A key typed; false when the buffer is full and the key is dropped, as the BIOS did.
    bool key_typed(KeyWord key) { return keys_.push(key); }
    MouseDriver& mouse_device() { return mouse_; }
    // The orderly way out requested by the user (window closed, SIGTERM); runs at most once.
    void request_close();
    // Input arrived: the next empty poll is not idling.
    void input_arrived() { note_activity(); }
    // The system timer ticked `count` times: the user-tick handler is called for each.
    void deliver_ticks(std::uint64_t count);

    // --- What the machine holds, for the displays and for tests -----------------------
    VideoMode video_mode() const { return mode_; }
    const std::array<std::uint8_t, kScreenBytes>& video() const { return video_; }
    const std::array<std::uint8_t, 256 * 3>& palette() const { return palette_; }
    const std::array<std::uint8_t, kTextColumns * kTextRows>& text_screen() const { return text_; }
    // The bytes the monitor shows: the picture in graphics mode, the text screen in text mode.
    std::span<const std::uint8_t> shown_content() const {
        if (mode_ == VideoMode::graphics) {
            return video_;
        }
        return text_;
    }
    std::string_view text_row(int row) const;
    bool timer_hooked() const { return timer_hooked_; }
    std::uint16_t tone_divisor() const { return tone_divisor_; }
    bool speaker_on() const { return (speaker_port_ & 3) == 3; }
    const MouseDriver& mouse() const { return mouse_; }

  protected:
    // The back-ends are the assembly's; they outlive the machine's use of them.
    Machine(Host& host, Display& display, SoundOutput& sound);
    ~Machine() = default;

    KeyBuffer keys_;
    MouseDriver mouse_;

  private:
    // Something happened besides an empty poll: the next empty poll is not idling.
    void note_activity() { polled_empty_ = false; }
    void speaker_changed();

    Host& host_;
    Display& display_;
    SoundOutput* sound_;  // the silent output once the sound output failed to start

    std::array<std::uint8_t, kScreenBytes> video_{};
    std::array<std::uint8_t, 256 * 3> palette_{};
    std::array<std::uint8_t, kTextColumns * kTextRows> text_{};
    int cursor_row_ = 0;
    int cursor_column_ = 0;
    VideoMode mode_ = VideoMode::text;
    TickHandler tick_handler_ = nullptr;
    bool timer_hooked_ = false;
    std::uint16_t tone_divisor_ = 0;
    std::uint8_t speaker_port_ = 0;
    CloseHandler close_handler_ = nullptr;
    bool closing_ = false;
    // Set by an input poll that found nothing; cleared by anything else.
    bool polled_empty_ = false;
};

// The machine the game runs on; set once by the program's entry (or a test).
Machine& machine();
void set_machine(Machine* m);
// Ends the process through the machine.
[[noreturn]] void exit_process(int status);

}  // namespace cs
