// SPDX-License-Identifier: MIT
// A message in a small window of its own, for a program started from the desktop's
// menu, where no one reads standard error.
#pragma once

#include <string>

namespace cs {

// Shows the text in an error box titled with the game's name and waits until it
// is closed. False when it cannot be shown (no display).
bool show_error_box(const std::string& text);

}  // namespace cs
