// SPDX-License-Identifier: MIT
// The sky band during play: the 160-frame sky loop, the bob cycle, the drop
// pictures' heights at both ends of the bob, and the fly-away's frame counts.
#include <gtest/gtest.h>

#include <ostream>

#include "game/state.h"
#include "support/game_run.h"

namespace cs::test {
namespace {

// The 640-column sky: the first strip (rows 12 to 88 of sky_seg), then the second
// (rows 123 to 199).
std::uint8_t sky_at(int column, int row) {
    column %= 640;
    return column < 320 ? sky_seg[(12 + row) * 320 + column]
                        : sky_seg[(123 + row) * 320 + column - 320];
}

struct Frame {
    std::uint64_t tick;
    GameState state;
    Picture band;
};

// Plays idle for the given number of ticks after the title, keeping every frame.
std::vector<Frame> idle_frames(GameRun& r, int count) {
    std::vector<Frame> frames;
    r.type(1, "x");
    r.probe = [&frames](GameRun& g) {
        if (game.rounds_since_fill == 1) {
            frames.push_back({g.pc.now(), game, rect_of(g.screen(), 0, 0, 320, 77)});
        }
    };
    r.pc.stop_at(static_cast<std::uint64_t>(count) + 3);
    r.run();
    frames.erase(frames.begin());  // drawn before the sheets were painted
    return frames;
}

TEST(Scene, SkyWindowMovesFourColumnsAFrameAndTurnsEvery160Frames) {
    GameRun r;
    const std::vector<Frame> frames = idle_frames(r, 400);
    ASSERT_GT(frames.size(), 330u);
    EXPECT_EQ(frames.front().state.sky_scroll_1, 8);  // the second frame after start
    for (std::size_t n = 1; n < frames.size(); ++n) {
        const GameState& s = frames[n].state;
        const int start = s.sky_scroll_2 == 0 ? s.sky_scroll_1 - 4 : 320 + s.sky_scroll_2 - 4;
        const GameState& p = frames[n - 1].state;
        const int previous = p.sky_scroll_2 == 0 ? p.sky_scroll_1 - 4 : 320 + p.sky_scroll_2 - 4;
        ASSERT_EQ(start, (previous + 4) % 640) << "frame " << n;
        // Left of the aircraft the band is the sky window, whole.
        for (int row = 0; row < 77; ++row) {
            for (int d = 0; d < 112; ++d) {
                ASSERT_EQ(frames[n].band[row * 320 + d], sky_at(start + d, row))
                    << "frame " << n << " at " << d << ", " << row;
            }
        }
        if (n + 160 < frames.size()) {
            // Bob (80 frames) and propeller (2) divide 160: the whole band repeats.
            ASSERT_EQ(frames[n].band, frames[n + 160].band) << "frame " << n;
            ASSERT_NE(frames[n].band, frames[n + 80].band) << "frame " << n;
        }
    }
}

TEST(Scene, AircraftBobsOneRowEveryFourFramesBetween21And31) {
    GameRun r;
    const std::vector<Frame> frames = idle_frames(r, 200);
    // The first frame of the round (dropped above) was frame 0.
    for (std::size_t k = 0; k < frames.size(); ++k) {
        const int n = static_cast<int>(k) + 1;
        const int step = ((n - 1) / 4) % 20;  // the round's first pass is frame 1
        const int y = step <= 10 ? 21 + step : 41 - step;
        ASSERT_EQ(frames[k].state.plane_y, y) << "frame " << n;
        // The flight picture of the propeller phase, keyed over the sky.
        const int picture_y = frames[k].state.prop_phase == 1 ? 41 : 12;  // drawn before the toggle
        for (int row = 0; row < 29; ++row) {
            for (int column = 0; column < 88; ++column) {
                const std::uint8_t sprite = sprite_seg[(picture_y + row) * 320 + column];
                const std::uint8_t shown = frames[k].band[(y + row) * 320 + 112 + column];
                if (sprite != TransparentColour) {
                    ASSERT_EQ(shown, sprite) << "frame " << n << " at " << column << ", " << row;
                }
            }
        }
        if (k > 0) {
            ASSERT_NE(frames[k].state.prop_phase, frames[k - 1].state.prop_phase);
        }
    }
}

struct DropCase {
    int plane_y;
    int heights[3];  // rows drawn of drop phases 0, 1 and 2
    int fly_away_frames;
};

void PrintTo(const DropCase& c, std::ostream* os) {
    *os << "plane_y " << c.plane_y;
}

class DropAndFlyAway : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropAndFlyAway, DropPicturesStayInTheBandAndTheAircraftLeavesInTime) {
    const DropCase c = GetParam();
    GameRun r;
    r.words = {"A"};
    r.type(1, "xa");
    std::vector<Frame> frames;
    bool sent = false;
    r.probe = [&](GameRun& g) {
        if (game.rounds_since_fill != 1) {
            return;
        }
        frames.push_back({g.pc.now(), game, rect_of(g.screen(), 0, 0, 320, 77)});
        if (!sent && game.plane_y == c.plane_y && game.loaded_letter == 'A') {
            g.key(g.pc.now() + 1, kKeyEnter);
            sent = true;
        }
    };
    r.pc.stop_at(300);
    r.run();
    ASSERT_TRUE(sent);

    const auto notes = notes_of(r.pc.speaker_events());
    const auto hits = find_tune(notes, kHitTune);
    const auto won = find_tune(notes, kMissionWonTune);
    ASSERT_EQ(hits.size(), 1u);
    ASSERT_EQ(won.size(), 1u);
    const std::uint64_t hit_start = notes[hits[0]].start;
    const std::uint64_t hit_end = notes[hits[0] + 2].end;
    // Fly-away frames, then the three-tick pause before the panel's tune.
    const std::uint64_t tune_start = notes[won[0]].start;
    EXPECT_EQ(tune_start - hit_end, static_cast<std::uint64_t>(c.fly_away_frames) + 3);
    // The sky moves on every fly-away frame; the sky alone, shown after the last one,
    // stands for the three ticks of the pause.
    auto band_at = [&frames](std::uint64_t tick) {
        for (const Frame& f : frames) {
            if (f.tick == tick) {
                return f.band;
            }
        }
        return Picture{};
    };
    for (std::uint64_t t = hit_end + 1; t <= tune_start; ++t) {
        const bool pause = t + 2 > tune_start;
        EXPECT_EQ(band_at(t) == band_at(t - 1), pause)
            << "tick " << t - hit_end << " after the tune";
    }

    // The twelve drop frames are the ones shown right before the hit tune.
    std::size_t last = 0;
    while (last < frames.size() && frames[last].tick != hit_start) {
        ++last;
    }
    ASSERT_GE(last, 11u);
    for (int k = 0; k < 12; ++k) {
        const Frame& f = frames[last - 11 + static_cast<std::size_t>(k)];
        ASSERT_EQ(f.state.plane_y, c.plane_y);
        const int phase = k / 4;
        const int h = c.heights[phase];
        const int source_x = f.state.prop_phase == 1 ? 200 : 96;  // drawn before the toggle
        const int source_y = phase == 0 ? 12 : phase == 1 ? 57 : 111;
        int drawn_rows = 0;
        for (int row = 0; row < 57 && c.plane_y + row < 77; ++row) {
            bool all_sprite = true;
            for (int column = 0; column < 104; ++column) {
                const std::uint8_t sprite = sprite_seg[(source_y + row) * 320 + source_x + column];
                const std::uint8_t shown = f.band[(c.plane_y + row) * 320 + 96 + column];
                if (sprite != TransparentColour && shown != sprite) {
                    all_sprite = false;
                }
            }
            if (!all_sprite) {
                break;
            }
            ++drawn_rows;
        }
        EXPECT_EQ(drawn_rows, h) << "drop frame " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(BobEnds, DropAndFlyAway,
                         ::testing::Values(DropCase{21, {41, 49, 56}, 26},
                                           DropCase{31, {41, 46, 46}, 21}));

}  // namespace
}  // namespace cs::test
