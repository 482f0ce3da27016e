// SPDX-License-Identifier: MIT
#include "platform/pc/dac_colours.h"

#include "assets/palette_table.h"
#include "platform/pc/vga_palette.h"

namespace cs {

namespace {

// The first call of game_dac_palette() builds the palette; later calls share that one constant
// array, in which registers missing from the table keep their default colour.
DacPalette lay_game_colours() {
    DacPalette dac = kVgaDefaultPalette;
    for (const PaletteEntry& e : PaletteTable) {
        dac[e.index * 3] = e.red;
        dac[e.index * 3 + 1] = e.green;
        dac[e.index * 3 + 2] = e.blue;
    }
    return dac;
}

}  // namespace

const DacPalette& game_dac_palette() {
    static const DacPalette dac = lay_game_colours();
    return dac;
}

}  // namespace cs
