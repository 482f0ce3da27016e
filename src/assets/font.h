// SPDX-License-Identifier: MIT
// The 8 x 8 character set the machines offer as the BIOS font: 256 glyphs of 8
// bytes, one byte a row from the top, bit 7 the leftmost pixel.
#pragma once

#include <array>
#include <cstdint>

namespace cs {

extern const std::array<std::uint8_t, 256 * 8> kFont8x8;

}  // namespace cs
