// SPDX-License-Identifier: MIT
// The win and loss screens that close a round and wait for a key.
#pragma once

namespace cs {

// The aircraft flies away, the WIN1 panel (or the WIN picture when missions_left
// is 20) and its tune, then a keystroke. Returns with the pointer hidden.
void show_win_screen();
// The aircraft flies away, the LOSE panel with the word and the loss tune, then a
// keystroke. Returns with the pointer hidden.
void show_loss_screen();

}  // namespace cs
