/*
 * Turns timestamped tone and gate changes into square-wave samples. change() queues each one by
 * sample index; render_until() walks the queue, applies what is due and synthesises the stretch up
 * to the next change or the end. Before start() there is no sample rate, so a change only updates
 * the current state, which start() keeps.
 */
#include "platform/speaker_feed.h"

#include <algorithm>
#include <cmath>

#include "platform/tick_clock.h"

namespace cs {

namespace {
constexpr float kLevel = 0.2f;  // loud enough, and a square wave is loud
}

std::uint64_t SpeakerFeed::sample_at(std::uint64_t ns) const {
    // The product is taken in 128 bits: at 48,000 samples a second it would pass 64 bits after
    // about four days.
    return static_cast<std::uint64_t>(static_cast<unsigned __int128>(ns) * rate_ / 1000000000u);
}

void SpeakerFeed::start(int sample_rate, std::uint64_t now_ns) {
    rate_ = sample_rate;
    next_sample_ = sample_at(now_ns);
    pending_.clear();
}

void SpeakerFeed::change(std::uint64_t at_ns, std::uint16_t divisor, bool on) {
    if (!started()) {
        apply({0, divisor, on});
        return;
    }
    // Held at or after both the next unrendered sample and the last queued change, since
    // render_until() looks only at the front entry and needs the queue in time order.
    std::uint64_t sample = std::max(sample_at(at_ns), next_sample_);
    if (!pending_.empty()) {
        sample = std::max(sample, pending_.back().sample);
    }
    pending_.push_back({sample, divisor, on});
}

void SpeakerFeed::apply(const Change& c) {
    if (c.on && !on_) {
        phase_ = 0;  // every note starts at the beginning of a period
    }
    divisor_ = c.divisor;
    on_ = c.on;
}

void SpeakerFeed::render_until(std::uint64_t ns, std::vector<float>& out) {
    if (!started()) {
        return;
    }
    const std::uint64_t end = sample_at(ns);
    std::size_t applied = 0;
    while (next_sample_ < end) {
        while (applied < pending_.size() && pending_[applied].sample <= next_sample_) {
            apply(pending_[applied++]);
        }
        const std::uint64_t until =
            applied < pending_.size() ? std::min(end, pending_[applied].sample) : end;
        synthesise(until - next_sample_, out);
        next_sample_ = until;
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(applied));
}

void SpeakerFeed::synthesise(std::uint64_t count, std::vector<float>& out) {
    if (!on_) {
        out.insert(out.end(), count, 0.0f);
        return;
    }
    const double hz = static_cast<double>(kPitHz) / (divisor_ == 0 ? 65536 : divisor_);
    const double step = hz / rate_;
    for (std::uint64_t i = 0; i < count; ++i) {
        out.push_back(phase_ < 0.5 ? kLevel : -kLevel);
        phase_ += step;
        // Keeps the phase in [0, 1) even when one step spans several periods, as with divisor 1 at
        // 48,000 samples a second (about 24.86).
        phase_ -= std::floor(phase_);
    }
}

}  // namespace cs
