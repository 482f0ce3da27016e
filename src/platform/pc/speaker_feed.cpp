// SPDX-License-Identifier: MIT
#include "platform/pc/speaker_feed.h"

#include <algorithm>

namespace cs {

namespace {
// Turns speaker changes stamped in ticks into float samples up to a requested time. Before start,
// change only remembers the latest state; afterwards it schedules on the synthesiser, counting
// from first_sample_. render_until and skip_until both advance to a time, one with samples, the
// other without.
std::uint64_t sample_at(std::uint64_t ns) {
    return static_cast<std::uint64_t>(static_cast<unsigned __int128>(ns) * kSampleRate /
                                      1000000000u);
}
}  // namespace

void SpeakerFeed::start(std::uint64_t now_ns) {
    started_ = true;
    first_sample_ = sample_at(now_ns);
    synth_.schedule(0, state_);
}

void SpeakerFeed::change(std::uint64_t tick, SpeakerState state) {
    if (!started_) {
        state_ = state;
        return;
    }
    const std::uint64_t sample = ticks_to_samples(tick);
    // The feed renders every few milliseconds, so the synthesiser's queue has room.
    synth_.schedule(sample > first_sample_ ? sample - first_sample_ : 0, state);
}

void SpeakerFeed::render_until(std::uint64_t ns, std::vector<float>& out) {
    if (!started_) {
        return;
    }
    const std::uint64_t end = sample_at(ns) - first_sample_;
    if (end <= synth_.position()) {
        return;
    }
    rendered_.resize(end - synth_.position());
    synth_.render(rendered_.data(), rendered_.size());
    for (const std::int16_t s : rendered_) {
        out.push_back(s / 32768.0f);
    }
}

void SpeakerFeed::skip_until(std::uint64_t ns) {
    if (!started_ || !quiet()) {
        return;
    }
    const std::uint64_t end = sample_at(ns);
    if (end > first_sample_ + synth_.position()) {
        // Moving the origin leaves the synthesiser's position alone: with origin 0, position 100
        // and end 500 the origin becomes 400, so a change at sample 600 is scheduled at 200.
        first_sample_ = end - synth_.position();
    }
}

}  // namespace cs
