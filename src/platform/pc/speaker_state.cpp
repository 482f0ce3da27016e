// SPDX-License-Identifier: MIT
#include "platform/pc/speaker_state.h"

#include "platform/pc/tick_clock.h"

namespace cs {

namespace {

constexpr std::uint64_t kSamplesPerTickNumerator = kSampleRate * kTickDivisor;  // / kPitHz
// The whole and the fractional part of a tick's samples, so that the product never
// needs more than 64 bits: ticks x 500,248 stays below 2^64 for 10^13 ticks (17,000
// years).
constexpr std::uint64_t kWholeSamplesPerTick = kSamplesPerTickNumerator / kPitHz;
constexpr std::uint64_t kSampleRemainderPerTick = kSamplesPerTickNumerator % kPitHz;

}  // namespace

std::uint64_t ticks_to_samples(std::uint64_t ticks) {
    return ticks * kWholeSamplesPerTick + ticks * kSampleRemainderPerTick / kPitHz;
}

}  // namespace cs
