// The PC speaker as the game plays it: interval-timer channel 2 at a divisor of
// 1,193,182 Hz, let through while bits 0 and 1 of the speaker-gate port are set.
// Every sound blocks until it ends and leaves the gate closed.
#pragma once

#include <cstdint>

#include "assets/tunes.h"

namespace cs {

// The refusal click: divisor 1500 for two scene frames.
void click_sound();
// One frame-paced note: divisor 1,323,648 / pitch, for max(1, duration / 2) scene frames.
void tone_frames(std::uint8_t duration, std::uint16_t pitch);
void play_tune_frames(const Tune& tune);
// One tick-paced note of the given divisor, for the given number of ticks.
void tone_ticks(std::uint8_t ticks, std::uint16_t divisor);
void play_tune_ticks(const Tune& tune);
// Closes the gate at once: a close request may end the program in the middle of a sound.
void speaker_off();

}  // namespace cs
