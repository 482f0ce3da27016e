// SPDX-License-Identifier: MIT
// Drawing into and clicking on the play screen's places (assets/screen_layout.h),
// shared by the main loop, the input and the screens that return to play.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <span>

#include "assets/art.h"
#include "assets/screen_layout.h"
#include "assets/sheet_layout.h"
#include "gfx/surface.h"
#include "platform/mouse.h"
#include "platform/pc/machine.h"

namespace cs {

// A pixel block into a place of its size.
template <std::uint16_t W, std::uint16_t H>
void put_data_block(Surface target, const Rect& at, const PixelBlock<W, H>& block) {
    assert(at.w == W && at.h == H);
    put_data_block(target, at.x, at.y, W, H, block.data());
}
// A piece of a sheet (assets/sheet_layout.h) copied into a place of its size.
inline void put_block_rect(Surface target, const Rect& at, const std::uint8_t* sheet,
                           const Rect& piece) {
    assert(same_size(at, piece));
    put_block_rect(target, at.x, at.y, at.w, at.h, sheet,
                   static_cast<std::uint16_t>(piece.y * kSurfaceWidth + piece.x));
}

// The work surface presented, the pointer hidden during the copy so that it is
// drawn again over the new picture.
inline void show_frame() {
    hide_pointer();
    present_frame();
    show_pointer();
}

// A click zone and the key word a press in it stands for.
struct Zone {
    Rect rect;
    KeyWord key;
};
// The key of the first zone, in table order, that holds the point.
inline bool zone_key(std::span<const Zone> zones, std::uint16_t x, std::uint16_t y, KeyWord& key) {
    for (const Zone& zone : zones) {
        if (zone.rect.contains(x, y)) {
            key = zone.key;
            return true;
        }
    }
    return false;
}

}  // namespace cs
