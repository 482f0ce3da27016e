// SPDX-License-Identifier: MIT
#include "platform/sdl/sdl_audio.h"

#include <dlfcn.h>

namespace cs {

namespace {

// ALSA's own error printing, as its library declares it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler);

void ignore_alsa_error(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                       const char* /*format*/, ...) {}

// Without a sound card ALSA writes its complaints to standard error, eight lines
// of them before anything of the game's; the game plays on in silence then, and
// says nothing about it. SDL offers no way to ALSA's error handler, so it is set
// in the library SDL loads (the same one, by its name), which stays loaded.
void quiet_alsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (alsa == nullptr) {
        return;  // no ALSA, nothing to quiet
    }
    const auto set_handler =
        reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set_handler != nullptr) {
        set_handler(&ignore_alsa_error);
    }
}

// Samples per device callback (21.3 ms).
constexpr Uint16 kBufferSamples = 1024;
// Beyond one buffer, room for the game thread's waking after a tick boundary and
// for the callback's own irregularity (10 ms).
constexpr std::uint64_t kMarginSamples = kSampleRate / 100;
// Silence this long lets the audio thread rest: five seconds, longer than a child's
// pause between two letters, so a round's sounds keep one running output.
constexpr std::uint64_t kRestAfterSamples = 5 * kSampleRate;
}  // namespace

SdlAudio::~SdlAudio() {
    close();
}

void SdlAudio::close() {
    if (device_ == 0) {
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(rest_mutex_);
        closing_ = true;
    }
    rest_end_.notify_one();
    SDL_CloseAudioDevice(device_);  // waits for the audio thread to leave the callback
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
}

bool SdlAudio::open() {
    quiet_alsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(kSampleRate);
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kBufferSamples;
    want.callback = &SdlAudio::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    latency_ = have.samples + kMarginSamples;
    voice_.open(language_);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::say(std::uint64_t tick, std::string_view text) {
    voice_.say(text, tick);
    wake();
}

void SdlAudio::stop_saying() {
    voice_.stop();
}

void SdlAudio::speaker_changed(std::uint64_t tick, SpeakerState state) {
    speaker_.change(tick, state);
    wake();
}

void SdlAudio::wake() {
    {
        const std::lock_guard<std::mutex> lock(rest_mutex_);
        ++asked_;
    }
    rest_end_.notify_one();
}

void SdlAudio::rest() {
    std::unique_lock<std::mutex> lock(rest_mutex_);
    rest_end_.wait(lock, [this] { return asked_ != asked_seen_ || closing_; });
    asked_seen_ = asked_;
    quiet_samples_ = 0;
}

void SDLCALL SdlAudio::callback(void* self, Uint8* stream, int length) {
    static_cast<SdlAudio*>(self)->fill(reinterpret_cast<std::int16_t*>(stream),
                                       static_cast<std::size_t>(length) / sizeof(std::int16_t));
}

void SdlAudio::fill(std::int16_t* out, std::size_t count) {
    if (quiet_samples_ >= kRestAfterSamples) {
        rest();
    }
    const auto now_ns =
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                       std::chrono::steady_clock::now() - start_)
                                       .count());
    const std::size_t spoken =
        voice_.mix(out, count, speaker_.render(out, count, now_ns, latency_));
    // Speech still being made may arrive later without a new request: no rest before
    // it has been heard.
    const bool quiet = speaker_.silent() && spoken == 0 && voice_.synthesised();
    quiet_samples_ = quiet ? quiet_samples_ + count : 0;
}

}  // namespace cs
