// SPDX-License-Identifier: MIT
// The game's voice on the desktop: eSpeak NG, synthesising on a thread of its own
// (never the game's), its output resampled to the sound device's 48,000 Hz and
// handed to the audio thread through a small buffer under a short lock. The audio
// thread mixes it under the speaker's tunes. Without eSpeak NG's speech data every
// request is silence.
#pragma once

#include <espeak-ng/speak_lib.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/pc/speaker_timeline.h"
#include "platform/pc/synth.h"

namespace cs {

// The languages eSpeak NG has a voice for ("en", "nl", "sw", ...), sorted; empty
// without speech data. Call before any voice is opened.
std::vector<std::string> speech_languages();

class EspeakVoice {
  public:
    // Speech is as loud as a tune over its voiced part (the 20 ms stretches within
    // 20 dB of its loudest): their RMS is the square wave's level. Its peaks are
    // held under what a tune at full level leaves below -1 dBFS (29,204), so the
    // two together never clip.
    static constexpr float kVoicedLevel = Synth::kAmplitude;
    static constexpr int kPeak = 29204 - Synth::kAmplitude;
    // Speech waiting for the audio thread, at most (2.7 s); the speech thread waits
    // while it is full.
    static constexpr std::size_t kBufferSamples = 1 << 17;

    EspeakVoice() = default;
    EspeakVoice(const EspeakVoice&) = delete;
    EspeakVoice& operator=(const EspeakVoice&) = delete;
    ~EspeakVoice();

    // Starts the speech thread with the voice for the language (empty: English).
    void open(std::string language);

    // Game thread; both return at once. The text said as asked during `tick` (a text
    // of one character is said as its name), cutting short what is being said: the
    // speech cut off fades out over the speaker's ramp, so the cut makes no click.
    void say(std::string_view text, std::uint64_t tick);
    void stop();

    // Audio thread: adds the speech that is ready to out, from where its tick falls
    // on the clock, after the fade of speech cut off; returns the number of speech
    // samples added, the fade's included.
    std::size_t mix(std::int16_t* out, std::size_t count, const SpeechClock& clock);
    // The latest request is synthesised whole (its speech may still wait to be heard).
    bool synthesised();

  private:
    static int synth_callback(short* wav, int count, espeak_EVENT* events);
    void run(const std::string& language);
    // Speech thread: keeps eSpeak's samples of the request; false when the request
    // was overtaken (the synthesis stops).
    bool take_samples(const short* wav, int count);
    // Speech thread: the request's speech, levelled and at the device's rate, to
    // the audio thread; stops when the request is overtaken.
    void hand_over();
    // Under mutex_: ends the speech being heard, over a fade, and drops the rest.
    void cut();

    std::mutex mutex_;
    std::condition_variable wake_;
    // Under mutex_: the latest request, and the speech made for it so far.
    std::string text_;
    std::uint64_t request_ = 0;
    std::uint64_t tick_ = 0;
    bool started_ = false;  // the audio thread has placed the request's first sample
    bool quit_ = false;
    std::vector<std::int16_t> buffer_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
    // The fade of speech cut off, mixed from fade_at_ on (kRampSamples: none).
    std::array<std::int16_t, Synth::kRampSamples> fade_{};
    std::size_t fade_at_ = Synth::kRampSamples;
    // The last request the speech thread has finished with.
    std::atomic<std::uint64_t> finished_{0};

    // Speech thread only.
    std::uint64_t speaking_ = 0;  // the request being synthesised
    int source_rate_ = 22050;
    std::vector<float> said_;  // the request's speech as eSpeak made it
    std::vector<std::int16_t> resampled_;
    std::thread thread_;
};

}  // namespace cs
