// SPDX-License-Identifier: MIT
// What the player touches during a round: the keys and the on-screen buttons,
// the LOAD box, and the drop of a confirmed letter into the word's slots.
#pragma once

#include <cstdint>

#include "platform/pc/machine.h"

namespace cs {

// Takes at most one input and acts on it; true only when the player confirmed quitting.
bool handle_play_input();
// Reveals the loaded letter in every slot that holds it; sets letter_missed and
// word_complete, clears drop_armed.
void drop_letter();
// True, after the refusal click, when the key is a letter already dropped this round.
bool letter_used(KeyWord key);

// A pending left press on one of the play screen's buttons gives its key word.
bool play_screen_click(KeyWord& key);

}  // namespace cs
