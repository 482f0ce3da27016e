// SPDX-License-Identifier: MIT
#include "platform/pc_machine.h"

#include <algorithm>
#include <new>

#include "assets/font.h"
#include "platform/vga_palette.h"

namespace cs {

bool Machine::read_key(KeyWord& key) {
    if (take_key(key)) {
        note_activity();
        return true;
    }
    if (polled_empty_) {  // polled in a loop with nothing done in between
        doze();
    }
    polled_empty_ = true;
    return false;
}

// --- Keyboard buffer -----------------------------------------------------------

bool KeyBuffer::push(KeyWord key) {
    if (count_ == kCapacity) {
        return false;
    }
    keys_[(head_ + count_) % kCapacity] = key;
    ++count_;
    return true;
}

bool KeyBuffer::pop(KeyWord& key) {
    if (count_ == 0) {
        return false;
    }
    key = keys_[head_];
    head_ = (head_ + 1) % kCapacity;
    --count_;
    return true;
}

// --- Mouse driver ------------------------------------------------------------------

bool MouseDriver::reset() {
    if (!present) {
        return false;
    }
    hide_count_ = 1;
    x_ = 320;
    y_ = 100;
    x_min_ = 0;
    x_max_ = 639;
    y_min_ = 0;
    y_max_ = 199;
    left_down_ = false;
    handler_ = nullptr;
    mask_ = 0;
    return true;
}

void MouseDriver::set_handler(MouseHandler handler, std::uint16_t mask) {
    if (!present) {
        return;
    }
    handler_ = handler;
    mask_ = mask;
}

void MouseDriver::show() {
    if (present && hide_count_ > 0) {
        --hide_count_;
    }
}

void MouseDriver::hide() {
    if (present) {
        ++hide_count_;
    }
}

void MouseDriver::set_x_range(std::uint16_t min, std::uint16_t max) {
    if (!present) {
        return;
    }
    x_min_ = std::min(min, max);
    x_max_ = std::max(min, max);
    clamp();
}

void MouseDriver::set_y_range(std::uint16_t min, std::uint16_t max) {
    if (!present) {
        return;
    }
    y_min_ = std::min(min, max);
    y_max_ = std::max(min, max);
    clamp();
}

void MouseDriver::clamp() {
    x_ = std::clamp(x_, x_min_, x_max_);
    y_ = std::clamp(y_, y_min_, y_max_);
}

void MouseDriver::device_move(int x, int y) {
    if (!present) {
        return;
    }
    const int old_x = x_, old_y = y_;
    x_ = x;
    y_ = y;
    clamp();
    if (x_ != old_x || y_ != old_y) {
        report(1);
    }
}

void MouseDriver::device_button(bool left_down, int x, int y) {
    if (!present) {
        return;
    }
    const int old_x = x_, old_y = y_;
    x_ = x;
    y_ = y;
    clamp();
    std::uint16_t condition = (x_ != old_x || y_ != old_y) ? 1 : 0;
    if (left_down != left_down_) {
        condition |= left_down ? 2 : 4;
    }
    left_down_ = left_down;
    if (condition != 0) {
        report(condition);
    }
}

void MouseDriver::report(std::uint16_t condition) {
    if (handler_ != nullptr && (condition & mask_) != 0) {
        handler_(condition & mask_, left_down_ ? 1 : 0, static_cast<std::uint16_t>(x_),
                 static_cast<std::uint16_t>(y_));
    }
}

// --- The PC ----------------------------------------------------------------------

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
        if (column >= kColumns) {  // the BIOS wraps to the next row
            column = 0;
            ++row;
        }
        if (row >= kRows) {
            break;
        }
        const std::uint8_t* glyph = kFont8x8.data() + 8 * static_cast<std::uint8_t>(ch);
        for (int r = 0; r < 8; ++r) {
            std::uint8_t* out = video_.data() + (row * 8 + r) * kScreenWidth + column * 8;
            for (int k = 0; k < 8; ++k) {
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
                std::copy(text_.begin() + kTextColumns, text_.end(), text_.begin());
                std::fill(text_.end() - kTextColumns, text_.end(), ' ');
            } else {
                ++cursor_row_;
            }
        } else {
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
    const auto end = line.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : line.substr(0, end + 1);
}

std::uint8_t* PcMachine::allocate_block(std::uint16_t paragraphs, std::uint8_t& error) {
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
        if (tick_handler_ != nullptr) {
            tick_handler_();
        }
    }
}

void PcMachine::request_close() {
    if (closing_ || close_handler_ == nullptr) {
        return;
    }
    closing_ = true;
    close_handler_();
}

void PcMachine::render_graphics(std::uint32_t* pixels) const {
    render_graphics_rows(pixels, 0, kScreenHeight);
}

void PcMachine::render_graphics_rows(std::uint32_t* pixels, int first_row, int rows) const {
    std::array<std::uint32_t, 256> colours;
    for (int i = 0; i < 256; ++i) {
        colours[i] = 0xFF000000u | std::uint32_t{dac_to_8bit(palette_[i * 3])} << 16 |
                     std::uint32_t{dac_to_8bit(palette_[i * 3 + 1])} << 8 |
                     dac_to_8bit(palette_[i * 3 + 2]);
    }
    const int end = (first_row + rows) * kScreenWidth;
    for (int i = first_row * kScreenWidth; i < end; ++i) {
        pixels[i] = colours[video_[i]];
    }
}

void PcMachine::render_pointer(std::uint32_t* pixels) const {
    constexpr std::uint32_t kPointerBlack = 0xFF000000u;
    constexpr std::uint32_t kPointerBright = 0xFFFFFFFFu;
    const PointerShape& shape = mouse_.shape();
    const int left = mouse_.pixel_x() - shape.hotspot_x;
    const int top = mouse_.y() - shape.hotspot_y;
    for (int r = 0; r < 16; ++r) {
        const int y = top + r;
        if (y < 0 || y >= kScreenHeight) {
            continue;
        }
        for (int c = 0; c < 16; ++c) {
            const int x = left + c;
            if (x < 0 || x >= kScreenWidth) {
                continue;
            }
            const std::uint16_t bit = static_cast<std::uint16_t>(0x8000u >> c);
            std::uint32_t& p = pixels[y * kScreenWidth + x];
            if ((shape.screen_mask[r] & bit) == 0) {
                p = (shape.cursor_mask[r] & bit) ? kPointerBright : kPointerBlack;
            } else if (shape.cursor_mask[r] & bit) {
                p ^= 0x00FFFFFFu;
            }
        }
    }
}

void PcMachine::render_text_screen(std::uint32_t* pixels) const {
    constexpr std::uint32_t kInk = 0xFFAAAAAAu, kPaper = 0xFF000000u;
    constexpr int kWidth = kTextColumns * 8;
    for (int row = 0; row < kTextRows; ++row) {
        for (int column = 0; column < kTextColumns; ++column) {
            const std::uint8_t* glyph = kFont8x8.data() + 8 * text_[row * kTextColumns + column];
            for (int r = 0; r < 8; ++r) {
                std::uint32_t* out = pixels + (row * 8 + r) * kWidth + column * 8;
                for (int k = 0; k < 8; ++k) {
                    out[k] = (glyph[r] & (0x80 >> k)) ? kInk : kPaper;
                }
            }
        }
    }
}

}  // namespace cs
