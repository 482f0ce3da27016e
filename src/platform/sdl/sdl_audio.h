// SPDX-License-Identifier: MIT
// The speaker on the sound device: SDL's audio device, opened for 48,000 Hz mono
// signed 16-bit samples (SDL converts for the hardware), fed by the synthesiser.
// Without a sound device the machine takes the silent output instead.
//
// SDL2 wakes its audio thread for every buffer, 47 times a second, even to play
// silence. After five seconds of nothing but silence the thread rests in the callback
// until the game asks for a sound; the device meanwhile runs dry, which every
// driver takes as silence, and the first sound after a rest is placed from the
// clock as any sound after a silence is.
#pragma once

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "platform/pc/sound_output.h"
#include "platform/pc/speaker_renderer.h"
#include "platform/sdl/espeak_voice.h"

namespace cs {

class SdlAudio final : public SoundOutput {
  public:
    // `start` is the tick clock's origin; the voice's speech, in the language, is mixed
    // in under the speaker.
    SdlAudio(std::chrono::steady_clock::time_point start, EspeakVoice& voice, std::string language)
        : start_(start), voice_(voice), language_(std::move(language)) {}
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    // Opens the device and starts it, and the voice; false when there is no usable device.
    bool open() override;
    void close() override;
    // Game thread: the speaker's state after a change made during `tick`.
    void speaker_changed(std::uint64_t tick, SpeakerState state) override;
    void say(std::uint64_t tick, std::string_view text) override;
    void stop_saying() override;

  private:
    static void SDLCALL callback(void* self, Uint8* stream, int length);
    // Audio thread: the next samples, with every change that has arrived placed.
    void fill(std::int16_t* out, std::size_t count);
    // Game thread: a sound is asked for; ends the audio thread's rest.
    void wake();
    // Audio thread: waits for a sound to be asked for, or for the device to close.
    void rest();

    SDL_AudioDeviceID device_ = 0;
    std::chrono::steady_clock::time_point start_;
    std::uint64_t latency_ = 0;  // samples between rendering and hearing
    SpeakerRenderer speaker_;
    EspeakVoice& voice_;
    std::string language_;

    std::mutex rest_mutex_;
    std::condition_variable rest_end_;
    std::uint64_t asked_ = 0;  // under rest_mutex_: sounds asked for so far
    bool closing_ = false;     // under rest_mutex_
    // Audio thread only.
    std::uint64_t asked_seen_ = 0;     // asked_ when the last rest ended
    std::uint64_t quiet_samples_ = 0;  // samples of silence since the last sound
};

}  // namespace cs
