// SPDX-License-Identifier: MIT
// What the speaker does, change by change, and the sample clock it is heard on:
// 48,000 samples a second against the system timer's 1,193,182 / 65,536 ticks.
#pragma once

#include <cstdint>

namespace cs {

inline constexpr std::uint64_t kSampleRate = 48000;

// Samples from a tick boundary to the boundary `ticks` later, rounded down:
// ticks x 48,000 x 65,536 / 1,193,182 (about 2,636.42 a tick), exact at any count.
std::uint64_t ticks_to_samples(std::uint64_t ticks);

// What the speaker does: the timer divisor (0 stands for 65536) and whether the
// gate lets the tone through.
struct SpeakerState {
    std::uint16_t divisor = 0;
    bool on = false;
};

struct SpeakerChange {
    std::uint64_t tick = 0;  // the tick during which the change was made
    SpeakerState state;
};

}  // namespace cs
