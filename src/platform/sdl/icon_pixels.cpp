// SPDX-License-Identifier: MIT
#include "platform/sdl/icon_pixels.h"

#include "assets/palette_table.h"
#include "platform/pc/dac_colours.h"

namespace cs {

// Walks the icon's size × size colour indices in one pass and pushes one pixel for each, looked up
// in the game's palette unless the index is the see-through one.
std::vector<std::uint32_t> icon_argb(const IconImage& icon) {
    const DacPalette& dac = game_dac_palette();
    std::vector<std::uint32_t> out;
    out.reserve(static_cast<std::size_t>(icon.size) * icon.size);
    for (int i = 0; i < icon.size * icon.size; ++i) {
        const std::uint8_t c = icon.pixels[i];
        if (c == TransparentColour) {
            // A pixel is pushed here too, since leaving it out would shift every later one out of
            // its row.
            out.push_back(0);
            continue;
        }
        out.push_back(dac_argb(dac, c));
    }
    return out;
}

}  // namespace cs
