// SPDX-License-Identifier: MIT
// Drawing into and clicking on the play screen's places (assets/screen_layout.h),
// shared by the main loop, the input and the screens that return to play.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "assets/screen_layout.h"
#include "gfx/surface.h"
#include "platform/machine.h"

namespace cs {

// A piece of the ALPHA sheet, as its byte offset into alpha_seg.
constexpr std::uint16_t sheet_at(int x, int y) {
    return static_cast<std::uint16_t>(y * 320 + x);
}

// The LOAD box's empty picture in the ALPHA sheet.
inline constexpr std::uint16_t kLoadBoxEmpty = sheet_at(34, 88);

// A pixel block into its place; art.h sizes each block by its place.
template <std::size_t N>
void put_data_block(const Rect& at, const std::array<std::uint8_t, N>& block) {
    put_data_block(at.x, at.y, at.w, at.h, block.data());
}
// The piece of alpha_seg at source_index, copied into the place.
inline void put_block_rect(const Rect& at, std::uint16_t source_index) {
    put_block_rect(at.x, at.y, at.w, at.h, source_index);
}

// A click zone and the key word a press in it stands for.
struct Zone {
    Rect rect;
    KeyWord key;
};
// The key of the first zone, in table order, that holds the point.
inline bool zone_key(std::span<const Zone> zones, std::uint16_t x, std::uint16_t y, KeyWord& key) {
    for (const Zone& zone : zones) {
        if (point_in_rect(zone.rect, x, y)) {
            key = zone.key;
            return true;
        }
    }
    return false;
}

}  // namespace cs
