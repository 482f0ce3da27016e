// The browser's speaker stream: changes land on their exact samples, none is lost,
// and the tone sounds at the timer's frequency.
#include "platform/speaker_feed.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace cs {
namespace {

constexpr int kRate = 48000;
constexpr std::uint64_t kMs = 1000000;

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

// Frequency from the rising edges between the first and the last one.
double frequency(const std::vector<float>& s) {
    std::vector<std::size_t> rises;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i - 1] <= 0.0f && s[i] > 0.0f) {
            rises.push_back(i);
        }
    }
    if (rises.size() < 2) {
        return 0;
    }
    return static_cast<double>(rises.size() - 1) * kRate / (rises.back() - rises.front());
}

TEST(SpeakerFeed, ANoteLandsOnTheSamplesOfItsStartAndEnd) {
    SpeakerFeed feed;
    feed.start(kRate, 1000 * kMs);  // samples are counted from the machine's start
    std::vector<float> out;
    feed.change(1010 * kMs, 1500, true);
    feed.change(1120 * kMs, 1500, false);
    feed.render_until(1200 * kMs, out);
    ASSERT_EQ(out.size(), 200u * kRate / 1000);
    const Span span = sounding(out);
    EXPECT_EQ(span.first, 10u * kRate / 1000);
    // The last sample before the stop may fall on a zero of the wave: within a period.
    EXPECT_NEAR(static_cast<double>(span.end), 120.0 * kRate / 1000, kRate / 795.0);
}

TEST(SpeakerFeed, SamplesProducedInPiecesMatchOnePiece) {
    SpeakerFeed whole, pieces;
    whole.start(kRate, 0);
    pieces.start(kRate, 0);
    std::vector<float> a, b;
    for (SpeakerFeed* f : {&whole, &pieces}) {
        f->change(5 * kMs, 2711, true);
        f->change(60 * kMs, 4560, true);
        f->change(115 * kMs, 4560, false);
    }
    whole.render_until(150 * kMs, a);
    for (std::uint64_t t = 7; t <= 150; t += 7) {
        pieces.render_until(t * kMs, b);
    }
    pieces.render_until(150 * kMs, b);
    EXPECT_EQ(a, b);
}

TEST(SpeakerFeed, AChangeStampedInThePastStartsAtTheNextSample) {
    SpeakerFeed feed;
    feed.start(kRate, 0);
    std::vector<float> out;
    feed.render_until(50 * kMs, out);
    feed.change(20 * kMs, 1500, true);  // late: those samples are already out
    feed.render_until(100 * kMs, out);
    EXPECT_EQ(sounding(out).first, 50u * kRate / 1000);
}

TEST(SpeakerFeed, TheStateBeforeTheStartCarriesOver) {
    SpeakerFeed feed;
    feed.change(0, 1500, true);
    feed.start(kRate, 10 * kMs);
    std::vector<float> out;
    feed.render_until(20 * kMs, out);
    EXPECT_EQ(sounding(out).first, 0u);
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
    feed.start(kRate, 0);
    feed.change(0, GetParam().divisor, true);
    std::vector<float> out;
    feed.render_until(1000 * kMs, out);
    EXPECT_NEAR(frequency(out), GetParam().hz, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Divisors, SpeakerTone,
                         testing::Values(Tone{1500, 795.5}, Tone{1654, 721.4}, Tone{4560, 261.7},
                                         Tone{0, 18.2}),
                         [](const testing::TestParamInfo<Tone>& info) {
                             return "Divisor" + std::to_string(info.param.divisor);
                         });

}  // namespace
}  // namespace cs
