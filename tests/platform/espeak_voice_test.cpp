// SPDX-License-Identifier: MIT
// The desktop's voice: eSpeak NG's speech at the device's rate and the speech
// level, placed after the sound it follows, cut short by a newer request or a stop
// without a click, and mixed under a tune without clipping.
#include "platform/sdl/espeak_voice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace cs::test {
namespace {

using Samples = std::vector<std::int16_t>;

constexpr int kPeakAllowed = 29204;   // -1 dBFS: 32,767 x 10^(-1/20)
constexpr std::size_t kChunk = 1024;  // samples of one device callback

void wait_synthesised(EspeakVoice& voice) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!voice.synthesised() && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(voice.synthesised()) << "the speech thread never finished";
}

// The device's output from sample 0 on, as the audio thread would mix it over
// `under` (silence when empty), until the speech has all been heard.
Samples play(EspeakVoice& voice, const SpeechClock& start, const Samples& under = {}) {
    Samples out;
    SpeechClock clock = start;
    for (std::size_t silent_chunks = 0; silent_chunks < 40;) {
        Samples chunk(kChunk, 0);
        for (std::size_t i = 0; i < kChunk && out.size() + i < under.size(); ++i) {
            chunk[i] = under[out.size() + i];
        }
        const std::size_t n = voice.mix(chunk.data(), kChunk, clock);
        silent_chunks = n == 0 ? silent_chunks + 1 : 0;
        out.insert(out.end(), chunk.begin(), chunk.end());
        clock.position += kChunk;
        clock.now_ns = start.now_ns + (clock.position - start.position) * 1'000'000'000 / 48000;
    }
    return out;
}

Samples said_alone(const char* text) {
    EspeakVoice voice;
    voice.open({});
    voice.say(text, 0);
    wait_synthesised(voice);
    return play(voice, {});
}

int peak(const Samples& s) {
    int p = 0;
    for (const std::int16_t v : s) {
        p = std::max(p, std::abs(static_cast<int>(v)));
    }
    return p;
}

// eSpeak NG varies an utterance slightly from one time to the next, but not its
// first few thousand samples: what two sayings of a text share.
Samples opening(const Samples& s) {
    return Samples(s.begin(),
                   s.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(s.size(), 2000)));
}

// The voice levels a whole utterance at once, so that slight variation moves the
// level of two sayings of a text a little apart: speech that is the same differs
// by no more than 1 % of its peaks (of some 20,000), where speech one sample off
// differs by thousands.
constexpr int kSameSpeech = 200;

int largest_difference(const Samples& a, const Samples& b) {
    if (a.size() != b.size()) {
        return 65536;
    }
    int largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        largest = std::max(largest, std::abs(a[i] - b[i]));
    }
    return largest;
}

// The stretch from the first sample that is not silence to the last one.
Samples trimmed(const Samples& s) {
    const auto first = std::find_if(s.begin(), s.end(), [](std::int16_t v) { return v != 0; });
    const auto last = std::find_if(s.rbegin(), s.rend(), [](std::int16_t v) { return v != 0; });
    return first == s.end() ? Samples{} : Samples(first, last.base());
}

// The RMS of speech over its voiced part: the 20 ms stretches within 20 dB of the
// loudest one.
double voiced_rms(const Samples& s) {
    constexpr std::size_t kWindow = 960;
    std::vector<double> powers;
    for (std::size_t i = 0; i + kWindow <= s.size(); i += kWindow) {
        double sum = 0;
        for (std::size_t j = i; j < i + kWindow; ++j) {
            sum += double(s[j]) * s[j];
        }
        powers.push_back(sum / kWindow);
    }
    if (powers.empty()) {
        return 0;
    }
    const double loudest = *std::max_element(powers.begin(), powers.end());
    double voiced = 0;
    int count = 0;
    for (const double p : powers) {
        if (p >= loudest / 100) {
            voiced += p;
            ++count;
        }
    }
    return std::sqrt(voiced / count);
}

// A word or a letter's name, in each language: a fraction of a second at 48,000
// Hz, as loud over its voiced part as the tunes (a square wave of +-8,000, an RMS
// of 8,000) within 6 dB, and its peaks low enough that a tune beside it leaves the
// sum below -1 dBFS.
TEST(EspeakVoice, SaysWordsAndLettersAsLoudAsTheTunes) {
    constexpr double kTuneDb = 78.0618;  // 20 log10(8,000)
    const struct {
        const char* language;
        const char* text;
        std::size_t min_samples, max_samples;
    } kCases[] = {{"en", "bison", 9600, 72000}, {"en", "cat", 4800, 72000},
                  {"en", "fish", 4800, 72000},  {"en", "E", 4800, 72000},
                  {"nl", "kat", 4800, 72000},   {"nl", "K", 4800, 72000},
                  {"sw", "simba", 9600, 72000}};
    for (const auto& c : kCases) {
        EspeakVoice voice;
        voice.open(c.language);
        voice.say(c.text, 0);
        wait_synthesised(voice);
        const Samples speech = trimmed(play(voice, {}));
        EXPECT_GE(speech.size(), c.min_samples) << c.text;
        EXPECT_LE(speech.size(), c.max_samples) << c.text;
        const double voiced_db = 20 * std::log10(voiced_rms(speech));
        EXPECT_NEAR(voiced_db, kTuneDb, 6.0)
            << c.language << " " << c.text << ": " << voiced_db - kTuneDb << " dB from the tunes";
        EXPECT_LE(peak(speech), kPeakAllowed - 8000) << c.language << " " << c.text;
    }
}

// Speech over a tune at the speaker's full level (a square wave of +-8,000, in
// either phase, so that the speech's loudest sample meets the wave's own sign)
// never comes near clipping.
TEST(EspeakVoice, OverATuneThePeakStaysBelowMinusOneDecibel) {
    for (const int sign : {1, -1}) {
        Samples tune(48000 * 2);
        for (std::size_t i = 0; i < tune.size(); ++i) {
            tune[i] = static_cast<std::int16_t>(sign * ((i / 30) % 2 == 0 ? 8000 : -8000));
        }
        EspeakVoice voice;
        voice.open({});
        voice.say("bison", 0);
        wait_synthesised(voice);
        const Samples mixed = play(voice, {}, tune);
        EXPECT_LE(peak(mixed), kPeakAllowed) << "phase " << sign;
        EXPECT_NE(Samples(mixed.begin(), mixed.begin() + 48000),
                  Samples(tune.begin(), tune.begin() + 48000))
            << "no speech was mixed in";
    }
}

// A request's first sample goes where its tick falls on the device's clock, and
// after the fade of a sound that ended no later than that tick; a sound ended
// later does not hold it back.
TEST(EspeakVoice, SpeechStartsWhereItsTickFallsAndAfterTheSoundBefore) {
    const Samples alone = said_alone("cat");
    const struct {
        const char* name;
        std::uint64_t tick;
        std::uint64_t sound_end_tick, sound_end;
        std::size_t first;  // where the speech's first sample lands
    } kCases[] = {
        {"at once", 0, 0, 0, 0},
        {"ten ticks on: 10 x 48,000 x 65,536 / 1,193,182 samples", 10, 0, 0, 26364},
        {"after the tune's fade", 3, 3, 9000, 9000},
        {"a sound ended in a later tick", 3, 4, 20000, 7909},
    };
    for (const auto& c : kCases) {
        EspeakVoice voice;
        voice.open({});
        voice.say("cat", c.tick);
        wait_synthesised(voice);
        const Samples heard = play(voice, {0, 0, 0, c.sound_end_tick, c.sound_end});
        ASSERT_GE(heard.size(), alone.size() + c.first) << c.name;
        const auto lead = std::find_if(heard.begin(), heard.end(), [](auto v) { return v != 0; });
        const auto lead_alone =
            std::find_if(alone.begin(), alone.end(), [](auto v) { return v != 0; });
        const auto shift = (lead - heard.begin()) - (lead_alone - alone.begin());
        EXPECT_NEAR(static_cast<double>(shift), static_cast<double>(c.first), 1.0) << c.name;
        EXPECT_LE(largest_difference(opening(trimmed(heard)), opening(trimmed(alone))), kSameSpeech)
            << c.name;
    }
}

// Says "elephant" and hears it, one device chunk after another and then sample by
// sample, until it is loud: the sample heard last, where a cut will fall.
std::int16_t under_way_and_loud(EspeakVoice& voice, SpeechClock& clock) {
    voice.say("elephant", 0);
    wait_synthesised(voice);
    Samples some(kChunk * 8, 0);
    for (std::size_t i = 0; i < 8; ++i) {
        voice.mix(some.data() + i * kChunk, kChunk, clock);
        clock.position += kChunk;
    }
    EXPECT_GT(peak(some), 1000) << "the older text was not under way";
    for (int i = 0; i < 4800; ++i) {
        std::int16_t sample = 0;
        voice.mix(&sample, 1, clock);
        clock.position += 1;
        if (std::abs(sample) >= 2000) {
            return sample;
        }
    }
    ADD_FAILURE() << "no loud sample in 0.1 s of speech";
    return 0;
}

// A newer request cuts an older one short, and a stop ends it: the older speech
// fades out over the speaker's 72-sample ramp from where it stood, with no jump
// (a click), and after the fade only the newer text is heard, as it is said alone.
TEST(EspeakVoice, ANewerRequestOrAStopCutsTheOlderShortWithoutAClick) {
    constexpr std::size_t kRamp = 72;
    constexpr int kLargestStep = 1000;  // speech at this level moves less per sample
    const Samples cat = said_alone("cat");
    const Samples elephant = trimmed(said_alone("elephant"));
    ASSERT_GT(elephant.size(), trimmed(cat).size() * 13 / 10);

    EspeakVoice voice;
    voice.open({});
    SpeechClock clock;
    std::int16_t last = under_way_and_loud(voice, clock);
    voice.say("cat", 0);
    wait_synthesised(voice);
    const Samples after = play(voice, clock);
    EXPECT_LT(std::abs(after[0] - last), kLargestStep) << "a click at the cut, from " << last;
    EXPECT_LE(largest_difference(Samples(after.begin() + kRamp, after.begin() + 2000),
                                 Samples(cat.begin() + kRamp, cat.begin() + 2000)),
              kSameSpeech)
        << "after the fade: the newer text alone";
    const Samples newer = trimmed(Samples(after.begin() + kRamp, after.end()));
    EXPECT_NEAR(static_cast<double>(newer.size()), static_cast<double>(trimmed(cat).size()),
                static_cast<double>(trimmed(cat).size()) * 0.05)
        << "as long as said alone";

    last = under_way_and_loud(voice, clock);
    voice.stop();
    wait_synthesised(voice);
    const Samples stopped = play(voice, clock);
    EXPECT_LT(std::abs(stopped[0] - last), kLargestStep) << "a click at the stop, from " << last;
    EXPECT_EQ(peak(Samples(stopped.begin() + kRamp, stopped.end())), 0) << "silence after the fade";

    // A stop before any of the speech was heard leaves silence at once.
    voice.say("elephant", 0);
    wait_synthesised(voice);
    voice.stop();
    wait_synthesised(voice);
    EXPECT_EQ(peak(play(voice, clock)), 0);
}

// The phonemes eSpeak NG says for the text, traced as it synthesises them, without
// its pauses ("_", "_:", "_!") and spaces: the sounds a child hears.
std::string phonemes_said(EspeakVoice& voice, const char* text) {
    char* traced = nullptr;
    std::size_t size = 0;
    FILE* trace = open_memstream(&traced, &size);
    espeak_SetPhonemeTrace(espeakPHONEMES_SHOW, trace);
    voice.say(text, 0);
    wait_synthesised(voice);
    espeak_SetPhonemeTrace(0, nullptr);
    std::fclose(trace);
    std::string phonemes;
    for (std::size_t i = 0; i < size; ++i) {
        if (traced[i] == '_') {
            i += i + 1 < size && std::strchr("!:;", traced[i + 1]) != nullptr ? 1 : 0;
        } else if (std::isspace(static_cast<unsigned char>(traced[i])) == 0) {
            phonemes += traced[i];
        }
    }
    std::free(traced);
    return phonemes;
}

// A letter the game hands over, in upper case, is said as its name alone, in the
// voice's language: the same sounds as eSpeak NG's reading of the name written
// out, and never "capital kay". The names are spelt as eSpeak NG reads them.
TEST(EspeakVoice, SaysALettersNameInEachLanguage) {
    const struct {
        const char* language;
        const char* letter;
        const char* name;
    } kCases[] = {{"en", "K", "kay"}, {"en", "A", "eh"},   {"en", "H", "aitch"}, {"en", "Z", "zed"},
                  {"en", "Y", "why"}, {"nl", "K", "kaa"},  {"nl", "H", "haa"},   {"nl", "A", "aa"},
                  {"de", "H", "ha"},  {"fr", "H", "ache"}, {"sw", "K", "ke"},    {"id", "H", "ha"}};
    for (const auto& c : kCases) {
        EspeakVoice voice;
        voice.open(c.language);
        // The speech thread has set its language before the trace is set.
        voice.stop();
        wait_synthesised(voice);
        const std::string name = phonemes_said(voice, c.name);
        ASSERT_FALSE(name.empty()) << c.language << " " << c.name;
        EXPECT_EQ(phonemes_said(voice, c.letter), name)
            << c.language << " " << c.letter << " said as something else than \"" << c.name << "\"";
    }
}

// Each language a teacher's list may be in has a voice, and says its word.
TEST(EspeakVoice, TheLanguagesOfWordListsWrittenWithAToZ) {
    const std::vector<std::string> languages = speech_languages();
    const struct {
        const char* language;
        const char* word;
    } kCases[] = {
        {"en", "bison"}, {"nl", "kat"}, {"sw", "simba"}, {"id", "kucing"}, {"ms", "kucing"}};
    for (const auto& c : kCases) {
        EXPECT_NE(std::find(languages.begin(), languages.end(), c.language), languages.end())
            << c.language;
        EspeakVoice voice;
        voice.open(c.language);
        voice.say(c.word, 0);
        wait_synthesised(voice);
        EXPECT_GT(peak(play(voice, {})), 1000) << c.language;
    }
    EXPECT_EQ(std::find(languages.begin(), languages.end(), "xx"), languages.end());
}

}  // namespace
}  // namespace cs::test
