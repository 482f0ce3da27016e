// SPDX-License-Identifier: MIT
// The speaker on the sound device: SDL's audio device, opened for 48,000 Hz mono
// signed 16-bit samples (SDL converts for the hardware), fed by the synthesiser.
// Without a sound device the machine takes the silent output instead.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>

#include "platform/sound_output.h"
#include "platform/synth.h"

namespace cs {

class SdlAudio final : public SoundOutput {
  public:
    // `start` is the tick clock's origin.
    explicit SdlAudio(std::chrono::steady_clock::time_point start) : start_(start) {}
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    // Opens the device and starts it; false when there is no usable device.
    bool open() override;
    // Game thread: the speaker's state after a change made during `tick`.
    void speaker_changed(std::uint64_t tick, SpeakerState state) override;

  private:
    static void SDLCALL callback(void* self, Uint8* stream, int length);
    // Audio thread: the next samples, with every change that has arrived placed.
    void fill(std::int16_t* out, std::size_t count);

    SDL_AudioDeviceID device_ = 0;
    std::chrono::steady_clock::time_point start_;
    std::uint64_t latency_ = 0;  // samples between rendering and hearing
    SpeakerState handed_over_;   // game thread's last state sent
    SpeakerQueue queue_;
    // Audio thread only.
    SpeakerTimeline timeline_;
    Synth synth_;
};

}  // namespace cs
