// SPDX-License-Identifier: MIT
// Where the speaker's changes and the voice fall on an output's sample clock: a
// change during tick k lands on the sample of tick k's boundary.
#pragma once

#include <cstdint>

#include "platform/pc/speaker_state.h"

namespace cs {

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

}  // namespace cs
