// SPDX-License-Identifier: MIT
#include "platform/pc/speaker_timeline.h"

#include <algorithm>

#include "platform/pc/synth.h"
#include "platform/pc/tick_clock.h"

namespace cs {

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
        // sound's ramp has ended, and never before a change already placed (its
        // divisor, taken in an earlier render by a clock that has drifted since).
        anchor_tick_ = change.tick;
        anchor_sample_ = std::max({device, earliest, faded_, last_});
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

}  // namespace cs
