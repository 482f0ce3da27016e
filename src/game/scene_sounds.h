// SPDX-License-Identifier: MIT
// The sounds that play while the sky keeps moving: each note lasts a number of
// scene frames. They block until they end and leave the speaker gate closed.
#pragma once

#include <cstdint>

#include "assets/tunes.h"

namespace cs {

// The refusal click: divisor 1500 for two scene frames.
void click_sound();
// One frame-paced note: divisor 1,323,648 / pitch, for max(1, duration / 2) scene frames.
void tone_frames(std::uint8_t duration, std::uint16_t pitch);
void play_tune_frames(const FrameTune& tune);

}  // namespace cs
