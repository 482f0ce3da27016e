// SPDX-License-Identifier: MIT
// The about page behind F1: how to play, until a keystroke or a click, then the
// play screen as it was.
#pragma once

namespace cs {

// The text of the about page: 20 lines, each ended by a line feed and a carriage
// return except the last.
extern const char about_text[];

// The about text until a keystroke, then the play screen as it was.
void show_about_screen();

}  // namespace cs
