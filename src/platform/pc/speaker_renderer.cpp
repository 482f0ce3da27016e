// SPDX-License-Identifier: MIT
#include "platform/pc/speaker_renderer.h"

#include <algorithm>

namespace cs {

// Hands speaker changes from the game thread to the audio thread and renders them there. A change
// is pushed onto the ring; render pops it, has the timeline place it and schedules it before the
// samples are made. Neither thread waits for the other.
bool SpeakerQueue::push(const SpeakerChange& change) {
    const std::uint32_t tail = tail_.load(std::memory_order_relaxed);
    // The counters wrap freely: tail 3 less head 4294967295 is still 4 entries.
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
        // Remembered only once queued, so a state dropped by a full ring is not taken for a repeat
        // when handed over again.
        handed_over_ = state;
    }
}

SpeechClock SpeakerRenderer::render(std::int16_t* out, std::size_t count, std::uint64_t now_ns,
                                    std::uint64_t latency) {
    const std::uint64_t position = synth_.position();
    SpeakerChange change;
    // Room is tested before the pop, since a popped change that could not be scheduled would be
    // lost.
    while (!synth_.full() && queue_.pop(change)) {
        const std::int64_t estimate = estimate_tick_sample(change.tick, now_ns, position, latency);
        synth_.schedule(timeline_.place(change, estimate, position), change.state);
    }
    synth_.render(out, count);
    return {now_ns, position, latency, timeline_.sound_end_tick(), timeline_.sound_end()};
}

}  // namespace cs
