// SPDX-License-Identifier: MIT
// The palette a VGA loads with the 320 x 200 x 256 mode, before the game sets its own.
#pragma once

#include <array>
#include <cstdint>

namespace cs {

// 256 entries of 6-bit red, green, blue.
extern const std::array<std::uint8_t, 256 * 3> kVgaDefaultPalette;

}  // namespace cs
