// SPDX-License-Identifier: MIT
// What the monitor takes to have changed between two frames: the rows, and in each
// the runs of columns that differ, so that only those are scaled and shown again; the whole row
// where the pointer is drawn again, and every pixel when the colours change.
#include "platform/real_time/changed_picture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "assets/pointer.h"
#include "platform/sim/sim_machine.h"

namespace cs {
namespace {

constexpr std::uint8_t kSky = 3, kCloud = 15;

struct Pixel {
    int x, y;
};
struct RowColumns {
    int row;
    std::vector<ColumnRange> runs;
};
struct Case {
    const char* name;
    std::vector<Pixel> drawn;          // pixels turned to cloud after the first frame
    std::vector<RowColumns> expected;  // the rows that changed; all others none
};

// Every pixel drawn at row y in each of the columns given.
std::vector<Pixel> in_row(int y, std::initializer_list<int> columns) {
    std::vector<Pixel> pixels;
    for (const int x : columns) {
        pixels.push_back({x, y});
    }
    return pixels;
}

// A picture all of sky, shown once: the frames after it are told apart from it.
void show_sky(SimMachine& pc, ChangedPicture& picture) {
    pc.set_graphics_mode();
    std::memset(pc.video_memory(), kSky, kScreenBytes);
    ASSERT_TRUE(picture.update(pc));
    picture.clear_changes();
}

// Runs 16 columns apart or more stay apart; closer ones are one, and a row keeps at
// most eight, its closest ones joined.
TEST(ChangedPicture, RunsOfTheColumnsThatDiffer) {
    const std::vector<Case> cases = {
        {"one pixel", {{5, 10}}, {{10, {{5, 6}}}}},
        {"two apart in one row", {{3, 50}, {300, 50}}, {{50, {{3, 4}, {300, 301}}}}},
        {"the first and the last column",
         {{0, 0}, {319, 199}},
         {{0, {{0, 1}}}, {199, {{319, 320}}}}},
        {"rows of their own",
         {{100, 60}, {40, 61}, {41, 61}},
         {{60, {{100, 101}}}, {61, {{40, 42}}}}},
        {"15 columns between", in_row(7, {10, 26}), {{7, {{10, 27}}}}},
        {"16 columns between", in_row(7, {10, 27}), {{7, {{10, 11}, {27, 28}}}}},
        {"three runs, the middle one wide",
         in_row(9, {0, 100, 101, 102, 103, 319}),
         {{9, {{0, 1}, {100, 104}, {319, 320}}}}},
        {"nine runs, the last two closest",
         in_row(20, {0, 30, 60, 90, 120, 150, 180, 210, 227}),
         {{20,
           {{0, 1},
            {30, 31},
            {60, 61},
            {90, 91},
            {120, 121},
            {150, 151},
            {180, 181},
            {210, 228}}}}},
        {"nine runs, two in the middle closest",
         in_row(20, {0, 30, 60, 77, 110, 140, 170, 200, 230}),
         {{20,
           {{0, 1},
            {30, 31},
            {60, 78},
            {110, 111},
            {140, 141},
            {170, 171},
            {200, 201},
            {230, 231}}}}},
        {"runs of two and three columns, far apart",
         in_row(30, {7, 8, 9, 63, 64, 311, 312}),
         {{30, {{7, 10}, {63, 65}, {311, 313}}}}},
        {"the same colour again", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimMachine pc;
        ChangedPicture picture;
        show_sky(pc, picture);
        pc.video_memory()[0] = kSky;  // written, unchanged
        for (const Pixel& p : c.drawn) {
            pc.video_memory()[p.y * kScreenWidth + p.x] = kCloud;
        }
        EXPECT_EQ(picture.update(pc), !c.expected.empty());
        for (int y = 0; y < kScreenHeight; ++y) {
            std::vector<ColumnRange> want;
            for (const RowColumns& e : c.expected) {
                if (e.row == y) {
                    want = e.runs;
                }
            }
            const ColumnRuns& got = picture.changed_columns()[static_cast<std::size_t>(y)];
            ASSERT_EQ(got.end() - got.begin(), std::ssize(want)) << "row " << y;
            for (std::size_t i = 0; i < want.size(); ++i) {
                EXPECT_EQ(got.begin()[i].first, want[i].first) << "row " << y << ", run " << i;
                EXPECT_EQ(got.begin()[i].end, want[i].end) << "row " << y << ", run " << i;
            }
            EXPECT_EQ(picture.changed_rows()[static_cast<std::size_t>(y)], !want.empty())
                << "row " << y;
        }
    }
}

// A change is new in one frame only, and so is its undoing: what was shown is kept
// up to date row by row, the rows that did not change left as they were.
TEST(ChangedPicture, AChangeAndItsUndoingAreEachNewOnce) {
    SimMachine pc;
    ChangedPicture picture;
    show_sky(pc, picture);
    struct Step {
        const char* name;
        Pixel pixel;
        std::uint8_t colour;
        int changed_row;  // the one row new in this frame
    };
    const Step steps[] = {
        {"a cloud drawn", {5, 10}, kCloud, 10},
        {"another row", {200, 20}, kCloud, 20},
        {"the first cloud gone", {5, 10}, kSky, 10},
        {"the first row again", {6, 10}, kCloud, 10},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        pc.video_memory()[step.pixel.y * kScreenWidth + step.pixel.x] = step.colour;
        ASSERT_TRUE(picture.update(pc));
        for (int y = 0; y < kScreenHeight; ++y) {
            EXPECT_EQ(picture.changed_rows()[static_cast<std::size_t>(y)], y == step.changed_row)
                << "row " << y;
        }
        const ColumnRuns& runs =
            picture.changed_columns()[static_cast<std::size_t>(step.changed_row)];
        ASSERT_EQ(runs.end() - runs.begin(), 1);
        EXPECT_EQ(runs.begin()->first, step.pixel.x);
        EXPECT_EQ(runs.begin()->end, step.pixel.x + 1);
        picture.clear_changes();
    }
    EXPECT_FALSE(picture.update(pc)) << "nothing changed since the last frame";
}

// The pointer is drawn again over all its rows when one of them changes under it,
// and those rows are then new from edge to edge; the first frame is all new.
TEST(ChangedPicture, WholeRowsUnderThePointerAndInTheFirstFrame) {
    SimMachine pc;
    pc.set_graphics_mode();
    std::memset(pc.video_memory(), kSky, kScreenBytes);
    pc.mouse_reset();
    pc.mouse_set_shape(kPointerShape);
    pc.mouse_show();
    pc.mouse_move_at(pc.now(), 2 * 100, 100);
    pc.collect_input();
    ChangedPicture picture;
    ASSERT_TRUE(picture.update(pc));
    for (const ColumnRuns& row : picture.changed_columns()) {
        ASSERT_EQ(row.end() - row.begin(), 1);
        EXPECT_EQ(row.begin()->first, 0);
        EXPECT_EQ(row.begin()->end, kScreenWidth);
    }
    picture.clear_changes();
    pc.video_memory()[105 * kScreenWidth + 200] = kCloud;  // a row the pointer covers
    ASSERT_TRUE(picture.update(pc));
    for (int y = 0; y < kScreenHeight; ++y) {
        const bool under_pointer =
            y >= 100 - kPointerShape.hotspot_y && y < 100 - kPointerShape.hotspot_y + 16;
        const ColumnRuns& got = picture.changed_columns()[static_cast<std::size_t>(y)];
        ASSERT_EQ(got.end() - got.begin(), under_pointer ? 1 : 0) << "row " << y;
        if (under_pointer) {
            EXPECT_EQ(got.begin()->first, 0) << "row " << y;
            EXPECT_EQ(got.begin()->end, kScreenWidth) << "row " << y;
        }
    }
}

}  // namespace
}  // namespace cs
