// SPDX-License-Identifier: MIT
// The screens that interrupt play and wait for a key: the win and loss screens
// that close a round, and the about screen behind F1.
#pragma once

namespace cs {

// The text of the about screen: 20 lines, each ended by a line feed and a
// carriage return except the last.
extern const char about_text[];

// The aircraft flies away, the WIN1 panel (or the WIN picture when missions_left
// is 20) and its tune, then a keystroke. Returns with the pointer hidden.
void show_win_screen();
// The aircraft flies away, the LOSE panel with the word and the loss tune, then a
// keystroke. Returns with the pointer hidden.
void show_loss_screen();
// The about text until a keystroke, then the play screen as it was.
void show_about_screen();

}  // namespace cs
