// SPDX-License-Identifier: MIT
// The mouse pointer picture: 16 x 16, hot spot, AND mask and XOR mask, one word a
// row, bit 15 the leftmost pixel.
#pragma once

#include <cstdint>

namespace cs {

struct PointerShape {
    std::int16_t hotspot_x;
    std::int16_t hotspot_y;
    std::uint16_t screen_mask[16];
    std::uint16_t cursor_mask[16];
};

extern const PointerShape kPointerShape;

}  // namespace cs
