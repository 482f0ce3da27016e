// SPDX-License-Identifier: MIT
// What the desktop's and the page's entries share: a word list of one's own, and
// the program run on the machine chosen.
#pragma once

#include "game/own_words.h"
#include "platform/pc/machine.h"

namespace cs {

// Plays from this list from the next round on, dealt in an order no one can
// guess, so that a child cannot learn the order of the list.
void play_own_words(OwnList list);
// Start-up on this machine, the rounds, and shutdown after a confirmed quit. Never
// returns: the process ends through the machine's exit_process.
[[noreturn]] void start_program(Machine& pc);

}  // namespace cs
