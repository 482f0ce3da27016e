// SPDX-License-Identifier: MIT
// The program's entry and its one orderly way out.
#pragma once

namespace cs {

// Checks the display, obtains the blocks, sets everything up, shows the title,
// plays, and shuts down once the player has confirmed the quit. Never returns.
[[noreturn]] void startup();
// Text mode, hooks removed, blocks released (reporting the first release that
// fails), a waiting keystroke taken out, end of the process. Never returns.
[[noreturn]] void shutdown();
// Puts the run state of every file back to its value at program start, each file
// resetting its own, so that one process can run the program many times (the
// simulated machine does) as separate processes would.
void reset_program_state();

}  // namespace cs
