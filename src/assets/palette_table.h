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

}  // namespace cs
