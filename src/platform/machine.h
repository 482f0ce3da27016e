// SPDX-License-Identifier: MIT
// The PC the game runs on: the handful of DOS, BIOS, VGA, keyboard, mouse-driver,
// timer and speaker services it calls, behind one narrow interface.
//
// Three machines implement it: the real one on SDL2, a simulated one for tests
// (virtual clock, scripted input, captured output) and one for the browser. The
// game code never knows which one it runs on; it reaches the machine through
// machine() and the small service files beside this one (timer, keyboard, mouse,
// input, speaker).
#pragma once

#include <cstdint>
#include <string_view>

#include "assets/pointer.h"
#include "assets/screen_size.h"
#include "platform/tick_clock.h"

namespace cs {

// A keystroke as the keyboard BIOS delivers it: scan code in the high byte,
// character code in the low byte.
using KeyWord = std::uint16_t;

// Called once per timer tick while installed (the user-tick interrupt).
using TickHandler = void (*)();
// Called by the mouse driver for each event: condition mask, buttons, x in
// driver units (two a pixel), y in pixels.
using MouseHandler = void (*)(std::uint16_t mask, std::uint16_t buttons, std::uint16_t x,
                              std::uint16_t y);
// Called when the user asks the program to end (window closed, SIGTERM, Ctrl+C).
using CloseHandler = void (*)();

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;

// The program's requests that change the machine (modes, drawing, console, tick
// handler, waits, mouse driver, speaker) are public wrappers: each notes that the
// program is busy, then calls the machine's own virtual do_ function. Questions,
// memory and the process are virtual functions called directly. A poll of the
// keyboard that finds nothing while the program has done nothing since the previous
// empty poll means the program is only waiting for input: the machine may then doze
// (or, simulated, skip ahead).
class Machine {
  public:
    virtual ~Machine() = default;

    // --- Video adapter ------------------------------------------------------
    // Display-combination check: true when a VGA (here: a display we can open) exists.
    virtual bool vga_present() = 0;
    // 320 x 200 x 256 graphics mode: loads the VGA default palette.
    void set_graphics_mode() {
        note_activity();
        do_set_graphics_mode();
    }
    // 80 x 25 text mode: clears the text screen, cursor at 0, 0.
    void set_text_mode() {
        note_activity();
        do_set_text_mode();
    }
    // The 64,000 bytes of video memory shown in graphics mode.
    virtual std::uint8_t* video_memory() = 0;
    // One DAC register, 6-bit components.
    void set_dac_register(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                          std::uint8_t blue) {
        note_activity();
        do_set_dac_register(index, red, green, blue);
    }
    // The BIOS 8 x 8 character set: 256 glyphs of 8 bytes, bit 7 leftmost.
    virtual const std::uint8_t* font_8x8() = 0;
    // BIOS string output in graphics mode: from a text row and column of the 40 x 25
    // grid, in a colour; line feed and carriage return obeyed.
    void write_graphics_text(int row, int column, std::uint8_t colour, std::string_view text) {
        note_activity();
        do_write_graphics_text(row, column, colour, text);
    }

    // --- Console (text screen and standard output) ----------------------------
    // Text cursor to a row, column 0.
    void set_cursor_row(int row) {
        note_activity();
        do_set_cursor_row(row);
    }
    // Writes text at the cursor; CR and LF move the cursor as on the text screen.
    void write_console(std::string_view text) {
        note_activity();
        do_write_console(text);
    }

    // --- Memory ------------------------------------------------------------------
    // Allocates a block of the given number of 16-byte paragraphs. On failure returns
    // nullptr and sets error to the allocator's reason code (7, 8 or 9).
    virtual std::uint8_t* allocate_block(std::uint16_t paragraphs, std::uint8_t& error) = 0;
    // Releases a block; false when the allocator refuses.
    virtual bool release_block(std::uint8_t* block) = 0;

    // --- Clock ---------------------------------------------------------------------
    // Sets or clears the user-tick handler (nullptr: none).
    void set_tick_handler(TickHandler handler) {
        note_activity();
        do_set_tick_handler(handler);
    }
    virtual TickHandler tick_handler() = 0;
    // Starts or stops the system-timer hook; a tick source always runs.
    virtual void set_timer_hooked(bool hooked) = 0;
    // Sleeps until the next tick boundary, gathering input meanwhile, and calls the
    // tick handler once for every tick that has passed. Shows the video memory first.
    void wait_for_tick() {
        note_activity();
        do_wait_for_tick();
    }
    virtual TimeOfDay time_of_day() = 0;

    // --- Keyboard BIOS -----------------------------------------------------------------
    // Peek/read: true with the oldest waiting key. Shows the video memory and gathers
    // input first; never blocks for long (dozes briefly when polled in a tight loop).
    bool read_key(KeyWord& key);
    // Blocks until some input or the next tick, gathering input; shows the video memory.
    void wait_for_input() {
        note_activity();
        do_wait_for_input();
    }
    // Gathers the input that has arrived (keys into the buffer, mouse events to the
    // driver) without waiting, so that a question about the mouse sees what came
    // together with a key.
    virtual void collect_input() = 0;
    // Forgets the keys made until now: gathers the input that has arrived, then empties
    // the keyboard buffer (the DOS buffer flush). A machine whose input can arrive late
    // (the browser's) drops, as it arrives, a key or a press made before this moment.
    // Presses already handed to the mouse event handler are the handler's to clear.
    void flush_input() {
        note_activity();
        do_flush_input();
    }

    // --- Mouse driver ----------------------------------------------------------------------
    // Reset: false when no driver answers. Hide count becomes 1.
    bool mouse_reset() {
        note_activity();
        return do_mouse_reset();
    }
    // Registers the event handler with a condition mask (0 unregisters).
    void mouse_set_handler(MouseHandler handler, std::uint16_t mask) {
        note_activity();
        do_mouse_set_handler(handler, mask);
    }
    void mouse_show() {
        note_activity();
        do_mouse_show();
    }
    void mouse_hide() {
        note_activity();
        do_mouse_hide();
    }
    void mouse_set_x_range(std::uint16_t min, std::uint16_t max) {
        note_activity();
        do_mouse_set_x_range(min, max);
    }
    void mouse_set_y_range(std::uint16_t min, std::uint16_t max) {
        note_activity();
        do_mouse_set_y_range(min, max);
    }
    void mouse_set_shape(const PointerShape& shape) {
        note_activity();
        do_mouse_set_shape(shape);
    }

    // --- Speaker -----------------------------------------------------------------------------
    // Interval-timer channel 2 divisor (0 stands for 65536).
    void set_tone_divisor(std::uint16_t divisor) {
        note_activity();
        do_set_tone_divisor(divisor);
    }
    // Speaker gate port: bits 0 and 1 set let the tone through.
    virtual std::uint8_t speaker_port() = 0;
    void set_speaker_port(std::uint8_t value) {
        note_activity();
        do_set_speaker_port(value);
    }

    // --- Process -------------------------------------------------------------------------------
    virtual void set_close_handler(CloseHandler handler) = 0;
    [[noreturn]] virtual void exit_process(int status) = 0;

  protected:
    // Something happened besides an empty poll (input arrived, for one): the next
    // empty poll is not idling.
    void note_activity() { polled_empty_ = false; }

    // read_key's two halves: shows the video memory, gathers input and takes the oldest
    // waiting key; and, after a second empty poll in a row, waits a little.
    virtual bool take_key(KeyWord& key) = 0;
    virtual void doze() = 0;

    virtual void do_set_graphics_mode() = 0;
    virtual void do_set_text_mode() = 0;
    virtual void do_set_dac_register(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                                     std::uint8_t blue) = 0;
    virtual void do_write_graphics_text(int row, int column, std::uint8_t colour,
                                        std::string_view text) = 0;
    virtual void do_set_cursor_row(int row) = 0;
    virtual void do_write_console(std::string_view text) = 0;
    virtual void do_set_tick_handler(TickHandler handler) = 0;
    virtual void do_wait_for_tick() = 0;
    virtual void do_wait_for_input() = 0;
    virtual void do_flush_input() = 0;
    virtual bool do_mouse_reset() = 0;
    virtual void do_mouse_set_handler(MouseHandler handler, std::uint16_t mask) = 0;
    virtual void do_mouse_show() = 0;
    virtual void do_mouse_hide() = 0;
    virtual void do_mouse_set_x_range(std::uint16_t min, std::uint16_t max) = 0;
    virtual void do_mouse_set_y_range(std::uint16_t min, std::uint16_t max) = 0;
    virtual void do_mouse_set_shape(const PointerShape& shape) = 0;
    virtual void do_set_tone_divisor(std::uint16_t divisor) = 0;
    virtual void do_set_speaker_port(std::uint8_t value) = 0;

  private:
    // Set by an input poll that found nothing; cleared by anything else.
    bool polled_empty_ = false;
};

// The machine the game runs on; set once by the program's entry (or a test).
Machine& machine();
void set_machine(Machine* m);
// Ends the process through the machine.
[[noreturn]] void exit_process(int status);

}  // namespace cs
