// SPDX-License-Identifier: MIT
// The program's icon in true colour, for the window and the desktop's icon files.
#pragma once

#include <cstdint>
#include <vector>

#include "assets/art.h"

namespace cs {

// The icon's pixels as 0xAARRGGBB, row after row: each colour index through the
// game's palette (its own colours over the VGA default), the see-through colour
// fully transparent, every other pixel opaque.
std::vector<std::uint32_t> icon_argb(const IconImage& icon);

}  // namespace cs
