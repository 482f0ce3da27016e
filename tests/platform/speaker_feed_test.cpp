// SPDX-License-Identifier: MIT
// The browser's speaker stream: changes land on the samples of their ticks, none is
// lost, and the tone sounds at the timer's frequency.
#include "platform/pc/speaker_feed.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/tone.h"

namespace cs {
namespace {

constexpr std::uint64_t kMs = 1000000;
constexpr SpeakerState kClick{1500, true};
constexpr SpeakerState kSilent{1500, false};

// Index of the first and one past the last sample that is not silent.
struct Span {
    std::size_t first = 0, end = 0;
};
Span sounding(const std::vector<float>& s) {
    Span span{s.size(), 0};
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != 0.0f) {
            span.first = std::min(span.first, i);
            span.end = i + 1;
        }
    }
    return span;
}

// 48,000 samples a second; tick k's boundary falls k x 65,536 / 1,193,182 s after
// the start, so tick 10 at sample 26,364.2 and tick 12 at 31,637.0. The gate
// closes along a ramp of 1.5 ms: 72 samples.
TEST(SpeakerFeed, ANoteLandsOnTheSamplesOfItsTicks) {
    SpeakerFeed feed;
    feed.start(100 * kMs);  // samples are counted from here: sample 4,800
    feed.change(10, kClick);
    feed.change(12, kSilent);
    std::vector<float> out;
    feed.render_until(1100 * kMs, out);  // past tick 20 (1,098.5 ms)
    const Span span = sounding(out);
    EXPECT_NEAR(static_cast<double>(span.first), 26364 - 4800, 1);
    EXPECT_NEAR(static_cast<double>(span.end), 31637 - 4800 + 72, 2);
}

TEST(SpeakerFeed, SamplesProducedInPiecesMatchOnePiece) {
    SpeakerFeed whole, pieces;
    whole.start(0);
    pieces.start(0);
    std::vector<float> a, b;
    for (SpeakerFeed* f : {&whole, &pieces}) {
        f->change(1, {2711, true});
        f->change(2, {4560, true});
        f->change(3, {4560, false});
    }
    whole.render_until(300 * kMs, a);
    for (std::uint64_t t = 7; t <= 300; t += 7) {
        pieces.render_until(t * kMs, b);
    }
    pieces.render_until(300 * kMs, b);
    EXPECT_EQ(a, b);
}

TEST(SpeakerFeed, AChangeForATickAlreadyPlayedStartsAtTheNextSample) {
    SpeakerFeed feed;
    feed.start(0);
    std::vector<float> out;
    feed.render_until(200 * kMs, out);
    feed.change(1, kClick);  // late: the samples of tick 1 are already out
    feed.render_until(300 * kMs, out);
    EXPECT_NEAR(static_cast<double>(sounding(out).first), 9600, 1);  // 200 ms in
}

TEST(SpeakerFeed, TheStateBeforeTheStartCarriesOver) {
    SpeakerFeed feed;
    feed.change(0, kClick);
    feed.start(10 * kMs);
    std::vector<float> out;
    feed.render_until(20 * kMs, out);
    EXPECT_LE(sounding(out).first, 1u);
}

// The browser's page sleeps through silence: the stream skips it, and what sounds
// next still lands on the samples of its ticks.
TEST(SpeakerFeed, SilenceSkippedLeavesTheNextNoteOnItsTicks) {
    SpeakerFeed feed;
    feed.start(0);
    std::vector<float> out;
    feed.render_until(100 * kMs, out);
    ASSERT_TRUE(feed.quiet());
    feed.skip_until(10000 * kMs);  // ten seconds of the title or the quit panel
    out.clear();
    feed.render_until(10000 * kMs, out);
    EXPECT_TRUE(out.empty()) << "the silence skipped is not produced afterwards";
    // Tick 183 falls 10.051 s after the start, at sample 482,464.6, and tick 185 at
    // 487,737.4; the skip went to sample 480,000.
    feed.change(183, kClick);
    feed.change(185, kSilent);
    feed.render_until(10300 * kMs, out);
    EXPECT_EQ(out.size(), 14400u);  // 300 ms
    const Span span = sounding(out);
    EXPECT_NEAR(static_cast<double>(span.first), 482464 - 480000, 1);
    EXPECT_NEAR(static_cast<double>(span.end), 487737 - 480000 + 72, 2);
}

// Only silence may be skipped: a tone held on, a change not yet rendered and a
// closing ramp still sound, and are produced in full.
struct Unskippable {
    const char* name;
    std::vector<SpeakerChange> changes;
    std::uint64_t rendered_ms;  // produced before the skip
};

TEST(SpeakerFeed, WhatStillSoundsIsNeverSkipped) {
    const Unskippable cases[] = {
        {"a tone held on", {{1, kClick}}, 100},
        {"a change not rendered yet", {{1, kClick}}, 0},
        {"the closing ramp", {{1, kClick}, {2, kSilent}}, 110},  // tick 2 ends 109.85 ms in
    };
    for (const Unskippable& c : cases) {
        SpeakerFeed feed;
        feed.start(0);
        std::vector<float> out;
        for (const SpeakerChange& change : c.changes) {
            feed.change(change.tick, change.state);
        }
        feed.render_until(c.rendered_ms * kMs, out);
        EXPECT_FALSE(feed.quiet()) << c.name;
        feed.skip_until(1000 * kMs);
        feed.render_until(1000 * kMs, out);
        EXPECT_EQ(out.size(), 48000u) << c.name << ": one second, nothing skipped";
    }
}

struct Tone {
    std::uint16_t divisor;
    double hz;
};
void PrintTo(const Tone& t, std::ostream* os) {
    *os << "divisor " << t.divisor;
}

class SpeakerTone : public testing::TestWithParam<Tone> {};

TEST_P(SpeakerTone, SoundsAtTheTimersFrequency) {
    SpeakerFeed feed;
    feed.start(0);
    feed.change(0, {GetParam().divisor, true});
    std::vector<float> out;
    feed.render_until(1000 * kMs, out);
    EXPECT_NEAR(test::measured_hz(out, 0, out.size()), GetParam().hz, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Divisors, SpeakerTone,
                         testing::Values(Tone{1500, 795.5}, Tone{1654, 721.4}, Tone{4560, 261.7},
                                         Tone{0, 18.2}),
                         [](const testing::TestParamInfo<Tone>& info) {
                             return "Divisor" + std::to_string(info.param.divisor);
                         });

}  // namespace
}  // namespace cs
