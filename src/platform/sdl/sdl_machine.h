// SPDX-License-Identifier: MIT
// The real PC, on SDL2: a window for the display (SdlDisplay), the sound device for
// the speaker (SdlAudio, or silence when it will not open), and the desktop host
// (SdlHost: the clock, the keyboard and mouse, standard output, the process).
#pragma once

#include <cstdint>
#include <string>

#include "platform/pc/machine.h"
#include "platform/sdl/espeak_voice.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_host.h"

namespace cs {

class SdlMachine final : public Machine {
  public:
    // Speech in the language (empty: English); the rounds' records kept in the
    // file at records_path under the header row (an empty path keeps none).
    explicit SdlMachine(std::string language = {}, std::string records_path = {},
                        std::string records_header = {});
    ~SdlMachine();

    // The clock, for measurements: time since the start, and the ticks passed by then.
    std::uint64_t elapsed_ns() const { return host_.elapsed_ns(); }
    std::uint64_t current_tick() const { return host_.current_tick(); }

  private:
    SdlDisplay display_;
    SdlHost host_;
    EspeakVoice voice_;  // outlives the audio device, which mixes its speech
    SdlAudio audio_;
};

}  // namespace cs
