// SPDX-License-Identifier: MIT
// The quit panel over the play screen: Y (or Enter) quits, N goes back to play.
#pragma once

#include "platform/pc/machine.h"

namespace cs {

// Shows the panel and waits for an answer; true when the player chose to quit.
// On N the play screen is restored as it was.
bool confirm_quit();
// A pending left press gives "Y" or "N" on the panel's keys and 0 elsewhere.
bool quit_panel_click(KeyWord& key);

}  // namespace cs
