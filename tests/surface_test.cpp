// SPDX-License-Identifier: MIT
// The drawing primitives on the six surfaces.
#include "gfx/surface.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "platform/sim/sim_machine.h"

namespace cs {
namespace {

// Runs the drawing primitives against surfaces the fixture owns. The work surface starts as all 7,
// so a pixel still 7 after a call was left alone. SetUp installs the machine before setting the
// video mode, then points the global surface pointers at the fixture's vectors; tests read the
// results from those vectors or through screen_seg.
class SurfaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        set_machine(&pc);
        set_video_mode();
        buffer_seg = buffer.data();
        alpha_seg = alpha.data();
    }
    // The pointers are globals that outlive the fixture's vectors, so they are cleared rather than
    // left dangling for the next test.
    void TearDown() override { buffer_seg = alpha_seg = screen_seg = nullptr; }
    SimMachine pc;
    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(kSurfaceBytes, 7);
    std::vector<std::uint8_t> alpha = std::vector<std::uint8_t>(kSurfaceBytes);
};

TEST_F(SurfaceTest, KeyedBlitSkipsOnlyColour31) {
    std::vector<std::uint8_t> source(kSurfaceBytes, TransparentColour);
    source[10 * 320 + 10] = 30;
    source[10 * 320 + 11] = 32;
    const std::vector<std::uint8_t> before = buffer;
    // This rectangle covers columns 20 to 59 and rows 20 to 49, clear of the two coloured pixels
    // in row 10.
    blit_keyed(source.data(), 20, 20, buffer_seg, 50, 50, 40, 30);  // all colour 31
    EXPECT_EQ(buffer, before);
    blit_keyed(source.data(), 10, 10, buffer_seg, 100, 60, 3, 1);
    EXPECT_EQ(buffer[60 * 320 + 100], 30);
    EXPECT_EQ(buffer[60 * 320 + 101], 32);
    EXPECT_EQ(buffer[60 * 320 + 102], 7);  // the 31 beside them kept the target's pixel
}

TEST_F(SurfaceTest, TopRowsCopyStopsAtTheSkyBand) {
    std::vector<std::uint8_t> target(kSurfaceBytes, 1);
    copy_top_rows(buffer.data(), target.data());
    for (int i = 0; i < kSurfaceBytes; ++i) {
        // 24640 is 77 rows of 320: rows 0 to 76 are copied and row 77 onwards keeps its 1.
        ASSERT_EQ(target[i], i < 24640 ? 7 : 1) << "byte " << i;
    }
}

TEST_F(SurfaceTest, FillScreenPutsTheLowByteOnEvenColumns) {
    fill_screen(0);
    EXPECT_TRUE(std::all_of(screen_seg, screen_seg + kSurfaceBytes, [](auto b) { return b == 0; }));
    fill_screen(0x1234);
    for (int i = 0; i < kSurfaceBytes; ++i) {
        // The width is even, so an even byte index is also an even column on every row.
        ASSERT_EQ(screen_seg[i], i % 2 == 0 ? 0x34 : 0x12);
    }
}

TEST_F(SurfaceTest, DataBlockIsPackedRowAfterRow) {
    std::vector<std::uint8_t> block(80);
    // The 80 bytes run from 100 to 179, so each position has its own value and the last, 179,
    // lands at (39, 47).
    std::iota(block.begin(), block.end(), 100);
    block[5] = TransparentColour;
    put_data_block(30, 40, 10, 8, block.data());
    EXPECT_EQ(buffer[40 * 320 + 30], 100);
    EXPECT_EQ(buffer[40 * 320 + 35], TransparentColour);  // colour 31 is written like any other
    EXPECT_EQ(buffer[41 * 320 + 30], 110);                // the 11th byte starts the second row
    EXPECT_EQ(buffer[47 * 320 + 39], 179);
    EXPECT_EQ(buffer[40 * 320 + 40], 7);  // nothing beyond the rectangle
    EXPECT_EQ(buffer[48 * 320 + 30], 7);
}

TEST_F(SurfaceTest, BlockRectTakesRowsOfTheAlphaSheet) {
    for (int i = 0; i < kSurfaceBytes; ++i) {
        // Rows are 320 bytes apart and 320 % 251 is 69, so the same column differs from one row to
        // the next and a wrong row step shows.
        alpha[i] = static_cast<std::uint8_t>(i % 251);
    }
    alpha[22 * 320 + 15] = TransparentColour;
    put_block_rect(20, 93, 15, 22, 22 * 320 + 15);
    for (int r = 0; r < 22; ++r) {
        for (int c = 0; c < 15; ++c) {
            ASSERT_EQ(buffer[(93 + r) * 320 + 20 + c], alpha[(22 + r) * 320 + 15 + c]);
        }
    }
    EXPECT_EQ(buffer[93 * 320 + 35], 7);
}

TEST_F(SurfaceTest, PresentCopiesTheWorkSurfaceAndLeavesIt) {
    buffer[12345] = 99;
    const std::vector<std::uint8_t> before = buffer;
    present_frame();
    EXPECT_EQ(buffer, before);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), screen_seg));
}

TEST_F(SurfaceTest, PutPixelWritesTheScreen) {
    // 199 * 320 + 319 is 63999, the surface's last byte.
    put_pixel(319, 199, 42);
    EXPECT_EQ(screen_seg[kSurfaceBytes - 1], 42);
}

}  // namespace
}  // namespace cs

namespace cs {
namespace {

TEST_F(SurfaceTest, KeyedBlitMatchesPixelByPixelForAnyMixOfColour31) {
    // Colours around 31 and every position of a see-through pixel in a group of four.
    std::vector<std::uint8_t> source(kSurfaceBytes);
    std::uint32_t seed = 12345;
    for (std::uint8_t& p : source) {
        // The arithmetic wraps at 32 bits and the seed is fixed, so every run draws the same
        // picture. The choice below uses bits 16 to 18, as the lowest bits of such a generator
        // repeat quickly.
        seed = seed * 1103515245u + 12345u;
        const std::uint8_t choices[] = {31, 31, 30, 32, 0, 255, 0x1F + 0x100 / 2, 7};
        p = choices[(seed >> 16) % 8];
    }
    // Widths below four, whole groups of four (4, 8, 88) and groups with one pixel over (5, 13).
    for (const int w : {1, 3, 4, 5, 8, 13, 88}) {
        // Taken afresh for each width, because the buffer keeps what the earlier widths drew.
        // Comparing the whole surface also catches writes outside the rectangle.
        std::vector<std::uint8_t> expected = buffer;
        for (int r = 0; r < 9; ++r) {
            for (int c = 0; c < w; ++c) {
                const std::uint8_t p = source[(20 + r) * 320 + 17 + c];
                if (p != TransparentColour) {
                    expected[(40 + r) * 320 + 101 + c] = p;
                }
            }
        }
        blit_keyed(source.data(), 17, 20, buffer_seg, 101, 40, static_cast<std::uint16_t>(w), 9);
        EXPECT_EQ(buffer, expected) << "width " << w;
    }
}

}  // namespace
}  // namespace cs
