// SPDX-License-Identifier: MIT
#include "platform/pc/synth.h"

#include <algorithm>
#include <cmath>

#include "platform/pc/tick_clock.h"

namespace cs {

namespace {

constexpr std::uint64_t period_of(std::uint16_t divisor) {
    return (divisor == 0 ? 65536u : divisor) * kSampleRate;
}

// The residual of a unit step smoothed over one sample either side of the edge
// (polynomial band-limited step), for the phase t of the edge, in periods, and the
// phase step dt per sample.
double poly_blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

Synth::Synth() : period_(period_of(0)) {}

bool Synth::schedule(std::uint64_t position, SpeakerState state) {
    if (full()) {
        return false;
    }
    pending_[(head_ + count_) % kCapacity] = {position, state};
    ++count_;
    return true;
}

void Synth::apply(SpeakerState state) {
    const std::uint64_t period = period_of(state.divisor);
    if (period != period_) {
        // Same fraction of a period at the new pitch: the wave runs on without a jump.
        phase_ = phase_ * (period / kSampleRate) / (period_ / kSampleRate);
        period_ = period;
    }
    if (state.on && !gate_ && ramp_ == 0) {
        // A new sound starts in the middle of the wave's high half, away from an edge.
        phase_ = period_ / 4;
    }
    gate_ = state.on;
}

void Synth::render(std::int16_t* out, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        while (count_ > 0 && pending_[head_].position <= position_) {
            apply(pending_[head_].state);
            head_ = (head_ + 1) % kCapacity;
            --count_;
        }
        std::size_t segment = count - done;
        if (count_ > 0) {
            segment = static_cast<std::size_t>(
                std::min<std::uint64_t>(segment, pending_[head_].position - position_));
        }
        render_segment(out + done, segment);
        done += segment;
        position_ += segment;
    }
}

void Synth::render_segment(std::int16_t* out, std::size_t count) {
    if (!gate_ && ramp_ == 0) {
        std::fill(out, out + count, std::int16_t{0});
        return;
    }
    // A tone at or above half the sample rate cannot be represented: it is silent
    // (and far above hearing).
    const bool audible = period_ > 2 * kPitHz;
    const double to_periods = 1.0 / static_cast<double>(period_);
    const double dt = static_cast<double>(kPitHz) * to_periods;
    for (std::size_t i = 0; i < count; ++i) {
        if (gate_) {
            ramp_ = std::min(ramp_ + 1, kRampSamples);
        } else {
            ramp_ = std::max(ramp_ - 1, 0);
        }
        double value = 0.0;
        if (audible) {
            const double t = static_cast<double>(phase_) * to_periods;
            const double half = t < 0.5 ? t + 0.5 : t - 0.5;
            value = (t < 0.5 ? 1.0 : -1.0) + poly_blep(t, dt) - poly_blep(half, dt);
        }
        out[i] = static_cast<std::int16_t>(std::lround(kAmplitude * kRampTable[ramp_] * value));
        phase_ += kPitHz;
        if (phase_ >= period_) {
            phase_ %= period_;
        }
    }
}

}  // namespace cs
