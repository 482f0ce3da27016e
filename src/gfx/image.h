// SPDX-License-Identifier: MIT
// Run-length pictures: 2-byte units of run length (0 means 256) and colour,
// filling a rectangle of a surface (the game's is the work surface) in reading order.
#pragma once

#include <cstdint>

#include "assets/art.h"
#include "gfx/surface.h"

namespace cs {

// Decodes the stream into the w x h rectangle at (x, y) of the target. The budget is
// a number of stream bytes; decoding also stops at the end of the stream and when
// the rectangle is full, so nothing is read or written outside either.
void decode_image(Surface target, const ImageRef& image, std::uint16_t x, std::uint16_t y,
                  std::uint16_t w, std::uint16_t h, std::uint16_t budget);

// Decodes one of the ImageTable pictures into its own rectangle of the target with
// its full length.
void decode_picture(Surface target, ImageIndex index);
// Builds a sheet: the picture decoded on the work surface, then copied whole to
// the sheet's surface.
void build_sheet(Surface work, ImageIndex index, Surface sheet);

}  // namespace cs
