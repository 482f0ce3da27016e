// SPDX-License-Identifier: MIT
// The 320 x 200 surfaces and the primitives that move pixels between them.
// Pixel (x, y) of a surface is byte y x 320 + x. Every drawing primitive is given
// the surfaces it writes and reads: the game passes screen_seg to fill_screen and
// put_pixel, buffer_seg to the block puts, and alpha_seg as put_block_rect's sheet.
// The mode switch points screen_seg at the video memory, and present_frame shows it.
#pragma once

#include <cstdint>

#include "assets/palette_table.h"
#include "assets/screen_layout.h"
#include "assets/screen_size.h"

namespace cs {

using Surface = std::uint8_t*;  // the first 64,000 bytes of a block, or the video memory

// Every surface is the screen's size.
inline constexpr int kSurfaceWidth = kScreenWidth;
inline constexpr int kSurfaceHeight = kScreenHeight;
inline constexpr int kSurfaceBytes = kSurfaceWidth * kSurfaceHeight;
inline constexpr int kSkyBandBytes = kSkyBandRows * kSurfaceWidth;

extern Surface screen_seg;  // what the player sees
extern Surface buffer_seg;  // the work surface: the frame being composed
extern Surface alpha_seg;   // the ALPHA sheet: letter tiles, slot boxes, numbers
extern Surface sprite_seg;  // the ZAZEZO sheet: aircraft pictures
extern Surface sky_seg;     // the SKY sheet: two sky strips
extern Surface save_seg;    // the screen kept under an overlay

// Points every surface at nothing, as before start-up gives them their blocks.
void reset_surfaces();

// Switches to 320 x 200 x 256 (the VGA default palette) and points screen_seg at
// the video memory.
void set_video_mode();
void copy_surface(const std::uint8_t* source, std::uint8_t* target);
void copy_top_rows(const std::uint8_t* source, std::uint8_t* target);
void present_frame();
void fill_screen(Surface screen, std::uint16_t pattern);
void put_pixel(Surface screen, std::uint16_t x, std::uint16_t y, std::uint8_t colour);
void blit_keyed(const std::uint8_t* source, std::uint16_t source_x, std::uint16_t source_y,
                std::uint8_t* target, std::uint16_t target_x, std::uint16_t target_y,
                std::uint16_t w, std::uint16_t h);
// The w x h block, packed row after row, at (x, y) of the target.
void put_data_block(Surface target, std::uint16_t x, std::uint16_t y, std::uint16_t w,
                    std::uint16_t h, const std::uint8_t* block);
// The w x h rectangle of the sheet whose top-left is byte source_index, at (x, y)
// of the target.
void put_block_rect(Surface target, std::uint16_t x, std::uint16_t y, std::uint16_t w,
                    std::uint16_t h, const std::uint8_t* sheet, std::uint16_t source_index);

}  // namespace cs
