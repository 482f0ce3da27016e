// SPDX-License-Identifier: MIT
// The speaker's tone, synthesised: a square wave at 1,193,182 / divisor Hz, let
// through by the gate, rendered as signed 16-bit mono samples at 48,000 Hz. Nothing
// here allocates or blocks, so the audio thread may call it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/pc/speaker_state.h"

namespace cs {

// 0.5 - 0.5 cos(pi i / steps) for i from 0 to steps, worked out by the compiler: the
// cosine's series, summed until its terms no longer change the sum, each angle taken
// on the half of the curve nearer zero (cos(pi - x) = -cos x), where the series
// converges fastest. Every machine then has the same ramp, and the page's wasm
// carries 73 numbers instead of the C library's cosine.
template <int steps>
constexpr std::array<float, steps + 1> raised_cosine_ramp() {
    constexpr double kPi = 3.14159265358979323846;
    std::array<float, steps + 1> ramp{};
    for (int i = 0; i <= steps; ++i) {
        const bool far_half = 2 * i > steps;
        const double x = kPi * (far_half ? steps - i : i) / steps;
        double term = 1.0, sum = 1.0;
        for (int n = 2; sum + term != sum || n == 2; n += 2) {
            term = -term * x * x / (n * (n - 1));
            sum += term;
        }
        ramp[i] = static_cast<float>(0.5 - 0.5 * (far_half ? -sum : sum));
    }
    return ramp;
}

class Synth {
  public:
    // The gate opens and closes along a raised-cosine ramp of 1.5 ms, so no note
    // edge clicks.
    static constexpr int kRampSamples = 72;
    // Peak level, about -12 dB below full scale.
    static constexpr int kAmplitude = 8000;
    static constexpr int kCapacity = 256;
    // The ramp's level at each of its samples, 0 to 1.
    static constexpr std::array<float, kRampSamples + 1> kRampTable =
        raised_cosine_ramp<kRampSamples>();

    Synth();

    // Schedules a change at an absolute sample position. Positions must not
    // decrease from one call to the next; a position already rendered takes effect
    // at the next sample. False (and nothing scheduled) when kCapacity changes are
    // waiting.
    bool schedule(std::uint64_t position, SpeakerState state);
    bool full() const { return count_ == kCapacity; }
    // Renders the next `count` samples.
    void render(std::int16_t* out, std::size_t count);
    // Samples rendered so far: the position of the next sample.
    std::uint64_t position() const { return position_; }
    // Nothing but silence follows until the next change: the gate is shut, its
    // ramp has ended and no change waits.
    bool silent() const { return count_ == 0 && !gate_ && ramp_ == 0; }

  private:
    struct Scheduled {
        std::uint64_t position;
        SpeakerState state;
    };
    void apply(SpeakerState state);
    void render_segment(std::int16_t* out, std::size_t count);

    std::array<Scheduled, kCapacity> pending_{};
    int head_ = 0;
    int count_ = 0;
    std::uint64_t position_ = 0;
    // The phase is kept in units of 1 / 48,000 timer clock: one sample advances it
    // by 1,193,182, one period of the tone is divisor x 48,000. It stays below the
    // period, so it never overflows and the frequency is exact.
    std::uint64_t period_;
    std::uint64_t phase_ = 0;
    bool gate_ = false;
    int ramp_ = 0;  // 0 (silent) to kRampSamples (full level)
};

}  // namespace cs
