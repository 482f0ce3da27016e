// SPDX-License-Identifier: MIT
#include "gfx/surface.h"

#include <cassert>
#include <cstring>

#include "platform/pc/machine.h"

namespace cs {

// Holds the shared surface pointers and moves pixels between surfaces as plain bytes. Drawing goes
// to whichever surface the caller passes; present_frame then copies the composed frame whole to
// the video memory. The pointers start null and set_video_mode fills in screen_seg alone, so the
// others need their blocks before anything is drawn through them. The rectangle primitives turn
// (x, y) into a byte offset once, then step one surface width per row.
Surface screen_seg = nullptr;
Surface buffer_seg = nullptr;
Surface alpha_seg = nullptr;
Surface sprite_seg = nullptr;
Surface sky_seg = nullptr;
Surface save_seg = nullptr;

void reset_surfaces() {
    for (Surface* surface :
         {&screen_seg, &buffer_seg, &alpha_seg, &sprite_seg, &sky_seg, &save_seg}) {
        *surface = nullptr;
    }
}

namespace {
// No primitive clips: every caller keeps its rectangles inside the surface.
void assert_inside(int x, int y, int w, int h) {
    // The right and bottom edges are exclusive: x = 300 with w = 20 just fits a width of 320,
    // while w = 21 does not.
    assert(w >= 1 && h >= 1 && x + w <= kSurfaceWidth && y + h <= kSurfaceHeight);
    (void)x, (void)y, (void)w, (void)h;
}

// True when one of the four bytes is colour 31: XOR turns those bytes to zero, and
// (x - 0x01010101) & ~x & 0x80808080 is non-zero exactly when x has a zero byte.
constexpr bool has_transparent_byte(std::uint32_t group) {
    // For the bytes 05 1F 07 02 the XOR gives 1A 00 18 1D. Subtracting then borrows only at the
    // zero byte, and the final mask leaves 00800000, so the group counts as having a transparent
    // pixel.
    const std::uint32_t x = group ^ (0x01010101u * TransparentColour);
    return ((x - 0x01010101u) & ~x & 0x80808080u) != 0;
}

}  // namespace

void set_video_mode() {
    machine().set_graphics_mode();
    screen_seg = machine().video_memory();
}

void copy_surface(const std::uint8_t* source, std::uint8_t* target) {
    // memmove takes the target first, the reverse of this function's order, and stays correct even
    // when the two ranges overlap.
    std::memmove(target, source, kSurfaceBytes);
}

void copy_top_rows(const std::uint8_t* source, std::uint8_t* target) {
    // Rows lie one after another, so the band is simply the first bytes; the target's rows below
    // it keep their pixels.
    std::memmove(target, source, kSkyBandBytes);
}

void present_frame() {
    // A copy, not a swap of pointers: buffer_seg still holds the frame afterwards, and the next
    // one can be drawn over it.
    copy_surface(buffer_seg, screen_seg);
}

void fill_screen(Surface screen, std::uint16_t pattern) {
    // The low byte lands on even offsets and the high byte on odd ones. Pattern 0x0201 gives 1, 2,
    // 1, 2 and so on, which makes vertical stripes because the width is even.
    const auto low = static_cast<std::uint8_t>(pattern & 0xFF);
    const auto high = static_cast<std::uint8_t>(pattern >> 8);
    for (int i = 0; i < kSurfaceBytes; i += 2) {
        screen[i] = low;
        screen[i + 1] = high;
    }
}

void put_pixel(Surface screen, std::uint16_t x, std::uint16_t y, std::uint8_t colour) {
    assert(x < kSurfaceWidth && y < kSurfaceHeight);
    screen[y * kSurfaceWidth + x] = colour;
}

void blit_keyed(const std::uint8_t* source, std::uint16_t source_x, std::uint16_t source_y,
                std::uint8_t* target, std::uint16_t target_x, std::uint16_t target_y,
                std::uint16_t w, std::uint16_t h) {
    assert_inside(source_x, source_y, w, h);
    assert_inside(target_x, target_y, w, h);
    const std::uint8_t* from = source + source_y * kSurfaceWidth + source_x;
    std::uint8_t* to = target + target_y * kSurfaceWidth + target_x;
    for (int row = 0; row < h; ++row) {
        int column = 0;
        // Four pixels at a time where none of them is see-through (the sky strips
        // and most of a sprite), pixel by pixel where one is.
        for (; column + 4 <= w; column += 4) {
            std::uint32_t group;
            // memcpy lets the group start at any address, aligned or not. Byte order does not
            // matter, since the same four bytes are written back unchanged.
            std::memcpy(&group, from + column, 4);
            if (!has_transparent_byte(group)) {
                std::memcpy(to + column, &group, 4);
                continue;
            }
            for (int k = column; k < column + 4; ++k) {
                // Skipping the write is what makes colour 31 see-through: the target keeps the
                // pixel it had.
                if (from[k] != TransparentColour) {
                    to[k] = from[k];
                }
            }
        }
        // Handles the last w % 4 pixels: with w = 10, the groups cover columns 0 to 7 and this
        // loop does 8 and 9.
        for (; column < w; ++column) {
            if (from[column] != TransparentColour) {
                to[column] = from[column];
            }
        }
        from += kSurfaceWidth;
        to += kSurfaceWidth;
    }
}

void put_data_block(Surface target, std::uint16_t x, std::uint16_t y, std::uint16_t w,
                    std::uint16_t h, const std::uint8_t* block) {
    assert_inside(x, y, w, h);
    std::uint8_t* to = target + y * kSurfaceWidth + x;
    for (int row = 0; row < h; ++row) {
        std::memcpy(to, block, w);
        // The block is packed, so its next row starts w bytes on, while the target's starts a full
        // surface width on.
        block += w;
        to += kSurfaceWidth;
    }
}

void put_block_rect(Surface target, std::uint16_t x, std::uint16_t y, std::uint16_t w,
                    std::uint16_t h, const std::uint8_t* sheet, std::uint16_t source_index) {
    assert_inside(x, y, w, h);
    // Splits the index back into column and row for the check: 6410 is column 10 of row 20.
    assert_inside(source_index % kSurfaceWidth, source_index / kSurfaceWidth, w, h);
    const std::uint8_t* from = sheet + source_index;
    std::uint8_t* to = target + y * kSurfaceWidth + x;
    for (int row = 0; row < h; ++row) {
        std::memcpy(to, from, w);
        from += kSurfaceWidth;
        to += kSurfaceWidth;
    }
}

}  // namespace cs
