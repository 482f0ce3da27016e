// SPDX-License-Identifier: MIT
// The display's palette: the VGA default with the game's 80 entries laid over it.
#pragma once

namespace cs {

// Loads the PaletteTable into the DAC, one register at a time, in table order.
void set_palette();

}  // namespace cs
