// SPDX-License-Identifier: MIT
// What the monitor takes to have changed between two frames: the rows, and in each
// the columns from the first pixel that differs to the last, so that only those are
// scaled and shown again; the whole row where the pointer is drawn again, and every
// pixel when the colours change.
#include "platform/real_time/changed_picture.h"

#include <gtest/gtest.h>

#include <cstring>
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
    ColumnRange columns;
};
struct Case {
    const char* name;
    std::vector<Pixel> drawn;          // pixels turned to cloud after the first frame
    std::vector<RowColumns> expected;  // the rows that changed; all others none
};

TEST(ChangedPicture, ColumnsFromTheFirstPixelThatDiffersToTheLast) {
    const std::vector<Case> cases = {
        {"one pixel", {{5, 10}}, {{10, {5, 6}}}},
        {"two apart in one row", {{3, 50}, {300, 50}}, {{50, {3, 301}}}},
        {"the first and the last column", {{0, 0}, {319, 199}}, {{0, {0, 1}}, {199, {319, 320}}}},
        {"rows of their own", {{100, 60}, {40, 61}, {41, 61}}, {{60, {100, 101}}, {61, {40, 42}}}},
        {"the same colour again", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimMachine pc;
        pc.set_graphics_mode();
        std::memset(pc.video_memory(), kSky, kScreenBytes);
        ChangedPicture picture;
        ASSERT_TRUE(picture.update(pc));
        picture.clear_changes();
        pc.video_memory()[0] = kSky;  // written, unchanged
        for (const Pixel& p : c.drawn) {
            pc.video_memory()[p.y * kScreenWidth + p.x] = kCloud;
        }
        EXPECT_EQ(picture.update(pc), !c.expected.empty());
        for (int y = 0; y < kScreenHeight; ++y) {
            ColumnRange want{};
            for (const RowColumns& e : c.expected) {
                if (e.row == y) {
                    want = e.columns;
                }
            }
            const ColumnRange got = picture.changed_columns()[static_cast<std::size_t>(y)];
            EXPECT_EQ(got.first, want.first) << "row " << y;
            EXPECT_EQ(got.end, want.end) << "row " << y;
            EXPECT_EQ(picture.changed_rows()[static_cast<std::size_t>(y)], want.first < want.end)
                << "row " << y;
        }
    }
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
    for (const ColumnRange& row : picture.changed_columns()) {
        EXPECT_EQ(row.first, 0);
        EXPECT_EQ(row.end, kScreenWidth);
    }
    picture.clear_changes();
    pc.video_memory()[105 * kScreenWidth + 200] = kCloud;  // a row the pointer covers
    ASSERT_TRUE(picture.update(pc));
    for (int y = 0; y < kScreenHeight; ++y) {
        const bool under_pointer =
            y >= 100 - kPointerShape.hotspot_y && y < 100 - kPointerShape.hotspot_y + 16;
        const ColumnRange got = picture.changed_columns()[static_cast<std::size_t>(y)];
        EXPECT_EQ(got.first, 0) << "row " << y;
        EXPECT_EQ(got.end, under_pointer ? kScreenWidth : 0) << "row " << y;
    }
}

}  // namespace
}  // namespace cs
