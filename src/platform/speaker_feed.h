// The speaker as a stream of samples for an audio output that plays them in order
// (the browser's audio thread): each change of the tone or the gate is placed on
// the sample of the moment it happened on the machine's clock, so note lengths are
// exact in samples however late the samples are produced.
#pragma once

#include <cstdint>
#include <vector>

namespace cs {

class SpeakerFeed {
  public:
    // From now on, produce samples at this rate; the first one falls at now_ns.
    void start(int sample_rate, std::uint64_t now_ns);
    bool started() const { return rate_ != 0; }
    // The speaker sounds the divisor (0 stands for 65536) when on, from at_ns on. A
    // time already produced counts as the next sample: nothing is lost, only late.
    void change(std::uint64_t at_ns, std::uint16_t divisor, bool on);
    // Appends the samples up to (not including) the one at ns.
    void render_until(std::uint64_t ns, std::vector<float>& out);

  private:
    struct Change {
        std::uint64_t sample;
        std::uint16_t divisor;
        bool on;
    };
    std::uint64_t sample_at(std::uint64_t ns) const;
    void apply(const Change& c);
    // The square wave of the current state, count samples.
    void synthesise(std::uint64_t count, std::vector<float>& out);

    int rate_ = 0;
    std::uint64_t next_sample_ = 0;  // samples counted from the machine's start
    std::vector<Change> pending_;    // in time order
    std::uint16_t divisor_ = 0;
    bool on_ = false;
    double phase_ = 0;  // fraction of the current period
};

}  // namespace cs
