// SPDX-License-Identifier: MIT
// Where the speaker is heard: every change of its tone or gate, stamped with the
// system-timer tick it was made in. A machine chooses its sound output apart from
// its display; one that cannot start is replaced by `SilentOutput`, and the game
// plays on in silence.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/pc/speaker_state.h"

namespace cs {

class SoundOutput {
  public:
    virtual ~SoundOutput() = default;

    // Starts the output (once the display is open); false when no sound can play.
    virtual bool open() = 0;
    // The process is about to end: the output stops.
    virtual void close() {}
    // The speaker's divisor or gate changed during the tick.
    virtual void speaker_changed(std::uint64_t tick, SpeakerState state) = 0;
    // Says the text from the tick on, cutting short what was being said; a text of one
    // letter is said as the letter's name.
    virtual void say(std::uint64_t tick, std::string_view text) = 0;
    virtual void stop_saying() = 0;
};

// No sound device: nothing is heard.
class SilentOutput final : public SoundOutput {
  public:
    bool open() override { return true; }
    void speaker_changed(std::uint64_t /*tick*/, SpeakerState /*state*/) override {}
    void say(std::uint64_t /*tick*/, std::string_view /*text*/) override {}
    void stop_saying() override {}
};

}  // namespace cs
