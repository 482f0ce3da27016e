// SPDX-License-Identifier: MIT
// The game: one round after another until the player confirms the quit.
#pragma once

namespace cs {

// Plays rounds; returns once the player has confirmed the quit, for the caller to
// shut the program down.
void main_loop();

// The round's screen in buffer_seg (not presented) and the round's fields.
void new_round();
// Empties the LOAD box and draws the six slot boxes for the word.
void draw_word_slots();
// The MISSIONS tile for missions_left.
void draw_missions_number();

}  // namespace cs
