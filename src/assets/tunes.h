// SPDX-License-Identifier: MIT
// The five tunes. A tune is a list of pitch words ending with kTuneEnd and one
// duration byte per note, and its pacing is part of its type. For a FrameTune the
// pitch word is a pitch value and the duration counts half scene frames; for a
// TickTune the pitch word is the timer divisor itself and the duration counts ticks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "assets/malformed.h"

namespace cs {

inline constexpr std::uint16_t kTuneEnd = 0xFFFF;

enum class Pacing { frames, ticks };

template <Pacing pacing>
struct Tune {
    // Made at compile time from the two lists: one duration byte for each pitch word
    // before the end word, which comes only at the end.
    template <std::size_t notes>
    consteval Tune(const std::uint16_t (&pitch_list)[notes + 1],
                   const std::uint8_t (&duration_list)[notes])
        : pitch(pitch_list), duration(duration_list) {
        for (std::size_t i = 0; i < notes; ++i) {
            if (pitch_list[i] == kTuneEnd) {
                malformed("the end word comes before the last note");
            }
        }
        if (pitch_list[notes] != kTuneEnd) {
            malformed("the pitch list does not end with the end word");
        }
    }

    const std::uint16_t* pitch;    // ends with kTuneEnd
    const std::uint8_t* duration;  // one byte per note
};

// Plays each note of the tune in turn: play(duration, pitch word). Each pacing's
// player gives the note player of its own pacing.
template <Pacing pacing, class PlayNote>
void play_notes(const Tune<pacing>& tune, PlayNote play) {
    for (int i = 0; tune.pitch[i] != kTuneEnd; ++i) {
        play(tune.duration[i], tune.pitch[i]);
    }
}

using FrameTune = Tune<Pacing::frames>;
using TickTune = Tune<Pacing::ticks>;

extern const FrameTune miss_tune;
extern const FrameTune hit_tune;
extern const TickTune loss_tune;
extern const TickTune mission_won_tune;
extern const TickTune final_win_tune;

}  // namespace cs
