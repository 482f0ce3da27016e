// SPDX-License-Identifier: MIT
// Text drawn pixel by pixel from the 8 x 8 BIOS font, with put_pixel, straight onto
// the screen it is given.
#pragma once

#include <cstdint>

#include "gfx/surface.h"

namespace cs {

extern const std::uint8_t* font_table;

// Forgets the font, as before start-up loads it.
void reset_text();
void load_font();
void draw_glyph(Surface screen, std::uint8_t code, std::uint16_t x, std::uint16_t y,
                std::uint8_t colour);
// Draws a zero-terminated string, 8 pixels a character, on one row.
void draw_text(Surface screen, std::uint16_t x, std::uint16_t y, std::uint8_t colour,
               const char* text);

}  // namespace cs
