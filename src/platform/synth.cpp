// SPDX-License-Identifier: MIT
#include "platform/synth.h"

#include <algorithm>
#include <cmath>

#include "platform/tick_clock.h"

namespace cs {

namespace {

constexpr std::uint64_t kSamplesPerTickNumerator = kSampleRate * kTickDivisor;  // / kPitHz
// The whole and the fractional part of a tick's samples, so that the product never
// needs more than 64 bits: ticks x 500,248 stays below 2^64 for 10^13 ticks (17,000
// years).
constexpr std::uint64_t kWholeSamplesPerTick = kSamplesPerTickNumerator / kPitHz;
constexpr std::uint64_t kSampleRemainderPerTick = kSamplesPerTickNumerator % kPitHz;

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

std::uint64_t ticks_to_samples(std::uint64_t ticks) {
    return ticks * kWholeSamplesPerTick + ticks * kSampleRemainderPerTick / kPitHz;
}

Synth::Synth() : period_(period_of(0)) {
    const double pi = std::acos(-1.0);
    for (int i = 0; i <= kRampSamples; ++i) {
        ramp_table_[i] = static_cast<float>(0.5 - 0.5 * std::cos(pi * i / kRampSamples));
    }
}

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
        out[i] = static_cast<std::int16_t>(std::lround(kAmplitude * ramp_table_[ramp_] * value));
        phase_ += kPitHz;
        if (phase_ >= period_) {
            phase_ %= period_;
        }
    }
}

std::uint64_t SpeakerTimeline::place(const SpeakerChange& change, std::int64_t estimate,
                                     std::uint64_t earliest) {
    const auto device = static_cast<std::uint64_t>(std::max<std::int64_t>(estimate, 0));
    // The gate is open, or closed within this very tick (the next note of a tune).
    const bool in_sound = on_ || (anchored_ && change.tick == off_tick_);
    std::uint64_t position = 0;
    if (in_sound) {
        position = anchor_sample_ + ticks_to_samples(change.tick - anchor_tick_);
    } else if (change.state.on) {
        // A new sound: where the device clock puts its tick, once the previous
        // sound's ramp has ended.
        anchor_tick_ = change.tick;
        anchor_sample_ = std::max({device, earliest, faded_});
        anchored_ = true;
        position = anchor_sample_;
    } else {
        // Silence: a divisor set while the gate is closed sounds nowhere; it goes
        // by the device clock, after the fade, not by the last sound's anchor.
        position = std::max(device, faded_);
    }
    position = std::max({position, earliest, last_});
    if (on_ && !change.state.on) {
        off_tick_ = change.tick;
        faded_ = position + Synth::kRampSamples;
    }
    on_ = change.state.on;
    last_ = position;
    return position;
}

std::int64_t estimate_tick_sample(std::uint64_t tick, std::uint64_t now_ns, std::uint64_t position,
                                  std::uint64_t latency) {
    const std::int64_t since_boundary_ns =
        static_cast<std::int64_t>(now_ns) - static_cast<std::int64_t>(tick_time_ns(tick));
    const std::int64_t since_boundary =
        since_boundary_ns * static_cast<std::int64_t>(kSampleRate / 1000) / 1'000'000;
    return static_cast<std::int64_t>(position + latency) - since_boundary;
}

std::uint64_t speech_start(std::uint64_t tick, const SpeechClock& clock) {
    std::int64_t at =
        std::max(estimate_tick_sample(tick, clock.now_ns, clock.position, clock.latency),
                 static_cast<std::int64_t>(clock.position));
    if (clock.sound_end_tick <= tick) {
        at = std::max(at, static_cast<std::int64_t>(clock.sound_end));
    }
    return static_cast<std::uint64_t>(at);
}

bool SpeakerQueue::push(const SpeakerChange& change) {
    const std::uint32_t tail = tail_.load(std::memory_order_relaxed);
    if (tail - head_.load(std::memory_order_acquire) == kCapacity) {
        return false;
    }
    ring_[tail % kCapacity] = change;
    tail_.store(tail + 1, std::memory_order_release);
    return true;
}

bool SpeakerQueue::pop(SpeakerChange& change) {
    const std::uint32_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) {
        return false;
    }
    change = ring_[head % kCapacity];
    head_.store(head + 1, std::memory_order_release);
    return true;
}

void SpeakerRenderer::change(std::uint64_t tick, SpeakerState state) {
    if (state.divisor == handed_over_.divisor && state.on == handed_over_.on) {
        return;
    }
    if (queue_.push({tick, state})) {
        handed_over_ = state;
    }
}

SpeechClock SpeakerRenderer::render(std::int16_t* out, std::size_t count, std::uint64_t now_ns,
                                    std::uint64_t latency) {
    const std::uint64_t position = synth_.position();
    SpeakerChange change;
    while (!synth_.full() && queue_.pop(change)) {
        const std::int64_t estimate = estimate_tick_sample(change.tick, now_ns, position, latency);
        synth_.schedule(timeline_.place(change, estimate, position), change.state);
    }
    synth_.render(out, count);
    return {now_ns, position, latency, timeline_.sound_end_tick(), timeline_.sound_end()};
}

}  // namespace cs
