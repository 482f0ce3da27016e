// SPDX-License-Identifier: MIT
#include "platform/icon_pixels.h"

#include <array>

#include "assets/palette_table.h"
#include "platform/pc_machine.h"
#include "platform/vga_palette.h"

namespace cs {

// Converts an icon's palette indices to ARGB pixels in the same order. It builds the game's
// colours in a local array, the VGA defaults overlaid with PaletteTable, so the result does not
// depend on what the DAC holds.
std::vector<std::uint32_t> icon_argb(const IconImage& icon) {
    std::array<std::uint8_t, 256 * 3> dac = kVgaDefaultPalette;
    for (const PaletteEntry& e : PaletteTable) {
        dac[e.index * 3] = e.red;
        dac[e.index * 3 + 1] = e.green;
        dac[e.index * 3 + 2] = e.blue;
    }
    std::vector<std::uint32_t> out;
    out.reserve(static_cast<std::size_t>(icon.size) * icon.size);
    for (int i = 0; i < icon.size * icon.size; ++i) {
        const std::uint8_t c = icon.pixels[i];
        if (c == kIconSeeThrough) {
            // Alpha 0 makes the pixel fully transparent.
            out.push_back(0);
            continue;
        }
        // Alpha 0xFF makes it opaque. Each colour takes three bytes, so index 2 reads dac[6],
        // dac[7] and dac[8].
        out.push_back(0xFF000000u | std::uint32_t{dac_to_8bit(dac[c * 3])} << 16 |
                      std::uint32_t{dac_to_8bit(dac[c * 3 + 1])} << 8 |
                      dac_to_8bit(dac[c * 3 + 2]));
    }
    return out;
}

}  // namespace cs
