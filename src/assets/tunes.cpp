#include "assets/tunes.h"

namespace cs {

namespace {

const std::uint16_t kMissPitch[] = {800, 850, 900, 950, 1000, kTuneEnd};
const std::uint8_t kMissDuration[] = {1, 1, 1, 1, 1};

const std::uint16_t kHitPitch[] = {600, 700, 800, kTuneEnd};
const std::uint8_t kHitDuration[] = {7, 7, 7};

const std::uint16_t kLossPitch[] = {0x11D0, 0x11D0, 0x0D58, 0x11D0, 0x0D58, 0x0A97, kTuneEnd};
const std::uint8_t kLossDuration[] = {10, 6, 20, 10, 6, 20};

const std::uint16_t kMissionWonPitch[] = {0x13FF, 0x10D0, 0x10D0, 0x12DF, 0x13FF,  0x1672,
                                          0x13FF, 0x12DF, 0x11D0, 0x10D0, kTuneEnd};
const std::uint8_t kMissionWonDuration[] = {6, 2, 16, 3, 3, 2, 8, 8, 8, 8};

const std::uint16_t kFinalWinPitch[] = {0x11D0, 0x11D0, 0x0D58, 0x0BE3, 0x0A97, 0x09FF, 0x08E8,
                                        0x0D58, 0x0BE3, 0x0A97, 0x09FF, 0x0BE3, 0x0D58, kTuneEnd};
const std::uint8_t kFinalWinDuration[] = {6, 6, 16, 6, 6, 6, 16, 6, 6, 16, 8, 16, 20};

}  // namespace

const Tune miss_tune = {kMissPitch, kMissDuration};
const Tune hit_tune = {kHitPitch, kHitDuration};
const Tune loss_tune = {kLossPitch, kLossDuration};
const Tune mission_won_tune = {kMissionWonPitch, kMissionWonDuration};
const Tune final_win_tune = {kFinalWinPitch, kFinalWinDuration};

}  // namespace cs
