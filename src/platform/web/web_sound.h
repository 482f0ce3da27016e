// SPDX-License-Identifier: MIT
// The page's sound output: the speaker rendered on the game's thread (SpeakerFeed)
// and handed to the page's audio worklet whenever the host wakes. Silence is not
// sent: the page's output rests meanwhile.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/pc/sound_output.h"
#include "platform/pc/speaker_feed.h"

namespace cs {

class WebSound final : public SoundOutput {
  public:
    // The page's output starts with the first key press or click, which browsers
    // require; until it takes samples at the synthesiser's rate nothing is fed.
    bool open() override { return true; }
    void speaker_changed(std::uint64_t tick, SpeakerState state) override;
    // The page speaks with the browser's voices, at once.
    void say(std::uint64_t tick, std::string_view text) override;
    void stop_saying() override;

    // Hands the output the samples up to now (nanoseconds since the start).
    void feed(std::uint64_t now_ns);
    // The speaker sounds: the host must wake to feed the output.
    bool sounding() const { return speaker_.started() && !speaker_.quiet(); }

  private:
    SpeakerFeed speaker_;
    std::vector<float> samples_;
};

}  // namespace cs
