// SPDX-License-Identifier: MIT
// The DAC's colours as a monitor shows them: 6-bit components widened to 8 bits,
// and a register packed as an opaque 0xAARRGGBB pixel.
#pragma once

#include <array>
#include <cstdint>

namespace cs {

// 256 registers of 6-bit red, green, blue.
using DacPalette = std::array<std::uint8_t, 256 * 3>;

// 6-bit DAC component to 8 bits, rounded: c x 255 / 63.
constexpr std::uint8_t dac_to_8bit(std::uint8_t c) {
    return static_cast<std::uint8_t>((c * 255 + 31) / 63);
}

// Register `index` as an opaque 0xAARRGGBB pixel.
constexpr std::uint32_t dac_argb(const DacPalette& dac, int index) {
    return 0xFF000000u | std::uint32_t{dac_to_8bit(dac[index * 3])} << 16 |
           std::uint32_t{dac_to_8bit(dac[index * 3 + 1])} << 8 | dac_to_8bit(dac[index * 3 + 2]);
}

// The DAC once the game has loaded its colours: the VGA default palette with the
// game's own 80 laid over it.
const DacPalette& game_dac_palette();

}  // namespace cs
