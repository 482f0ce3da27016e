// SPDX-License-Identifier: MIT
// A tune's pacing is part of its type: each of the five tunes has the pacing its
// table gives, a tune can only be handed to the player of its own pacing, and a
// tune is only made from lists that agree in length. Checked when this file
// compiles.
#include <cstdint>
#include <type_traits>

#include "assets/tunes.h"
#include "game/scene_sounds.h"
#include "platform/speaker.h"

namespace cs::test {
namespace {

static_assert(std::is_same_v<decltype(miss_tune), const FrameTune>);
static_assert(std::is_same_v<decltype(hit_tune), const FrameTune>);
static_assert(std::is_same_v<decltype(loss_tune), const TickTune>);
static_assert(std::is_same_v<decltype(mission_won_tune), const TickTune>);
static_assert(std::is_same_v<decltype(final_win_tune), const TickTune>);

template <typename T>
concept plays_by_frames = requires(const T& tune) {
    play_tune_frames(tune);
};
template <typename T>
concept plays_by_ticks = requires(const T& tune) {
    play_tune_ticks(tune);
};

static_assert(plays_by_frames<FrameTune> && !plays_by_ticks<FrameTune>);
static_assert(plays_by_ticks<TickTune> && !plays_by_frames<TickTune>);

// Three notes: three duration bytes behind four pitch words, the last the end word.
using Pitches = const std::uint16_t (&)[4];
static_assert(std::is_constructible_v<TickTune, Pitches, const std::uint8_t (&)[3]>);
static_assert(!std::is_constructible_v<TickTune, Pitches, const std::uint8_t (&)[4]>);
static_assert(!std::is_constructible_v<TickTune, Pitches, const std::uint8_t (&)[2]>);

}  // namespace
}  // namespace cs::test
