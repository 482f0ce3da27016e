// The five tunes. A tune is a list of pitch words ending with kTuneEnd and one
// duration byte per note. For frame-paced tunes the pitch word is a pitch value
// and the duration counts half scene frames; for tick-paced tunes the pitch word
// is the timer divisor itself and the duration counts ticks.
#pragma once

#include <cstdint>

namespace cs {

inline constexpr std::uint16_t kTuneEnd = 0xFFFF;

struct Tune {
    const std::uint16_t* pitch;    // ends with kTuneEnd
    const std::uint8_t* duration;  // one byte per note
};

extern const Tune miss_tune;         // frame-paced
extern const Tune hit_tune;          // frame-paced
extern const Tune loss_tune;         // tick-paced
extern const Tune mission_won_tune;  // tick-paced
extern const Tune final_win_tune;    // tick-paced

}  // namespace cs
