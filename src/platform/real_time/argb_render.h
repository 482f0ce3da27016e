// SPDX-License-Identifier: MIT
// What the monitor shows, as 0xAARRGGBB pixels: the graphics picture in the DAC's
// colours, the text screen in grey on black, and the mouse pointer laid over the
// picture as the driver draws it. The pixels are written into the caller's buffer.
#pragma once

#include <cstdint>

#include "platform/pc/machine.h"

namespace cs {

// The 80 x 25 text screen, 640 x 200 pixels.
void render_text_screen(const Machine& pc, std::uint32_t* pixels);
// The 320 x 200 picture.
void render_graphics(const Machine& pc, std::uint32_t* pixels);
// Only the given rows of the 320 x 200 picture (the rest of pixels is left alone).
void render_graphics_rows(const Machine& pc, std::uint32_t* pixels, int first_row, int rows);
// Lays the mouse pointer over a rendered 320 x 200 picture: where the screen mask
// is clear the cursor mask chooses white or black, where it is set a cursor bit
// inverts the picture.
void render_pointer(const Machine& pc, std::uint32_t* pixels);

}  // namespace cs
