// SPDX-License-Identifier: MIT
#include "assets/tunes.h"

namespace cs {

namespace {

// Each note lasts 1 half frame, so the five together take two and a half scene frames.
constexpr std::uint16_t kMissPitch[] = {800, 850, 900, 950, 1000, kTuneEnd};
constexpr std::uint8_t kMissDuration[] = {1, 1, 1, 1, 1};

constexpr std::uint16_t kHitPitch[] = {600, 700, 800, kTuneEnd};
constexpr std::uint8_t kHitDuration[] = {7, 7, 7};

// These words are timer divisors, so a smaller one sounds higher: 0x0A97 lies above 0x11D0. The
// durations add up to 72 ticks.
constexpr std::uint16_t kLossPitch[] = {0x11D0, 0x11D0, 0x0D58, 0x11D0, 0x0D58, 0x0A97, kTuneEnd};
constexpr std::uint8_t kLossDuration[] = {10, 6, 20, 10, 6, 20};

constexpr std::uint16_t kMissionWonPitch[] = {0x13FF, 0x10D0, 0x10D0, 0x12DF, 0x13FF,  0x1672,
                                              0x13FF, 0x12DF, 0x11D0, 0x10D0, kTuneEnd};
constexpr std::uint8_t kMissionWonDuration[] = {6, 2, 16, 3, 3, 2, 8, 8, 8, 8};

constexpr std::uint16_t kFinalWinPitch[] = {0x11D0, 0x11D0, 0x0D58, 0x0BE3,  0x0A97,
                                            0x09FF, 0x08E8, 0x0D58, 0x0BE3,  0x0A97,
                                            0x09FF, 0x0BE3, 0x0D58, kTuneEnd};
constexpr std::uint8_t kFinalWinDuration[] = {6, 6, 16, 6, 6, 6, 16, 6, 6, 16, 8, 16, 20};

}  // namespace

// A Tune keeps only pointers, so the arrays need static storage. The constructor takes both
// lengths from one count, so a missing or extra duration stops the build.
const FrameTune miss_tune{kMissPitch, kMissDuration};
const FrameTune hit_tune{kHitPitch, kHitDuration};
const TickTune loss_tune{kLossPitch, kLossDuration};
const TickTune mission_won_tune{kMissionWonPitch, kMissionWonDuration};
const TickTune final_win_tune{kFinalWinPitch, kFinalWinDuration};

}  // namespace cs
