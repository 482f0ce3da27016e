// SPDX-License-Identifier: MIT
#include "platform/pc_machine.h"

#include <algorithm>
#include <new>

#include "assets/font.h"
#include "platform/vga_palette.h"

namespace cs {

// Keeps the picture, text screen, palette and speaker ports in plain members, which the do_
// methods change and the header's accessors hand out for display. Both mode switches reload the
// default palette, so colours set through the DAC last only until the next switch. Console text
// lands in text_ and then goes on to console_output, while both speaker setters store their value
// before they call speaker_changed.
PcMachine::PcMachine() : palette_(kVgaDefaultPalette) {
    text_.fill(' ');
}

void PcMachine::do_set_graphics_mode() {
    mode_ = VideoMode::graphics;
    video_.fill(0);
    palette_ = kVgaDefaultPalette;
}

void PcMachine::do_set_text_mode() {
    mode_ = VideoMode::text;
    text_.fill(' ');
    cursor_row_ = 0;
    cursor_column_ = 0;
    palette_ = kVgaDefaultPalette;
}

void PcMachine::do_set_dac_register(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                                    std::uint8_t blue) {
    // Six bits are kept, so 63 stays 63 and 64 becomes 0. The highest element reached is 255 * 3 +
    // 2 = 767, the last one.
    palette_[index * 3 + 0] = red & 63;
    palette_[index * 3 + 1] = green & 63;
    palette_[index * 3 + 2] = blue & 63;
}

const std::uint8_t* PcMachine::font_8x8() {
    return kFont8x8.data();
}

void PcMachine::do_write_graphics_text(int row, int column, std::uint8_t colour,
                                       std::string_view text) {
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
        // Tested before drawing, so a text that ends exactly in the last column does not move on
        // to the next row.
        if (column >= kColumns) {  // the BIOS wraps to the next row
            column = 0;
            ++row;
        }
        if (row >= kRows) {
            break;
        }
        // The cast keeps characters from 128 up from becoming negative offsets where char is
        // signed.
        const std::uint8_t* glyph = kFont8x8.data() + 8 * static_cast<std::uint8_t>(ch);
        for (int r = 0; r < 8; ++r) {
            std::uint8_t* out = video_.data() + (row * 8 + r) * kScreenWidth + column * 8;
            for (int k = 0; k < 8; ++k) {
                // Clear glyph bits write colour 0, so the cell's old pixels do not show through.
                out[k] = (glyph[r] & (0x80 >> k)) ? colour : 0;
            }
        }
        ++column;
    }
}

void PcMachine::do_set_cursor_row(int row) {
    cursor_row_ = std::clamp(row, 0, kTextRows - 1);
    cursor_column_ = 0;
}

void PcMachine::do_write_console(std::string_view text) {
    for (const char ch : text) {
        if (ch == '\r') {
            cursor_column_ = 0;
        } else if (ch == '\n') {
            if (cursor_row_ == kTextRows - 1) {  // scroll the text screen up one row
                // The ranges overlap, which std::copy allows here because the destination starts
                // before the source.
                std::copy(text_.begin() + kTextColumns, text_.end(), text_.begin());
                std::fill(text_.end() - kTextColumns, text_.end(), ' ');
            } else {
                ++cursor_row_;
            }
        } else {
            // The column may rest one past the end after a full row. The wrap waits for the next
            // character, so a full row followed by "\r\n" leaves no blank row.
            if (cursor_column_ == kTextColumns) {
                cursor_column_ = 0;
                write_console("\n");
            }
            text_[cursor_row_ * kTextColumns + cursor_column_] = static_cast<std::uint8_t>(ch);
            ++cursor_column_;
        }
    }
    console_output(text);
}

std::string_view PcMachine::text_row(int row) const {
    std::string_view line(reinterpret_cast<const char*>(text_.data()) + row * kTextColumns,
                          kTextColumns);
    // The view returned points into text_, so later console writes show through it. A row of
    // spaces gives an empty view.
    const auto end = line.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : line.substr(0, end + 1);
}

std::uint8_t* PcMachine::allocate_block(std::uint16_t paragraphs, std::uint8_t& error) {
    // The trailing () zeroes the block, and error is written only on failure.
    auto* block = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(paragraphs) * 16]();
    if (block == nullptr) {
        error = 8;  // not enough memory
    }
    return block;
}

bool PcMachine::release_block(std::uint8_t* block) {
    delete[] block;
    return true;
}

void PcMachine::do_set_tone_divisor(std::uint16_t divisor) {
    tone_divisor_ = divisor;
    speaker_changed();
}

void PcMachine::do_set_speaker_port(std::uint8_t value) {
    speaker_port_ = value;
    speaker_changed();
}

void PcMachine::deliver_ticks(std::uint64_t count) {
    for (std::uint64_t i = 0; i < count; ++i) {
        // Read afresh for each tick, so a handler that replaces or removes itself takes effect
        // from the next one.
        if (tick_handler_ != nullptr) {
            tick_handler_();
        }
    }
}

void PcMachine::request_close() {
    if (closing_ || close_handler_ == nullptr) {
        return;
    }
    // Set before the call, so a request made from inside the handler returns at once. Without a
    // handler the flag stays clear and a later request can still succeed.
    closing_ = true;
    close_handler_();
}

}  // namespace cs
