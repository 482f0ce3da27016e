// SPDX-License-Identifier: MIT
#include "gfx/palette.h"

#include "assets/palette_table.h"
#include "platform/pc/machine.h"

namespace cs {

// Overlays the table on the colours the DAC already holds, so it belongs after set_video_mode,
// which reloads the default palette.
void set_palette() {
    for (const PaletteEntry& entry : PaletteTable) {
        machine().set_dac_register(entry.index, entry.red, entry.green, entry.blue);
    }
}

}  // namespace cs
