// SPDX-License-Identifier: MIT
#include "platform/pc/machine.h"

#include <algorithm>
#include <cstdlib>

#include "assets/font.h"
#include "platform/pc/display.h"
#include "platform/pc/host.h"
#include "platform/pc/sound_output.h"
#include "platform/pc/vga_palette.h"

namespace cs {

namespace {
// Carries out the program's requests on the state held here and passes to the host, display and
// sound back-ends what needs a real device. Most requests call note_activity(), which clears the
// flag read_key() uses to tell idle polling from work. Drawing and console calls only change
// memory; the picture goes to the display when the program polls for a key or waits. Ticks come
// back from the host's wait as a count, and the tick handler runs for them on the caller's stack.
// set_machine() must run before machine() or the free exit_process() is used.
Machine* current_machine = nullptr;
SilentOutput silence;  // for a machine whose sound output does not start
}  // namespace

Machine& machine() {
    return *current_machine;
}

void set_machine(Machine* m) {
    current_machine = m;
}

void exit_process(int status) {
    current_machine->exit_process(status);
}

Machine::Machine(Host& host, Display& display, SoundOutput& sound)
    : host_(host), display_(display), sound_(&sound), palette_(kVgaDefaultPalette) {
    // text_row() trims spaces, not zero bytes, so untouched rows read as empty only because the
    // screen starts out as blanks.
    text_.fill(' ');
}

// --- Video adapter ----------------------------------------------------------------

bool Machine::vga_present() {
    if (!display_.open()) {
        return false;
    }
    if (!sound_->open()) {
        // Swapping in the silent output lets later calls use sound_ without a check, and a sound
        // failure does not count as a missing display.
        sound_ = &silence;
    }
    return true;
}

void Machine::set_graphics_mode() {
    note_activity();
    mode_ = VideoMode::graphics;
    video_.fill(0);
    palette_ = kVgaDefaultPalette;
}

void Machine::set_text_mode() {
    note_activity();
    mode_ = VideoMode::text;
    text_.fill(' ');
    cursor_row_ = 0;
    cursor_column_ = 0;
    palette_ = kVgaDefaultPalette;
}

void Machine::set_dac_register(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                               std::uint8_t blue) {
    note_activity();
    // The mask keeps the low six bits: 63 stays 63, but 64 becomes 0.
    palette_[index * 3 + 0] = red & 63;
    palette_[index * 3 + 1] = green & 63;
    palette_[index * 3 + 2] = blue & 63;
}

const std::uint8_t* Machine::font_8x8() const {
    return kFont8x8.data();
}

void Machine::write_graphics_text(int row, int column, std::uint8_t colour, std::string_view text) {
    note_activity();
    constexpr int kColumns = kScreenWidth / 8, kRows = kScreenHeight / 8;
    for (const char ch : text) {
        if (ch == '\n') {
            ++row;
            continue;
        }
        if (ch == '\r') {
            column = 0;
            continue;
        }
        // The wrap waits for the next character to draw, so text that just fills column 39 does
        // not move down a row by itself.
        if (column >= kColumns) {  // the BIOS wraps to the next row
            column = 0;
            ++row;
        }
        // The row never goes back up, so the rest of the string could not be seen; stopping also
        // keeps the writes below from running past the end of video memory.
        if (row >= kRows) {
            break;
        }
        // Plain char may be signed; without the cast, codes from 128 up could point before the
        // font.
        const std::uint8_t* glyph = kFont8x8.data() + 8 * static_cast<std::uint8_t>(ch);
        for (int r = 0; r < 8; ++r) {
            std::uint8_t* out = video_.data() + (row * 8 + r) * kScreenWidth + column * 8;
            for (int k = 0; k < 8; ++k) {
                // Clear bits paint colour 0, so a glyph replaces its whole cell: a row of 0x81
                // colours pixels 0 and 7 and blanks the six between.
                out[k] = (glyph[r] & (0x80 >> k)) ? colour : 0;
            }
        }
        ++column;
    }
}

// --- Console ------------------------------------------------------------------------

void Machine::set_cursor_row(int row) {
    note_activity();
    cursor_row_ = std::clamp(row, 0, kTextRows - 1);
    cursor_column_ = 0;
    host_.cursor_placed();
}

void Machine::write_console(std::string_view text) {
    note_activity();
    for (const char ch : text) {
        if (ch == '\r') {
            cursor_column_ = 0;
        } else if (ch == '\n') {
            if (cursor_row_ == kTextRows - 1) {  // scroll the text screen up one row
                // The rows overlap, which a forward copy to a lower position allows. The cursor
                // stays on the last row, now blank.
                std::copy(text_.begin() + kTextColumns, text_.end(), text_.begin());
                std::fill(text_.end() - kTextColumns, text_.end(), ' ');
            } else {
                ++cursor_row_;
            }
        } else {
            if (cursor_column_ == kTextColumns) {  // wraps to the next line
                cursor_column_ = 0;
                write_console("\n");
            }
            text_[cursor_row_ * kTextColumns + cursor_column_] = static_cast<std::uint8_t>(ch);
            ++cursor_column_;
        }
    }
    host_.console_output(text);
}

// The view points into text_, so later writes to the screen change what it shows; copy it to keep
// it. A blank row gives an empty view.
std::string_view Machine::text_row(int row) const {
    std::string_view line(reinterpret_cast<const char*>(text_.data()) + row * kTextColumns,
                          kTextColumns);
    const auto end = line.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : line.substr(0, end + 1);
}

// --- Memory ------------------------------------------------------------------------

std::uint8_t* Machine::allocate_block(std::uint16_t paragraphs, std::uint8_t& error) {
    return host_.allocate_block(paragraphs, error);
}

bool Machine::release_block(std::uint8_t* block) {
    return host_.release_block(block);
}

// --- Clock -----------------------------------------------------------------------------

void Machine::set_tick_handler(TickHandler handler) {
    note_activity();
    host_.tick_handler_installed();
    tick_handler_ = handler;
}

void Machine::wait_for_tick() {
    note_activity();
    // Shown before the sleep, so what the program has just drawn is visible during it.
    display_.show(*this);
    deliver_ticks(host_.wait_for_tick());
}

void Machine::deliver_ticks(std::uint64_t count) {
    for (std::uint64_t i = 0; i < count; ++i) {
        // The handler is looked up again for each tick, so one that clears or replaces itself
        // takes effect from the next. After a sleep of 3 ticks it runs 3 times.
        if (tick_handler_ != nullptr) {
            tick_handler_();
        }
    }
}

TimeOfDay Machine::time_of_day() {
    return host_.time_of_day();
}

std::uint64_t Machine::current_tick() const {
    return host_.current_tick();
}

// --- Keyboard BIOS -------------------------------------------------------------------

bool Machine::read_key(KeyWord& key) {
    display_.show(*this);
    host_.key_poll();
    if (keys_.pop(key)) {
        note_activity();
        return true;
    }
    // The first empty poll only sets the flag; the second in a row dozes. A key found, a noted
    // request or input_arrived() starts this over, so a program that works between polls is not
    // slowed.
    if (polled_empty_) {  // polled in a loop with nothing done in between
        host_.doze();
    }
    polled_empty_ = true;
    return false;
}

void Machine::wait_for_input() {
    note_activity();
    display_.show(*this);
    host_.wait_for_input();
}

void Machine::collect_input() {
    host_.collect_input();
}

void Machine::flush_input() {
    note_activity();
    host_.input_flushed(Flush::keys_and_presses);
    // Gathering comes before clearing: a key that has arrived but is not yet in the buffer would
    // otherwise survive the flush.
    host_.collect_input();
    keys_.clear();
    mouse_.end_gesture();
}

void Machine::flush_presses() {
    note_activity();
    host_.input_flushed(Flush::presses);
    host_.collect_input();
    mouse_.end_gesture();
}

// --- Mouse driver ----------------------------------------------------------------------

bool Machine::mouse_reset() {
    note_activity();
    // Asked anew at each reset, and before it, so the driver resets with the host's current
    // answer.
    mouse_.present = host_.mouse_present();
    return mouse_.reset();
}

void Machine::mouse_set_handler(MouseHandler handler, std::uint16_t mask) {
    note_activity();
    mouse_.set_handler(handler, mask);
}

void Machine::mouse_show() {
    note_activity();
    mouse_.show();
    display_.pointer_shown_or_hidden(true);
}

void Machine::mouse_hide() {
    note_activity();
    mouse_.hide();
    display_.pointer_shown_or_hidden(false);
}

void Machine::mouse_set_x_range(std::uint16_t min, std::uint16_t max) {
    note_activity();
    mouse_.set_x_range(min, max);
}

void Machine::mouse_set_y_range(std::uint16_t min, std::uint16_t max) {
    note_activity();
    mouse_.set_y_range(min, max);
}

void Machine::mouse_set_shape(const PointerShape& shape) {
    note_activity();
    mouse_.set_shape(shape);
}

// --- Speaker -------------------------------------------------------------------------------

void Machine::set_tone_divisor(std::uint16_t divisor) {
    note_activity();
    tone_divisor_ = divisor;
    speaker_changed();
}

void Machine::set_speaker_port(std::uint8_t value) {
    note_activity();
    speaker_port_ = value;
    speaker_changed();
}

// Both port writes end here, so the sound output gets divisor and gate together with the tick of
// the change. Port value 3 lets the tone through; 1 or 2 alone does not.
void Machine::speaker_changed() {
    sound_->speaker_changed(host_.current_tick(), {tone_divisor_, speaker_on()});
}

// --- Speech --------------------------------------------------------------------------------

void Machine::say(std::string_view text) {
    note_activity();
    sound_->say(host_.current_tick(), text);
}

void Machine::stop_saying() {
    note_activity();
    sound_->stop_saying();
}

std::string Machine::local_date_time() const {
    return host_.local_date_time();
}

void Machine::keep_record(std::string_view row) {
    note_activity();
    host_.keep_record(row);
}

void Machine::speech_switched(bool on) {
    display_.speech_switched(on);
}

void Machine::announce(std::string_view text) {
    note_activity();
    display_.announce(text);
}

void Machine::waiting_for_any_key(bool waiting) {
    note_activity();
    display_.waiting_for_any_key(waiting);
}

void Machine::waiting_for_answer(bool waiting) {
    note_activity();
    display_.waiting_for_answer(waiting);
}

// --- Process -------------------------------------------------------------------------------

void Machine::request_close() {
    // Without a handler the request is dropped and closing_ stays false, so a later one can still
    // succeed.
    if (closing_ || close_handler_ == nullptr) {
        return;
    }
    // Set before the call, so a second request made while the handler runs returns at once.
    closing_ = true;
    close_handler_();
}

void Machine::exit_process(int status) {
    // Sound must close first, because the host's call does not come back.
    sound_->close();
    host_.exit_process(status);
    std::abort();  // a host's exit_process does not return
}

}  // namespace cs
