// SPDX-License-Identifier: MIT
#include "platform/sdl/espeak_voice.h"

#include <espeak-ng/espeak_ng.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>

namespace cs {

namespace {

// The voice whose request the speech thread is synthesising: eSpeak's callback
// carries no pointer of ours for a letter's name. There is one voice at a time.
EspeakVoice* synthesising = nullptr;

// eSpeak keeps its state in globals: one initialisation for the process, kept to the
// end (one voice's thread ends before the next one's starts, so no two threads use
// it at once). It sets the process's locale, which other threads read (Xlib's), so
// it runs on the thread that asks for the languages or opens a voice, before the
// speech thread exists.
bool espeak_ready() {
    static const bool ready = [] {
        espeak_ng_InitializePath(nullptr);
        espeak_ng_ERROR_CONTEXT context = nullptr;
        if (espeak_ng_Initialize(&context) != ENS_OK) {
            espeak_ng_ClearErrorContext(&context);
            return false;
        }
        return espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) == ENS_OK;
    }();
    return ready;
}

constexpr auto kFullWait = std::chrono::milliseconds(5);

// Raises speech to kVoicedLevel over its voiced part, and holds its peaks at
// kPeak with a limiter that looks 1 ms ahead and lets go over 50 ms, so that the
// gain never jumps (a click) and does not follow each period of the voice (a
// rasp). A gain of more than 4 would lift little but noise.
void level(std::vector<float>& speech, int rate) {
    // Speech shorter than a stretch is one stretch.
    const auto window = std::min(static_cast<std::size_t>(rate / 50), speech.size());
    std::vector<double> powers;
    for (std::size_t i = 0; window > 0 && i + window <= speech.size(); i += window) {
        double sum = 0;
        for (std::size_t j = i; j < i + window; ++j) {
            sum += static_cast<double>(speech[j]) * speech[j];
        }
        powers.push_back(sum / static_cast<double>(window));
    }
    const double loudest = powers.empty() ? 0 : *std::max_element(powers.begin(), powers.end());
    if (loudest <= 0) {
        return;
    }
    double voiced = 0;
    int stretches = 0;
    for (const double power : powers) {
        if (power >= loudest / 100) {
            voiced += power;
            ++stretches;
        }
    }
    const float gain = std::min(
        4.0F, static_cast<float>(EspeakVoice::kVoicedLevel / std::sqrt(voiced / stretches)));
    // The gain each sample may have at most, then the least of it within reach
    // either side, let go slowly, then averaged over the same reach: an average of
    // values that are each at most a sample's own limit stays within it.
    constexpr auto kPeak = static_cast<float>(EspeakVoice::kPeak);
    std::vector<float> allowed(speech.size());
    for (std::size_t i = 0; i < speech.size(); ++i) {
        const float loud = std::abs(speech[i]) * gain;
        allowed[i] = loud > kPeak ? kPeak / loud : 1.0F;
    }
    const auto reach = static_cast<std::size_t>(rate / 1000);
    const float release = 1.0F / (static_cast<float>(rate) * 0.05F);
    std::vector<float> held(speech.size());
    float g = 1.0F;
    for (std::size_t i = 0; i < speech.size(); ++i) {
        const auto from = allowed.begin() + static_cast<std::ptrdiff_t>(i - std::min(i, reach));
        const auto to =
            allowed.begin() + static_cast<std::ptrdiff_t>(std::min(speech.size(), i + reach + 1));
        g = std::min(*std::min_element(from, to), g + (1.0F - g) * release);
        held[i] = g;
    }
    for (std::size_t i = 0; i < speech.size(); ++i) {
        const std::size_t from = i - std::min(i, reach);
        const std::size_t to = std::min(speech.size(), i + reach + 1);
        float sum = 0;
        for (std::size_t j = from; j < to; ++j) {
            sum += held[j];
        }
        speech[i] *= gain * sum / static_cast<float>(to - from);
    }
}

void add(std::int16_t& out, std::int16_t speech) {
    out = static_cast<std::int16_t>(std::clamp(out + speech, -32768, 32767));
}

}  // namespace

std::vector<std::string> speech_languages() {
    std::vector<std::string> languages;
    if (!espeak_ready()) {
        return languages;
    }
    // Each voice names its languages as a priority byte and a name, ended by a 0 byte.
    for (const espeak_VOICE* const* voice = espeak_ListVoices(nullptr); *voice != nullptr;
         ++voice) {
        for (const char* entry = (*voice)->languages; *entry != '\0';
             entry += std::strlen(entry) + 1) {
            languages.emplace_back(entry + 1);
        }
    }
    std::sort(languages.begin(), languages.end());
    languages.erase(std::unique(languages.begin(), languages.end()), languages.end());
    return languages;
}

EspeakVoice::~EspeakVoice() {
    if (thread_.joinable()) {
        {
            const std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
}

void EspeakVoice::open(std::string language) {
    espeak_ready();
    buffer_.assign(kBufferSamples, 0);
    thread_ = std::thread([this, language = std::move(language)] { run(language); });
}

void EspeakVoice::say(std::string_view text, std::uint64_t tick) {
    {
        const std::lock_guard lock(mutex_);
        text_ = text;
        tick_ = tick;
        cut();
        ++request_;
    }
    wake_.notify_one();
}

void EspeakVoice::stop() {
    say({}, 0);
}

void EspeakVoice::cut() {
    if (started_) {
        // The next samples of the speech being heard, from full level down to
        // nothing, added to what is left of an earlier cut's fade.
        std::array<std::int16_t, Synth::kRampSamples> fade{};
        const std::size_t left = fade.size() - fade_at_;
        for (std::size_t i = 0; i < fade.size(); ++i) {
            const int level = i < size_ ? buffer_[(head_ + i) % kBufferSamples] : 0;
            const int earlier = i < left ? fade_[fade_at_ + i] : 0;
            fade[i] = static_cast<std::int16_t>(level * static_cast<int>(fade.size() - i) /
                                                    static_cast<int>(fade.size()) +
                                                earlier);
        }
        fade_ = fade;
        fade_at_ = 0;
    }
    started_ = false;
    head_ = size_ = 0;
}

bool EspeakVoice::synthesised() {
    const std::lock_guard lock(mutex_);
    return finished_.load() == request_;
}

std::size_t EspeakVoice::mix(std::int16_t* out, std::size_t count, const SpeechClock& clock) {
    const std::lock_guard lock(mutex_);
    const std::size_t faded = std::min(count, fade_.size() - fade_at_);
    for (std::size_t i = 0; i < faded; ++i) {
        add(out[i], fade_[fade_at_ + i]);
    }
    fade_at_ += faded;
    if (size_ == 0) {
        return faded;
    }
    std::size_t first = 0;
    if (!started_) {
        // The first sample goes where the request's tick falls, after the sound
        // before it.
        const std::uint64_t at = speech_start(tick_, clock);
        if (at - clock.position >= count) {
            return faded;
        }
        first = static_cast<std::size_t>(at - clock.position);
        started_ = true;
    }
    const std::size_t n = std::min(size_, count - first);
    for (std::size_t i = 0; i < n; ++i) {
        add(out[first + i], buffer_[(head_ + i) % kBufferSamples]);
    }
    head_ = (head_ + n) % kBufferSamples;
    size_ -= n;
    return faded + n;
}

int EspeakVoice::synth_callback(short* wav, int count, espeak_EVENT* /*events*/) {
    if (wav == nullptr) {
        return 0;  // the end of the text
    }
    return synthesising->take_samples(wav, count) ? 0 : 1;
}

void EspeakVoice::run(const std::string& language) {
    espeak_VOICE wanted{};
    wanted.languages = language.empty() ? "en" : language.c_str();
    const bool ready = espeak_ready() && espeak_ng_SetVoiceByProperties(&wanted) == ENS_OK;
    if (ready) {
        source_rate_ = espeak_ng_GetSampleRate();
        espeak_SetSynthCallback(&EspeakVoice::synth_callback);
        synthesising = this;
    }
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || request_ != speaking_; });
        if (quit_) {
            break;
        }
        speaking_ = request_;
        const std::string text = text_;
        lock.unlock();
        said_.clear();
        if (ready && text.size() == 1) {
            // eSpeak NG says an upper-case letter as "capital" and its name; a child
            // is to hear the name alone, so the letter goes in lower case.
            espeak_ng_SpeakCharacter(
                static_cast<wchar_t>(std::tolower(static_cast<unsigned char>(text[0]))));
        } else if (ready && !text.empty()) {
            espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                 espeakCHARS_UTF8, nullptr, nullptr);
        }
        hand_over();
        finished_.store(speaking_);
        lock.lock();
    }
    synthesising = nullptr;
}

bool EspeakVoice::take_samples(const short* wav, int count) {
    {
        const std::lock_guard lock(mutex_);
        if (quit_ || request_ != speaking_) {
            return false;
        }
    }
    said_.insert(said_.end(), wav, wav + count);
    return true;
}

void EspeakVoice::hand_over() {
    // The whole text is levelled at once: a word or a letter's name is short, and
    // its loudest part may come last.
    level(said_, source_rate_);
    // Linear interpolation up to the device's rate.
    const double step = static_cast<double>(source_rate_) / static_cast<double>(kSampleRate);
    resampled_.clear();
    float previous = 0;
    double phase = 0;  // the next output's place past `previous`, in input samples
    for (const float next : said_) {
        while (phase < 1.0) {
            resampled_.push_back(static_cast<std::int16_t>(
                std::lround(previous + (next - previous) * static_cast<float>(phase))));
            phase += step;
        }
        phase -= 1.0;
        previous = next;
    }
    std::size_t handed = 0;
    while (handed < resampled_.size()) {
        {
            const std::lock_guard lock(mutex_);
            if (quit_ || request_ != speaking_) {
                return;
            }
            const std::size_t n = std::min(kBufferSamples - size_, resampled_.size() - handed);
            for (std::size_t i = 0; i < n; ++i) {
                buffer_[(head_ + size_ + i) % kBufferSamples] = resampled_[handed + i];
            }
            size_ += n;
            handed += n;
        }
        if (handed < resampled_.size()) {
            std::this_thread::sleep_for(kFullWait);
        }
    }
}

}  // namespace cs
