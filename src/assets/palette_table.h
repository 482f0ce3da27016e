// SPDX-License-Identifier: MIT
// The game's own 80 colours, laid over the VGA default palette at start-up.
#pragma once

#include <array>
#include <cstdint>

namespace cs {

struct PaletteEntry {
    std::uint8_t index;
    std::uint8_t red;  // 6-bit components
    std::uint8_t green;
    std::uint8_t blue;
};

extern const std::array<PaletteEntry, 80> PaletteTable;

// The see-through colour of the sprite sheet and the icon: a keyed blit leaves the
// surface as it was where the source has it, and the icon is clear there.
inline constexpr std::uint8_t TransparentColour = 31;

}  // namespace cs
