// SPDX-License-Identifier: MIT
#include "gfx/text.h"

#include "gfx/surface.h"
#include "platform/pc/machine.h"

namespace cs {

// Draws characters by testing the bits of each glyph row and plotting the set ones, so clear bits
// leave the background as it was. load_font must run before the first draw, because draw_glyph
// reads straight through font_table, which starts null. draw_text hands its characters to
// draw_glyph one by one, moving x along.
const std::uint8_t* font_table = nullptr;

void reset_text() {
    font_table = nullptr;
}

void load_font() {
    font_table = machine().font_8x8();
}

void draw_glyph(Surface screen, std::uint8_t code, std::uint16_t x, std::uint16_t y,
                std::uint8_t colour) {
    const std::uint8_t* glyph = font_table + 8 * code;
    for (int r = 0; r < 8; ++r) {
        std::uint8_t bits = glyph[r];
        for (int k = 0; k < 8; ++k) {
            // Bit 7 is the leftmost pixel: a row of 0xA0 plots columns 0 and 2.
            if ((bits & 0x80) != 0) {
                put_pixel(screen, static_cast<std::uint16_t>(x + k),
                          static_cast<std::uint16_t>(y + r), colour);
            }
            bits = static_cast<std::uint8_t>(bits << 1);
        }
    }
}

void draw_text(Surface screen, std::uint16_t x, std::uint16_t y, std::uint8_t colour,
               const char* text) {
    for (; *text != 0; ++text) {
        draw_glyph(screen, static_cast<std::uint8_t>(*text), x, y, colour);
        x = static_cast<std::uint16_t>(x + 8);
    }
}

}  // namespace cs
