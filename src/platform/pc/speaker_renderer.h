// SPDX-License-Identifier: MIT
// The speaker on an output that asks for its samples: the game thread hands over
// each change through a ring free of locks, the audio thread places and renders it.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/pc/speaker_state.h"
#include "platform/pc/speaker_timeline.h"
#include "platform/pc/synth.h"

namespace cs {

// A single-producer, single-consumer ring of speaker changes, free of locks.
class SpeakerQueue {
  public:
    static constexpr std::uint32_t kCapacity = 1024;  // a power of two
    // Game thread. False when full (the change is dropped).
    bool push(const SpeakerChange& change);
    // Audio thread. False when empty.
    bool pop(SpeakerChange& change);

  private:
    std::array<SpeakerChange, kCapacity> ring_{};
    std::atomic<std::uint32_t> head_{0};  // next to pop, written by the consumer
    std::atomic<std::uint32_t> tail_{0};  // next to push, written by the producer
};

// The speaker on an output that asks for its samples (the desktop's audio thread):
// the game thread hands over each change, the audio thread places the changes on
// the output's sample clock and renders them.
class SpeakerRenderer {
  public:
    // Game thread: the speaker's state after a change made during `tick`; a state
    // like the last one handed over is no change.
    void change(std::uint64_t tick, SpeakerState state);
    // Audio thread: the next `count` samples, the output standing at `now_ns` on
    // the tick clock and heard `latency` samples after rendering; returns where
    // speech may be placed in them.
    SpeechClock render(std::int16_t* out, std::size_t count, std::uint64_t now_ns,
                       std::uint64_t latency);
    // Audio thread, after a render: nothing but silence follows until the next change.
    bool silent() const { return synth_.silent(); }

  private:
    SpeakerState handed_over_;  // game thread's last state sent
    SpeakerQueue queue_;
    // Audio thread only.
    SpeakerTimeline timeline_;
    Synth synth_;
};

}  // namespace cs
