// SPDX-License-Identifier: MIT
// The scaler that enlarges the picture to the window: it must look like the plain
// two-step recipe (whole-multiple nearest neighbour, then smooth to size) at every
// size, write only the rows that changed, and stay inside the window whatever its size.
#include "platform/sdl/sharp_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace cs {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kCanary = 0x12345678u;  // never a colour the scaler writes

struct Picture {
    int w, h;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * w + x)]; }
};

// Neighbours differ in every channel, so that every edge blends.
Picture patterned(int w, int h, std::uint32_t seed) {
    Picture p{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w * h))};
    std::uint32_t state = seed;
    for (std::uint32_t& pixel : p.pixels) {
        state = state * 1664525u + 1013904223u;
        pixel = 0xFF000000u | (state >> 8 & 0xFFFFFFu);
    }
    return p;
}

struct Box {
    int x, y, w, h;
};

// The picture at 4:3, as large as fits, centred.
Box four_by_three(int out_w, int out_h) {
    long long w = out_w, h = static_cast<long long>(out_w) * 3 / 4;
    if (h > out_h) {
        h = out_h;
        w = static_cast<long long>(out_h) * 4 / 3;
    }
    w = std::max(w, 1LL);
    h = std::max(h, 1LL);
    return {static_cast<int>((out_w - w) / 2), static_cast<int>((out_h - h) / 2),
            static_cast<int>(w), static_cast<int>(h)};
}

// The recipe, done the plain way in floating point: each source pixel becomes an
// m x n block (the smallest whole multiples covering the area), and the enlarged
// picture is sampled bilinearly at the centre of every output pixel.
std::vector<std::uint32_t> reference(const Picture& src, int out_w, int out_h) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(out_w) * out_h, kBlack);
    const Box area = four_by_three(out_w, out_h);
    const int m = (area.w + src.w - 1) / src.w, n = (area.h + src.h - 1) / src.h;
    const int big_w = src.w * m, big_h = src.h * n;
    auto enlarged = [&](int x, int y, int shift) {
        return static_cast<double>(src.at(x / m, y / n) >> shift & 0xFF);
    };
    auto sample = [](double u, int size, int& a, int& b, double& f) {
        u = std::clamp(u, 0.0, static_cast<double>(size - 1));
        a = static_cast<int>(std::floor(u));
        b = std::min(a + 1, size - 1);
        f = u - a;
    };
    for (int y = 0; y < area.h; ++y) {
        int y0 = 0, y1 = 0;
        double fy = 0;
        sample((y + 0.5) * big_h / area.h - 0.5, big_h, y0, y1, fy);
        for (int x = 0; x < area.w; ++x) {
            int x0 = 0, x1 = 0;
            double fx = 0;
            sample((x + 0.5) * big_w / area.w - 0.5, big_w, x0, x1, fx);
            std::uint32_t pixel = kBlack;
            for (int shift : {16, 8, 0}) {
                const double top =
                    enlarged(x0, y0, shift) * (1 - fx) + enlarged(x1, y0, shift) * fx;
                const double bottom =
                    enlarged(x0, y1, shift) * (1 - fx) + enlarged(x1, y1, shift) * fx;
                const auto v =
                    static_cast<std::uint32_t>(std::lround(top * (1 - fy) + bottom * fy));
                pixel |= v << shift;
            }
            out[static_cast<std::size_t>(area.y + y) * out_w + area.x + x] = pixel;
        }
    }
    return out;
}

struct Output {
    int w, h, pitch;
    std::vector<std::uint32_t> pixels;
    Output(int w_, int h_, int pad = 0)
        : w(w_),
          h(h_),
          pitch(w_ + pad),
          pixels(static_cast<std::size_t>(pitch) * std::max(h_, 1), kCanary) {}
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * pitch + x]; }
};

// Which of the pictures' 200 rows changed.
using Changed = std::array<bool, 200>;
constexpr Changed kNone{};
constexpr Changed kAll = [] {
    Changed all{};
    all.fill(true);
    return all;
}();

// Which columns of each of the pictures' 200 rows changed.
using ChangedColumns = std::array<ColumnRuns, 200>;

const std::vector<SharpScaler::Rect>& draw(SharpScaler& scaler, const Picture& src, Output& out,
                                           const ChangedColumns& changed) {
    return scaler.draw(src.pixels.data(), changed, out.pixels.data(), out.pitch);
}
// Whole rows changed.
const std::vector<SharpScaler::Rect>& draw(SharpScaler& scaler, const Picture& src, Output& out,
                                           const Changed& changed) {
    ChangedColumns columns{};
    for (std::size_t y = 0; y < changed.size(); ++y) {
        columns[y] = changed[y] ? ColumnRuns({0, src.w}) : ColumnRuns{};
    }
    return draw(scaler, src, out, columns);
}

const std::vector<SharpScaler::Rect>& draw_all(SharpScaler& scaler, const Picture& src,
                                               Output& out) {
    scaler.resize(src.w, src.h, out.w, out.h);
    return draw(scaler, src, out, kAll);
}

// Largest difference in any channel between the output and the reference, or 256
// when a pixel was never written.
int worst_difference(const Output& out, const std::vector<std::uint32_t>& expected) {
    int worst = 0;
    for (int y = 0; y < out.h; ++y) {
        for (int x = 0; x < out.w; ++x) {
            const std::uint32_t got = out.at(x, y);
            const std::uint32_t want = expected[static_cast<std::size_t>(y) * out.w + x];
            if (got == kCanary || (got >> 24) != 0xFF) {
                return 256;
            }
            for (int shift : {16, 8, 0}) {
                worst = std::max(worst, std::abs(static_cast<int>(got >> shift & 0xFF) -
                                                 static_cast<int>(want >> shift & 0xFF)));
            }
        }
    }
    return worst;
}

struct Size {
    int w, h;
};

// The default window, a 4K monitor's 4:3 picture, HiDPI doubles, odd and tiny
// windows, both bar directions, and the 640-wide text screen.
std::string case_name(const testing::TestParamInfo<std::tuple<Size, Size>>& info) {
    const Size source = std::get<0>(info.param), window = std::get<1>(info.param);
    return std::to_string(source.w) + "_in_" + std::to_string(window.w) + "x" +
           std::to_string(window.h);
}

class MatchesRecipe : public testing::TestWithParam<std::tuple<Size, Size>> {};

TEST_P(MatchesRecipe, WithinOneLevelEverywhereAndExactAtPixelCentres) {
    const auto [source, window] = GetParam();
    const Picture src = patterned(source.w, source.h, 7);
    SharpScaler scaler;
    Output out(window.w, window.h);
    draw_all(scaler, src, out);
    EXPECT_LE(worst_difference(out, reference(src, window.w, window.h)), 1);

    // Enlarged three times or more, the centre of every source pixel shows its
    // colour exactly.
    const Box area = four_by_three(window.w, window.h);
    if (area.w >= 3 * source.w && area.h >= 3 * source.h) {
        for (int y = 0; y < source.h; ++y) {
            for (int x = 0; x < source.w; ++x) {
                const int ox = area.x + (2 * x + 1) * area.w / (2 * source.w);
                const int oy = area.y + (2 * y + 1) * area.h / (2 * source.h);
                ASSERT_EQ(out.at(ox, oy), src.at(x, y)) << "source pixel " << x << "," << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, MatchesRecipe,
    testing::Values(
        std::tuple{Size{320, 200}, Size{960, 720}}, std::tuple{Size{320, 200}, Size{2880, 2160}},
        std::tuple{Size{320, 200}, Size{3840, 2160}}, std::tuple{Size{320, 200}, Size{1920, 1440}},
        std::tuple{Size{320, 200}, Size{1001, 757}}, std::tuple{Size{320, 200}, Size{321, 241}},
        std::tuple{Size{320, 200}, Size{1200, 500}}, std::tuple{Size{320, 200}, Size{800, 900}},
        std::tuple{Size{320, 200}, Size{257, 193}}, std::tuple{Size{320, 200}, Size{3, 2}},
        std::tuple{Size{640, 200}, Size{960, 720}}, std::tuple{Size{640, 200}, Size{1366, 768}}),
    case_name);

// Rows [first, end) of the picture change, in the runs of columns `even` in the
// even rows and `odd` in the odd ones; the window must then show exactly what a
// fresh drawing of the new picture shows, with every pixel outside the rectangles
// written as it was, and no pixel in two rectangles. Returns the rectangles written.
std::vector<SharpScaler::Rect> change_runs(Size window, int first, int end,
                                           const std::vector<ColumnRange>& even,
                                           const std::vector<ColumnRange>& odd) {
    const Picture before = patterned(320, 200, 1);
    Picture after = before;
    const Picture band = patterned(320, 200, 2);
    ChangedColumns changed{};
    for (int y = first; y < end; ++y) {
        for (const ColumnRange& run : y % 2 == 0 ? even : odd) {
            changed[static_cast<std::size_t>(y)].add(run);
            std::copy_n(band.pixels.begin() + y * 320 + run.first, run.end - run.first,
                        after.pixels.begin() + y * 320 + run.first);
        }
    }
    SharpScaler scaler;
    Output out(window.w, window.h);
    draw_all(scaler, before, out);
    const Output shown_before = out;
    const std::vector<SharpScaler::Rect> written = draw(scaler, after, out, changed);

    Output fresh(window.w, window.h);
    SharpScaler other;
    draw_all(other, after, fresh);
    EXPECT_TRUE(out.pixels == fresh.pixels) << "the window differs from a fresh drawing";
    // How many rectangles hold each pixel.
    std::vector<int> cover(static_cast<std::size_t>(window.w) * window.h);
    for (const SharpScaler::Rect& r : written) {
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                ++cover[static_cast<std::size_t>(y) * window.w + x];
            }
        }
    }
    for (int y = 0; y < window.h; ++y) {
        for (int x = 0; x < window.w; ++x) {
            const int inside = cover[static_cast<std::size_t>(y) * window.w + x];
            EXPECT_LE(inside, 1) << "written twice: " << x << "," << y;
            if (inside == 0) {
                EXPECT_EQ(out.at(x, y), shown_before.at(x, y)) << x << "," << y;
            }
            if (inside > 1 || (inside == 0 && out.at(x, y) != shown_before.at(x, y))) {
                return written;
            }
        }
    }
    // A frame that changes nothing then writes nothing.
    EXPECT_TRUE(draw(scaler, after, out, kNone).empty());
    return written;
}

// Rows [first, end) change in columns [left, right).
std::vector<SharpScaler::Rect> change_band(Size window, int first, int end, int left = 0,
                                           int right = 320) {
    return change_runs(window, first, end, {{left, right}}, {{left, right}});
}

TEST(SharpScaler, RedrawsOnlyTheRowsThatChangedAndLeavesNoStaleRows) {
    for (const Size window : {Size{960, 720}, Size{2880, 2160}, Size{1001, 757}}) {
        SCOPED_TRACE(std::to_string(window.w) + "x" + std::to_string(window.h));
        // A play frame: the sky band, rows 60 to 136, is one band of rows inside the
        // picture, about 38% of the window.
        const std::vector<SharpScaler::Rect> written = change_band(window, 60, 137);
        ASSERT_EQ(written.size(), 1u);
        const Box area = four_by_three(window.w, window.h);
        EXPECT_EQ(written[0].x, area.x);
        EXPECT_EQ(written[0].w, area.w);
        const double share = static_cast<double>(written[0].w) * written[0].h /
                             (static_cast<double>(window.w) * window.h);
        EXPECT_GT(share, 0.37);
        EXPECT_LT(share, 0.40);
        // Bands whose edges fall inside an output row that blends two picture rows,
        // at the top, at the bottom, and a single row.
        for (const auto& [first, end] : {std::pair{61, 100}, std::pair{0, 1}, std::pair{199, 200},
                                         std::pair{2, 3}, std::pair{120, 123}}) {
            SCOPED_TRACE("rows " + std::to_string(first) + " to " + std::to_string(end - 1));
            change_band(window, first, end);
        }
    }
}

// A change in a few columns (a cloud that moved) rewrites only the window columns
// that show them, and the one blended column either side of their pixels' edges.
TEST(SharpScaler, RedrawsOnlyTheColumnsThatChanged) {
    for (const Size window : {Size{960, 720}, Size{2880, 2160}, Size{1001, 757}}) {
        const Box area = four_by_three(window.w, window.h);
        for (const auto& [left, right] :
             {std::pair{140, 150}, std::pair{0, 1}, std::pair{319, 320}, std::pair{37, 38}}) {
            SCOPED_TRACE(std::to_string(window.w) + "x" + std::to_string(window.h) + ", columns " +
                         std::to_string(left) + " to " + std::to_string(right - 1));
            const std::vector<SharpScaler::Rect> written =
                change_band(window, 60, 137, left, right);
            ASSERT_FALSE(written.empty());
            // Each picture column is area.w / 320 window columns wide.
            const int shown_left = area.x + left * area.w / 320 - 1;
            const int shown_right = area.x + (right * area.w + 319) / 320 + 1;
            for (const SharpScaler::Rect& r : written) {
                EXPECT_GE(r.x, shown_left);
                EXPECT_LE(r.x + r.w, shown_right);
            }
        }
    }
}

// Clouds that move over flat sky change a few separate runs of a row: only the
// window columns that show each run (and the blended column either side) are
// written, as a fresh drawing shows them. Odd and even rows differ, so that a window
// row blending two picture rows joins two sets of runs, some of them meeting.
TEST(SharpScaler, RedrawsEachRunOfChangedColumns) {
    struct Case {
        const char* name;
        std::vector<ColumnRange> even, odd;
    };
    const std::vector<Case> cases = {
        {"apart",
         {{3, 5}, {40, 41}, {100, 130}, {250, 260}},
         {{3, 5}, {40, 41}, {100, 130}, {250, 260}}},
        {"at both edges", {{0, 2}, {318, 320}}, {{0, 1}, {160, 170}, {319, 320}}},
        {"meeting in the next row", {{10, 30}, {200, 210}}, {{30, 40}, {209, 260}}},
        {"one inside the next row's", {{50, 60}, {120, 121}}, {{40, 70}, {121, 122}}},
        {"a column apart in the next row", {{10, 30}, {290, 300}}, {{31, 50}, {270, 289}}},
    };
    for (const Size window : {Size{960, 720}, Size{2880, 2160}, Size{1001, 757}}) {
        const Box area = four_by_three(window.w, window.h);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(window.w) + "x" + std::to_string(window.h) + ", " + c.name);
            const std::vector<SharpScaler::Rect> written =
                change_runs(window, 60, 137, c.even, c.odd);
            ASSERT_FALSE(written.empty());
            // Every pixel written shows one of the runs: each picture column is
            // area.w / 320 window columns wide, and one more blends either side.
            for (const SharpScaler::Rect& r : written) {
                for (int x = r.x; x < r.x + r.w; ++x) {
                    const auto shows = [&](const ColumnRange& run) {
                        return x >= area.x + run.first * area.w / 320 - 1 &&
                               x < area.x + (run.end * area.w + 319) / 320 + 1;
                    };
                    const bool shows_a_run = std::any_of(c.even.begin(), c.even.end(), shows) ||
                                             std::any_of(c.odd.begin(), c.odd.end(), shows);
                    ASSERT_TRUE(shows_a_run) << "column " << x << " of a rectangle at row " << r.y;
                }
            }
        }
    }
}

TEST(SharpScaler, WholeOutputAfterAResizeOrALostWindow) {
    const Picture src = patterned(320, 200, 3);
    SharpScaler scaler;
    Output first(960, 720);
    draw_all(scaler, src, first);

    // The window lost its contents: all of it again, bars too.
    Output lost(960, 720);
    scaler.redraw_all();
    const auto written = draw(scaler, src, lost, kNone);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].w * written[0].h, 960 * 720);
    EXPECT_EQ(lost.pixels, first.pixels);

    // Resized many times between two frames: the last size, drawn whole.
    for (const Size size : {Size{400, 300}, Size{1, 1}, Size{1200, 500}, Size{321, 241}}) {
        scaler.resize(320, 200, size.w, size.h);
    }
    Output last(321, 241);
    draw(scaler, src, last, kNone);
    EXPECT_LE(worst_difference(last, reference(src, 321, 241)), 1);
}

// Sizes no window should have, but one may be given: nothing is written outside the
// output (the sanitizer build checks every access too), nor past a row's end into
// the padding before the next.
TEST(SharpScaler, ExtremeSizesStayInsideTheOutput) {
    const Picture src = patterned(320, 200, 4);
    for (const Size size : {Size{1, 1}, Size{2, 1}, Size{1, 2}, Size{10000, 1}, Size{1, 5000},
                            Size{4000, 3}, Size{5, 3000}, Size{319, 199}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        SharpScaler scaler;
        Output out(size.w, size.h, 3);
        draw_all(scaler, src, out);
        for (int y = 0; y < size.h; ++y) {
            for (int x = 0; x < out.pitch; ++x) {
                ASSERT_EQ(out.at(x, y) == kCanary, x >= size.w) << x << "," << y;
            }
        }
        Output plain(size.w, size.h);
        SharpScaler fresh;
        draw_all(fresh, src, plain);
        EXPECT_LE(worst_difference(plain, reference(src, size.w, size.h)), 1);
    }
    // An empty window (minimised) gets nothing, and nothing is claimed written.
    for (const Size size : {Size{0, 0}, Size{0, 600}, Size{800, 0}, Size{-5, -5}}) {
        SharpScaler scaler;
        Output out(1, 1);
        scaler.resize(320, 200, size.w, size.h);
        EXPECT_TRUE(draw(scaler, src, out, kAll).empty());
        EXPECT_EQ(out.pixels[0], kCanary);
    }
}

}  // namespace
}  // namespace cs
