// SPDX-License-Identifier: MIT
// The PC speaker as the game plays it: interval-timer channel 2 at a divisor of
// 1,193,182 Hz, let through while bits 0 and 1 of the speaker-gate port are set.
// Every sound blocks until it ends and leaves the gate closed. The sounds paced by
// scene frames are the game's own (game/scene_sounds.h); the ones paced by timer
// ticks are here.
#pragma once

#include <cstdint>

#include "assets/tunes.h"

namespace cs {

// Channel 2 in square-wave mode at the divisor, then the gate opened, its other
// bits kept.
void start_note(std::uint16_t divisor);
// One tick-paced note of the given divisor, for the given number of ticks.
void tone_ticks(std::uint8_t ticks, std::uint16_t divisor);
void play_tune_ticks(const TickTune& tune);
// Closes the gate at once, keeping the port's other bits. Ends a note, and a close
// request may end the program in the middle of a sound.
void speaker_off();

}  // namespace cs
