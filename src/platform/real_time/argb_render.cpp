// SPDX-License-Identifier: MIT
#include "platform/real_time/argb_render.h"

#include <array>

#include "assets/font.h"
#include "platform/pc/dac_colours.h"

namespace cs {

// Turns the machine's state into 32-bit pixels in the caller's buffer, without keeping anything
// between calls. Picture bytes go through a colour table built from the palette, while text cells
// are expanded from the 8 x 8 font in two fixed colours. The pointer is a separate pass that reads
// the pixels already there, so it has to follow the graphics rows beneath it.
void render_graphics(const Machine& pc, std::uint32_t* pixels) {
    render_graphics_rows(pc, pixels, 0, kScreenHeight);
}

void render_graphics_rows(const Machine& pc, std::uint32_t* pixels, int first_row, int rows) {
    // One entry for each possible byte, so the palette is converted once per call rather than per
    // pixel.
    std::array<std::uint32_t, 256> colours;
    for (int i = 0; i < 256; ++i) {
        colours[i] = dac_argb(pc.palette(), i);
    }
    const std::uint8_t* video = pc.video().data();
    // pixels is the start of the whole picture, not of first_row: rows 10 to 14 fill elements 3200
    // to 4799. The range must lie within the screen, as nothing clips it here.
    const int end = (first_row + rows) * kScreenWidth;
    for (int i = first_row * kScreenWidth; i < end; ++i) {
        pixels[i] = colours[video[i]];
    }
}

void render_pointer(const Machine& pc, std::uint32_t* pixels) {
    constexpr std::uint32_t kPointerBlack = 0xFF000000u;
    constexpr std::uint32_t kPointerBright = 0xFFFFFFFFu;
    const MouseDriver& mouse = pc.mouse();
    const PointerShape& shape = mouse.shape();
    // The hotspot is the point at the mouse position, so the shape may begin off screen; the tests
    // below clip it pixel by pixel.
    const int left = mouse.pixel_x() - shape.hotspot_x;
    const int top = mouse.y() - shape.hotspot_y;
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
                // Flips the colour and keeps the alpha: 0xFFAA0000 becomes 0xFF55FFFF. A second
                // pass over the same pixels would flip them back.
                p ^= 0x00FFFFFFu;
            }
        }
    }
}

void render_text_screen(const Machine& pc, std::uint32_t* pixels) {
    constexpr std::uint32_t kInk = 0xFFAAAAAAu, kPaper = 0xFF000000u;
    constexpr int kWidth = kTextColumns * 8;
    const auto& text = pc.text_screen();
    for (int row = 0; row < kTextRows; ++row) {
        for (int column = 0; column < kTextColumns; ++column) {
            // Each glyph is 8 bytes, one per pixel row, with the leftmost pixel in bit 0x80.
            const std::uint8_t* glyph = kFont8x8.data() + 8 * text[row * kTextColumns + column];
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
