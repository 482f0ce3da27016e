// SPDX-License-Identifier: MIT
// The synthesised speaker: pitch, note lengths, gate ramps, continuity across notes,
// aliasing, the tick-to-sample timeline and the hand-over queue.
#include "platform/pc/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "assets/tunes.h"
#include "platform/pc/speaker_renderer.h"
#include "platform/pc/speaker_state.h"
#include "platform/pc/speaker_timeline.h"
#include "platform/pc/tick_clock.h"
#include "support/tone.h"

namespace cs {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRamp = Synth::kRampSamples;
constexpr double kAmp = Synth::kAmplitude;

double tone_hz(std::uint16_t divisor) {
    return 1193182.0 / (divisor == 0 ? 65536 : divisor);
}

struct Timed {
    std::uint64_t position;
    SpeakerState state;
};

// Renders `count` samples with the changes scheduled up front.
std::vector<std::int16_t> render(const std::vector<Timed>& changes, std::size_t count) {
    Synth synth;
    for (const Timed& c : changes) {
        EXPECT_TRUE(synth.schedule(c.position, c.state));
    }
    std::vector<std::int16_t> out(count);
    synth.render(out.data(), out.size());
    return out;
}

// Energy left after removing every harmonic of f below half the sample rate, as a
// fraction of the whole (Hann-windowed, so the harmonics do not leak).
double inharmonic_fraction(const std::vector<double>& x, double f) {
    const std::size_t n = x.size();
    std::vector<double> w(n);
    double total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        w[i] = x[i] * (0.5 - 0.5 * std::cos(2 * kPi * double(i) / double(n)));
        total += w[i] * w[i];
    }
    double harmonic = 0;
    for (int h = 1; h * f < kSampleRate / 2.0 - 2 * f; ++h) {
        // Energy within a few bins of the harmonic: its main lobe.
        for (int bin = -3; bin <= 3; ++bin) {
            const double freq = h * f + bin * double(kSampleRate) / double(n);
            double c = 0, s = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const double a = 2 * kPi * freq * double(i) / kSampleRate;
                c += w[i] * std::cos(a);
                s += w[i] * std::sin(a);
            }
            harmonic += 2 * (c * c + s * s) / double(n);
        }
    }
    return std::max(0.0, total - harmonic) / total;
}

// The divisors the game plays: the click, tune notes, and the extremes the tunes
// reach (1323 the highest frame-paced note, 5746 the lowest tick-paced one).
TEST(Synth, SoundsEachDivisorAtItsFrequencyWithoutDcOffset) {
    const std::uint16_t divisors[] = {1500, 1654, 2206, 4560, 2280, 1323, 5746, 0};
    for (const std::uint16_t d : divisors) {
        SCOPED_TRACE(d);
        const auto x = render({{0, {d, true}}}, kSampleRate * 2);
        const double hz = test::measured_hz(x, 1000, x.size());
        EXPECT_NEAR(hz / tone_hz(d), 1.0, 0.001) << hz << " Hz";
        // Mean over the whole periods after the ramp.
        const double period = kSampleRate / tone_hz(d);
        const auto periods = static_cast<std::size_t>((x.size() - kRamp) / period);
        const auto span = static_cast<std::size_t>(periods * period);
        double sum = 0;
        for (std::size_t i = kRamp; i < kRamp + span; ++i) {
            sum += x[i];
        }
        EXPECT_LT(std::abs(sum / double(span)), kAmp * 0.002);
        EXPECT_EQ(*std::max_element(x.begin(), x.end()), kAmp);
    }
}

TEST(Synth, ToneAboveHalfTheSampleRateIsSilent) {
    const auto x = render({{0, {40, true}}}, 4800);  // 29.8 kHz
    EXPECT_TRUE(std::all_of(x.begin(), x.end(), [](std::int16_t s) { return s == 0; }));
}

// A note begins with its first non-zero sample exactly on the gate's opening and
// starts to fade exactly on its closing: compared with the same note left sounding,
// the first sample that differs is the closing one.
TEST(Synth, NotesStartAndEndOnTheirExactSamples) {
    const std::uint64_t on = 1000;
    for (const std::uint64_t length : {1u, 57u, 2636u, 5272u, 189822u}) {
        SCOPED_TRACE(length);
        const std::uint64_t off = on + length;
        const auto sustained = render({{on, {1500, true}}}, off + 4 * kRamp);
        const auto note = render({{on, {1500, true}}, {off, {1500, false}}}, off + 4 * kRamp);
        const auto first_sound = std::find_if(note.begin(), note.end(), [](auto s) { return s; });
        EXPECT_EQ(first_sound - note.begin(), static_cast<std::ptrdiff_t>(on));
        const auto diverge = std::mismatch(note.begin(), note.end(), sustained.begin());
        EXPECT_EQ(diverge.first - note.begin(), static_cast<std::ptrdiff_t>(off));
        EXPECT_TRUE(std::all_of(note.begin() + off + kRamp, note.end(), [](auto s) { return !s; }));
    }
}

// Within the ramps the level never exceeds the raised cosine rising from zero over
// 1.5 ms, so the first and last samples of a note step by a few units, not by the
// full amplitude; and the ramps are done within 2 ms.
TEST(Synth, GateEdgesRampWithoutAJump) {
    const std::uint64_t on = 500, off = 500 + 5272;
    for (const std::uint16_t d : {1500, 1323, 5746}) {
        SCOPED_TRACE(d);
        const auto x = render({{on, {d, true}}, {off, {d, false}}}, off + 1000);
        const double two_ms = kSampleRate / 500.0;
        EXPECT_EQ(x[on - 1], 0);
        for (int i = 0; i < kRamp; ++i) {
            const double rising = 0.5 - 0.5 * std::cos(kPi * (i + 1) / kRamp);
            const double falling = 0.5 - 0.5 * std::cos(kPi * (kRamp - 1 - i) / kRamp);
            EXPECT_LE(std::abs(x[on + i]), kAmp * rising + 0.5) << "opening + " << i;
            EXPECT_LE(std::abs(x[off + i]), kAmp * falling + 0.5) << "closing + " << i;
        }
        const auto peak_after_ramp = std::abs(*std::max_element(
            x.begin() + on + std::size_t(two_ms), x.begin() + on + std::size_t(two_ms) + 400));
        EXPECT_GE(peak_after_ramp, kAmp * 0.99);
        EXPECT_TRUE(
            std::all_of(x.begin() + off + std::size_t(two_ms), x.end(), [](auto s) { return !s; }));
        EXPECT_GT(std::abs(x[off + kRamp / 2]) + std::abs(x[off + kRamp / 2 + 1]), 0);
    }
}

// The ramp worked out by the compiler is the raised cosine the C library's cosine
// gives, to the last bit of every level, so that the sound is the same wherever the
// table is built.
TEST(Synth, RampIsTheLibraryCosineToTheBit) {
    for (int i = 0; i <= kRamp; ++i) {
        EXPECT_EQ(Synth::kRampTable[i], static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / kRamp)))
            << "sample " << i;
    }
}

// Consecutive notes of a tune close and reopen the gate on the same sample: the
// sound runs on without a dip, and the wave's phase runs on across the pitch change.
TEST(Synth, TuneNotesFollowWithoutDipOrJump) {
    const std::uint64_t on = 100, boundary = 100 + 7909, end = boundary + 7909;
    // Same pitch twice: exactly the same samples as one long note.
    const auto one_note = render({{on, {4560, true}}, {end, {4560, false}}}, end + 200);
    const auto two_notes = render({{on, {4560, true}},
                                   {boundary, {4560, false}},
                                   {boundary, {4560, true}},
                                   {end, {4560, false}}},
                                  end + 200);
    EXPECT_EQ(one_note, two_notes);

    // A change of pitch steps no more than the wave's own band-limited edges do.
    auto largest_step = [](const std::vector<std::int16_t>& x, std::size_t from, std::size_t to) {
        int step = 0;
        for (std::size_t i = from + 1; i < to; ++i) {
            step = std::max(step, std::abs(x[i] - x[i - 1]));
        }
        return step;
    };
    const std::pair<std::uint16_t, std::uint16_t> pairs[] = {
        {1654, 1557}, {1393, 1323}, {3416, 2711}, {5746, 5119}};
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(first);
        const auto x = render({{on, {first, true}},
                               {boundary, {first, false}},
                               {boundary, {second, true}},
                               {end, {second, false}}},
                              end);
        const int own_edges =
            std::max(largest_step(x, on + kRamp, boundary), largest_step(x, boundary, end));
        EXPECT_LE(largest_step(x, boundary - 2, boundary + 2), own_edges);
        EXPECT_NEAR(test::measured_hz(x, boundary + 100, end), tone_hz(second),
                    tone_hz(second) * 0.001);
    }
}

// The highest note keeps what lies between its harmonics far below what a plain
// square wave at 48 kHz folds back there.
TEST(Synth, HighNotesAreBandLimited) {
    const std::uint16_t divisor = 1323;  // 901.9 Hz
    const std::size_t n = 9600;
    const auto x = render({{0, {divisor, true}}}, n + kRamp);
    std::vector<double> smooth(x.begin() + kRamp, x.end());
    std::vector<double> plain(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = std::fmod(double(i) * tone_hz(divisor) / kSampleRate, 1.0);
        plain[i] = t < 0.5 ? kAmp : -kAmp;
    }
    const double aliased_plain = inharmonic_fraction(plain, tone_hz(divisor));
    const double aliased_smooth = inharmonic_fraction(smooth, tone_hz(divisor));
    EXPECT_GT(aliased_plain, 1e-3);  // the measurement sees aliasing where there is some
    EXPECT_LT(aliased_smooth, aliased_plain / 10);
}

// --- Ticks to samples -------------------------------------------------------------

TEST(TicksToSamples, IsExactAndDoesNotDrift) {
    const std::pair<std::uint64_t, std::uint64_t> cases[] = {
        {0, 0},
        {1, 2636},
        {2, 5272},
        {3, 7909},
        {16, 42182},
        {72, 189822},
        {1'000'000, 2'636'419'255},
        {1'193'182, 3'145'728'000},  // 65,536 s: whole samples
    };
    for (const auto& [ticks, samples] : cases) {
        EXPECT_EQ(ticks_to_samples(ticks), samples) << ticks;
    }
    // Ten years of ticks, against 128-bit arithmetic.
    const std::uint64_t ticks = 10ull * 365 * 24 * 3600 * 1193182 / 65536;
    const auto exact =
        static_cast<std::uint64_t>(static_cast<unsigned __int128>(ticks) * 48000 * 65536 / 1193182);
    EXPECT_EQ(ticks_to_samples(ticks), exact);
}

// A device clock that places tick k's boundary `rate` x the exact samples after
// `origin`.
std::int64_t device_estimate(std::uint64_t tick, double rate, std::int64_t origin) {
    return origin + static_cast<std::int64_t>(rate * double(tick) * 48000 * 65536 / 1193182);
}

TEST(SpeakerTimeline, NotesOfASoundKeepTheirLengthWhateverTheDeviceClock) {
    for (const double rate : {1.0, 1.05, 0.95}) {
        SCOPED_TRACE(rate);
        SpeakerTimeline timeline;
        auto place = [&](std::uint64_t tick, bool on, std::uint64_t earliest) {
            return timeline.place({tick, {4560, on}}, device_estimate(tick, rate, 3000), earliest);
        };
        const std::uint64_t start = place(100, true, 0);
        EXPECT_EQ(start, std::uint64_t(device_estimate(100, rate, 3000)));
        // A tune: the gate closes and reopens within one tick, the anchor holds.
        EXPECT_EQ(place(110, false, start), start + 26364);
        EXPECT_EQ(place(110, true, start), start + 26364);
        EXPECT_EQ(place(116, false, start), start + 42182);
        EXPECT_EQ(place(116, true, start), start + 42182);
        // A note held for a million ticks still ends on the exact sample.
        EXPECT_EQ(place(1'000'100, false, start), start + 2'636'419'255);
    }
}

TEST(SpeakerTimeline, ReanchorsOnlyBetweenSounds) {
    SpeakerTimeline timeline;
    const std::uint64_t first = timeline.place({10, {1500, true}}, 50'000, 40'000);
    EXPECT_EQ(first, 50'000u);
    EXPECT_EQ(timeline.place({12, {1500, false}}, 99'999, 50'000), 55'272u);
    // The device clock has moved on by 1,000 samples more than the ticks: the next
    // sound follows the device.
    const std::uint64_t second = timeline.place({20, {1500, true}}, 77'363, 70'000);
    EXPECT_EQ(second, 77'363u);
    EXPECT_EQ(timeline.place({22, {1500, false}}, 0, 70'000), second + 5272);
    // A divisor written while silent does not start a sound; it goes by the device
    // clock, not by the last sound's anchor.
    EXPECT_EQ(timeline.place({30, {2206, false}}, 100'000, 90'000), 100'000u);
    EXPECT_EQ(timeline.place({31, {2206, true}}, 120'000, 90'000), 120'000u);
    EXPECT_EQ(timeline.place({33, {2206, false}}, 0, 120'000), 125'272u);
}

TEST(SpeakerTimeline, ASoundWhoseDivisorCameInAnEarlierRenderKeepsItsLength) {
    // The click: its divisor and its gate are set in the same tick, but the output
    // took the divisor in one render and the gate in the next, after the device
    // clock had run 55 samples slower than the tick clock. The gate opens after
    // the divisor, and is open for the click's two ticks all the same.
    SpeakerTimeline timeline;
    EXPECT_EQ(timeline.place({40, {1500, false}}, 200'055, 199'000), 200'055u);
    const std::uint64_t open = timeline.place({40, {1500, true}}, 200'000, 200'024);
    EXPECT_EQ(open, 200'055u);
    EXPECT_EQ(timeline.place({42, {1500, false}}, 0, 201'048), open + 5272);
}

TEST(SpeakerTimeline, LateChangesAndSlowDevicesNeverOverlapSounds) {
    SpeakerTimeline timeline;
    // The device ran ahead of a long sound: its end has already been rendered, so
    // it goes at the first sample not yet rendered.
    EXPECT_EQ(timeline.place({0, {1500, true}}, 10'000, 0), 10'000u);
    EXPECT_EQ(timeline.place({5, {1500, false}}, 0, 30'000), 30'000u);
    // A slow device puts the next sound before the last one's end has faded: it
    // waits for the fade.
    EXPECT_EQ(timeline.place({7, {1500, true}}, 20'000, 20'000), 30'000u + kRamp);
    // A change whose estimate is long past starts at the first sample not rendered.
    EXPECT_EQ(timeline.place({9, {1500, false}}, 0, 40'000), 40'000u);
    EXPECT_EQ(timeline.place({12, {1500, true}}, -5'000'000, 60'000), 60'000u);
}

TEST(SpeakerTimeline, DeviceClockEstimateCountsBackToTheTickBoundary) {
    // tick_time_ns(1000) = 54,925,401,155 ns (rounded up).
    const std::uint64_t boundary_ns = 54'925'401'155;
    EXPECT_EQ(estimate_tick_sample(1000, boundary_ns, 7'000, 1'500), 8'500);
    EXPECT_EQ(estimate_tick_sample(1000, boundary_ns + 10'000'000, 7'000, 1'500), 8'020);
    EXPECT_EQ(estimate_tick_sample(1000, boundary_ns - 1'000'000, 7'000, 1'500), 8'548);
}

// --- An output slower than real time ---------------------------------------------

// Where a sample the output took is heard, in seconds: the time of the call that
// took it, plus its place in that call's chunk at the output's own pace.
struct SlowOutput {
    double rate;  // samples taken per sample of real time
    static constexpr std::size_t kChunk = 1024;
    double seconds(std::uint64_t sample) const {
        return static_cast<double>(sample) / (48000.0 * rate);
    }
};

struct GameSound {
    std::uint64_t tick;      // the tune starts
    std::uint64_t end_tick;  // its last note ends; the word is said then
};

// The game's sounds for three minutes, as the game makes them: every 91 ticks (5 s)
// the loss tune, each note's divisor written while the gate is still closed and
// the gate opened in the same tick, each note closing on the tick boundary where
// the next one opens; and the word said in the tick the last note ends. The
// speaker is heard through an output that takes 1,024 samples a call, fed by the
// desktop's renderer, the calls coming at the output's pace: on time, 2 % slow (a
// busy machine), or every 24 ms (0.89 of real time, as SDL's disk output with
// SDL_DISKAUDIODELAY=24). Each tune must start near its tick; notes are never cut
// or shortened, the lag the tune built up while it sounded dropped in the silence
// after it; and each word follows its tune and comes before the next one.
TEST(SlowOutput, CatchesUpInTheSilenceBetweenSoundsKeepingEveryNote) {
    std::vector<std::pair<std::uint16_t, std::uint8_t>> tune;
    for (int i = 0; loss_tune.pitch[i] != kTuneEnd; ++i) {
        tune.emplace_back(loss_tune.pitch[i], loss_tune.duration[i]);
    }
    std::vector<GameSound> sounds;
    std::vector<SpeakerChange> changes;
    for (std::uint64_t start = 20; start < 3300; start += 91) {
        std::uint64_t tick = start;
        for (const auto& [divisor, duration] : tune) {
            changes.push_back({tick, {divisor, false}});
            changes.push_back({tick, {divisor, true}});
            tick += duration;
            changes.push_back({tick, {divisor, false}});
        }
        sounds.push_back({start, tick});
    }
    const std::uint64_t tune_samples = ticks_to_samples(sounds[0].end_tick - sounds[0].tick);
    constexpr std::uint64_t kLatency = 1024 + 480;  // as the desktop's: a chunk and 10 ms

    for (const double rate : {1.0, 0.98, 1024.0 / 48000.0 / 0.024}) {
        SCOPED_TRACE(testing::Message() << "output at " << rate << " x real time");
        const SlowOutput output{rate};
        SpeakerRenderer renderer;
        std::size_t next_change = 0;
        std::size_t next_word = 0;
        std::vector<std::uint64_t> word_starts;
        std::vector<std::uint64_t> onsets, ends;  // each sound's first and last sample
        std::uint64_t silent_run = 1'000'000;
        std::vector<std::int16_t> chunk(SlowOutput::kChunk);
        for (std::uint64_t call = 0; next_word < sounds.size() || silent_run < 48000; ++call) {
            const auto now_ns =
                static_cast<std::uint64_t>(output.seconds(call * SlowOutput::kChunk) * 1e9);
            // The game thread has made every change up to now.
            while (next_change < changes.size() &&
                   tick_time_ns(changes[next_change].tick) <= now_ns) {
                renderer.change(changes[next_change].tick, changes[next_change].state);
                ++next_change;
            }
            const SpeechClock clock = renderer.render(chunk.data(), chunk.size(), now_ns, kLatency);
            if (next_word < sounds.size() && tick_time_ns(sounds[next_word].end_tick) <= now_ns) {
                word_starts.push_back(speech_start(sounds[next_word].end_tick, clock));
                ++next_word;
            }
            for (std::size_t i = 0; i < chunk.size(); ++i) {
                const std::uint64_t sample = call * SlowOutput::kChunk + i;
                if (chunk[i] == 0) {
                    ++silent_run;
                    continue;
                }
                if (silent_run >= 1000) {
                    onsets.push_back(sample);
                    ends.push_back(sample);
                }
                ends.back() = sample;
                silent_run = 0;
            }
        }
        ASSERT_EQ(onsets.size(), sounds.size());
        double worst_lag = 0;
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "tune " << i << " at tick " << sounds[i].tick);
            const double lag =
                output.seconds(onsets[i]) - static_cast<double>(tick_time_ns(sounds[i].tick)) / 1e9;
            worst_lag = std::max(worst_lag, lag);
            EXPECT_LT(std::abs(lag), 0.1) << "heard " << lag << " s after its tick";
            // Every note whole: the gate open for the tune's ticks, then the fade,
            // whose last step or two may round to zero.
            EXPECT_GE(ends[i] + 1 - onsets[i], tune_samples + kRamp - 3);
            EXPECT_LE(ends[i] + 1 - onsets[i], tune_samples + kRamp - 1);
            EXPECT_GT(word_starts[i], ends[i]) << "the word inside its tune";
            EXPECT_LT(output.seconds(word_starts[i]) - output.seconds(ends[i]), 0.1)
                << "the word long after its tune";
            if (i + 1 < sounds.size()) {
                EXPECT_LT(word_starts[i], onsets[i + 1]) << "the word after the next tune";
            }
        }
        std::printf("output at %.3f x real time: tunes heard at most %.3f s after their ticks\n",
                    rate, worst_lag);
    }
}

// --- The hand-over queue -------------------------------------------------------------

TEST(SpeakerQueue, HandsOverEveryChangeInOrderAcrossThreads) {
    SpeakerQueue queue;
    SpeakerChange change;
    for (std::uint32_t i = 0; i < SpeakerQueue::kCapacity; ++i) {
        ASSERT_TRUE(queue.push({i, {1500, true}}));
    }
    EXPECT_FALSE(queue.push({0, {1500, true}}));
    for (std::uint32_t i = 0; i < SpeakerQueue::kCapacity; ++i) {
        ASSERT_TRUE(queue.pop(change));
        ASSERT_EQ(change.tick, i);
    }
    EXPECT_FALSE(queue.pop(change));

    constexpr std::uint64_t kCount = 200'000;
    std::thread producer([&] {
        for (std::uint64_t i = 0; i < kCount;) {
            if (queue.push({i, {static_cast<std::uint16_t>(i), (i & 1) != 0}})) {
                ++i;
            } else {
                std::this_thread::yield();
            }
        }
    });
    std::uint64_t expected = 0;
    bool in_order = true;
    while (expected < kCount) {
        if (queue.pop(change)) {
            in_order = in_order && change.tick == expected &&
                       change.state.divisor == static_cast<std::uint16_t>(expected) &&
                       change.state.on == ((expected & 1) != 0);
            ++expected;
        } else {
            std::this_thread::yield();
        }
    }
    producer.join();
    EXPECT_TRUE(in_order);
}

}  // namespace
}  // namespace cs
