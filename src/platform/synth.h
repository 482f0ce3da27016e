// SPDX-License-Identifier: MIT
// The speaker's tone, synthesised: a square wave at 1,193,182 / divisor Hz, let
// through by the gate, rendered as signed 16-bit mono samples at 48,000 Hz.
//
// The game thread reports every change of divisor or gate stamped with the tick it
// happened in; `SpeakerTimeline` turns the tick into a sample position (a change
// during tick k lands on the sample of tick k's boundary) and `Synth` renders the
// changes at exactly those samples. `SpeakerQueue` carries the changes from the
// game thread to the audio thread without locks. Nothing here allocates or blocks,
// so the audio thread may call it.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace cs {

inline constexpr std::uint64_t kSampleRate = 48000;

// Samples from a tick boundary to the boundary `ticks` later, rounded down:
// ticks x 48,000 x 65,536 / 1,193,182 (about 2,636.42 a tick), exact at any count.
std::uint64_t ticks_to_samples(std::uint64_t ticks);

// What the speaker does: the timer divisor (0 stands for 65536) and whether the
// gate lets the tone through.
struct SpeakerState {
    std::uint16_t divisor = 0;
    bool on = false;
};

struct SpeakerChange {
    std::uint64_t tick = 0;  // the tick during which the change was made
    SpeakerState state;
};

class Synth {
  public:
    // The gate opens and closes along a raised-cosine ramp of 1.5 ms, so no note
    // edge clicks.
    static constexpr int kRampSamples = 72;
    // Peak level, about -12 dB below full scale.
    static constexpr int kAmplitude = 8000;
    static constexpr int kCapacity = 256;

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
    std::array<float, kRampSamples + 1> ramp_table_{};
    std::uint64_t position_ = 0;
    // The phase is kept in units of 1 / 48,000 timer clock: one sample advances it
    // by 1,193,182, one period of the tone is divisor x 48,000. It stays below the
    // period, so it never overflows and the frequency is exact.
    std::uint64_t period_;
    std::uint64_t phase_ = 0;
    bool gate_ = false;
    int ramp_ = 0;  // 0 (silent) to kRampSamples (full level)
};

// Maps the ticks of speaker changes to sample positions. Each sound (the gate
// opening after it has been closed for at least one tick boundary) fixes an anchor:
// its first change goes where the device clock says that tick's boundary falls,
// and every later change of the same sound lands exactly ticks_to_samples(ticks
// since the anchor) after it. A device clock that runs slightly fast or slow thus
// moves whole sounds but never lengthens or shortens a note. Notes that follow one
// another in the same tick (a tune) belong to the same sound. Between sounds the
// device clock alone places changes (a divisor set while the gate is closed too),
// so an output that has fallen behind the game's time catches up in the silence
// before the next sound, never in the middle of a note.
class SpeakerTimeline {
  public:
    // The sample position of a change. `estimate` is where the device clock puts
    // the boundary of the change's tick (may be negative: long past); `earliest`
    // is the first sample not yet rendered. Changes must come in tick order.
    std::uint64_t place(const SpeakerChange& change, std::int64_t estimate, std::uint64_t earliest);
    // The tick of the gate's last closing, and the sample its fade ends on.
    std::uint64_t sound_end_tick() const { return off_tick_; }
    std::uint64_t sound_end() const { return faded_; }

  private:
    bool anchored_ = false;
    bool on_ = false;
    std::uint64_t anchor_tick_ = 0;
    std::uint64_t anchor_sample_ = 0;
    std::uint64_t off_tick_ = 0;  // tick of the last closing of the gate
    std::uint64_t faded_ = 0;     // the sample after that closing's fade
    std::uint64_t last_ = 0;      // position of the last change placed
};

// Where the device clock puts the boundary of `tick`: the device is at sample
// `position` at `now_ns` on the tick clock, and what it renders now is heard
// `latency` samples later.
std::int64_t estimate_tick_sample(std::uint64_t tick, std::uint64_t now_ns, std::uint64_t position,
                                  std::uint64_t latency);

// Where the audio thread stands when it mixes in speech: the arguments of
// estimate_tick_sample, and where the speaker's last sound ended (the tick of the
// gate's closing and the sample its fade ends on).
struct SpeechClock {
    std::uint64_t now_ns = 0;
    std::uint64_t position = 0;
    std::uint64_t latency = 0;
    std::uint64_t sound_end_tick = 0;
    std::uint64_t sound_end = 0;
};

// The sample where speech asked for during `tick` starts: where the tick falls on
// the device clock, as a speaker change of that tick would, never among the samples
// already rendered, and after the fade of a sound that ended no later than that
// tick, so a word follows the tune before it.
std::uint64_t speech_start(std::uint64_t tick, const SpeechClock& clock);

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

  private:
    SpeakerState handed_over_;  // game thread's last state sent
    SpeakerQueue queue_;
    // Audio thread only.
    SpeakerTimeline timeline_;
    Synth synth_;
};

}  // namespace cs
