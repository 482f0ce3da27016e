// SPDX-License-Identifier: MIT
#include "gfx/image.h"

#include <cassert>

#include "gfx/surface.h"

namespace cs {

void decode_image(Surface target, const ImageRef& image, std::uint16_t x, std::uint16_t y,
                  std::uint16_t w, std::uint16_t h, std::uint16_t budget) {
    // These zeros must be caught here: the counters are unsigned and are decremented before they
    // are tested, so a 0 would wrap to a huge count and pixels would land outside the rectangle.
    if (budget == 0 || w == 0 || h == 0) {
        return;
    }
    assert(x + w <= kSurfaceWidth && y + h <= kSurfaceHeight);
    std::uint8_t* to = target + y * kSurfaceWidth + x;
    std::uint16_t columns_left = w;
    std::uint16_t rows_left = h;
    std::uint32_t position = 0;
    while (position + 2 <= image.length) {
        const int run = image.bytes[position] == 0 ? 256 : image.bytes[position];
        const std::uint8_t colour = image.bytes[position + 1];
        position += 2;
        for (int i = 0; i < run; ++i) {
            *to++ = colour;
            if (--columns_left == 0) {
                // The pointer stands just past the row's last pixel, so this skip reaches column x
                // one row down. A run carries on across rows: 5 pixels at width 3 fill one row and
                // two pixels of the next.
                to += kSurfaceWidth - w;
                if (--rows_left == 0) {
                    return;  // the rectangle is full: the rest of the run is dropped
                }
                columns_left = w;
            }
        }
        // Each unit costs 2 whatever its run length, so a budget of 6 allows three units.
        budget = static_cast<std::uint16_t>(budget - 2);
        if (budget == 0) {
            return;
        }
    }
}

void decode_picture(Surface target, ImageIndex index) {
    const Rect& r = kPictureRects[index];
    decode_image(target, ImageTable[index], r.x, r.y, r.w, r.h, ImageTable[index].length);
}

void build_sheet(Surface work, ImageIndex index, Surface sheet) {
    decode_picture(work, index);
    copy_surface(work, sheet);
}

}  // namespace cs
