// SPDX-License-Identifier: MIT
// The speaker as a stream of samples for an audio output that plays them in order
// (the browser's audio thread), produced on the game's own thread by the speaker's
// synthesiser: each change of the tone or the gate lands on the sample of its
// tick's boundary, so note lengths are exact in samples however late the samples
// are produced.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/pc/speaker_state.h"
#include "platform/pc/synth.h"

namespace cs {

class SpeakerFeed {
  public:
    // From now on, produce samples at kSampleRate; the first one falls at now_ns.
    void start(std::uint64_t now_ns);
    bool started() const { return started_; }
    // The speaker's state from the boundary of the tick on. A time already produced
    // counts as the next sample: nothing is lost, only late.
    void change(std::uint64_t tick, SpeakerState state);
    // Appends the samples up to (not including) the one at ns.
    void render_until(std::uint64_t ns, std::vector<float>& out);
    // Only silence follows until the next change.
    bool quiet() const { return synth_.silent(); }
    // While quiet: the time up to ns passes without a sample, as if its silence had
    // been produced; the output, left without samples, plays silence meanwhile.
    // The next change still lands on the sample of its tick.
    void skip_until(std::uint64_t ns);

  private:
    bool started_ = false;
    std::uint64_t first_sample_ = 0;  // the synthesiser's sample 0, counted from the start
    SpeakerState state_;              // as it was before the start
    Synth synth_;
    std::vector<std::int16_t> rendered_;
};

}  // namespace cs
