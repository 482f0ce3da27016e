// SPDX-License-Identifier: MIT
// The drawing primitives on the six surfaces.
#include "gfx/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

#include "gfx/image.h"
#include "gfx/text.h"
#include "platform/sim/sim_machine.h"

namespace cs {
namespace {

// Draws into surfaces filled with known constants and compares bytes, so a stray write shows as
// well as a missing one. A surface is a flat run of rows 320 bytes wide, and pixel (x, y) is byte
// y * 320 + x. The fixture owns the work and alpha surfaces and lends them to the code under test
// through global pointers, which hold only between SetUp and TearDown. The parameterised suite at
// the end reuses this fixture but draws into surfaces of its own, to show that the globals stay
// untouched.
class SurfaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Nothing here assigns screen_seg, yet the tests use it at once, so these two calls have
        // to come before any drawing on the screen.
        set_machine(&pc);
        set_video_mode();
        buffer_seg = buffer.data();
        alpha_seg = alpha.data();
    }
    // The vectors die with the fixture, so the globals must not go on pointing into them.
    void TearDown() override { buffer_seg = alpha_seg = screen_seg = nullptr; }
    SimMachine pc;
    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(kSurfaceBytes, 7);
    std::vector<std::uint8_t> alpha = std::vector<std::uint8_t>(kSurfaceBytes);
};

TEST_F(SurfaceTest, KeyedBlitSkipsOnlyColour31) {
    // The two odd pixels hold 30 and 32, the direct neighbours of 31, so a key test that is off by
    // one or matches a range would fail.
    std::vector<std::uint8_t> source(kSurfaceBytes, TransparentColour);
    source[10 * 320 + 10] = 30;
    source[10 * 320 + 11] = 32;
    const std::vector<std::uint8_t> before = buffer;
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
        // 24640 is 77 * 320, so rows 0 to 76 are copied and row 77 is the first left alone.
        ASSERT_EQ(target[i], i < 24640 ? 7 : 1) << "byte " << i;
    }
}

TEST_F(SurfaceTest, FillScreenPutsTheLowByteOnEvenColumns) {
    fill_screen(screen_seg, 0);
    EXPECT_TRUE(std::all_of(screen_seg, screen_seg + kSurfaceBytes, [](auto b) { return b == 0; }));
    fill_screen(screen_seg, 0x1234);
    for (int i = 0; i < kSurfaceBytes; ++i) {
        // The width is even, so an even byte index is also an even column.
        ASSERT_EQ(screen_seg[i], i % 2 == 0 ? 0x34 : 0x12);
    }
}

TEST_F(SurfaceTest, DataBlockIsPackedRowAfterRow) {
    std::vector<std::uint8_t> block(80);
    std::iota(block.begin(), block.end(), 100);
    block[5] = TransparentColour;
    put_data_block(buffer_seg, 30, 40, 10, 8, block.data());
    EXPECT_EQ(buffer[40 * 320 + 30], 100);
    EXPECT_EQ(buffer[40 * 320 + 35], TransparentColour);  // colour 31 is written like any other
    EXPECT_EQ(buffer[41 * 320 + 30], 110);                // the 11th byte starts the second row
    // The last byte of the block: row 7, column 9 is index 7 * 10 + 9 = 79, which holds 100 + 79.
    EXPECT_EQ(buffer[47 * 320 + 39], 179);
    EXPECT_EQ(buffer[40 * 320 + 40], 7);  // nothing beyond the rectangle
    EXPECT_EQ(buffer[48 * 320 + 30], 7);
}

TEST_F(SurfaceTest, BlockRectTakesRowsOfTheAlphaSheet) {
    for (int i = 0; i < kSurfaceBytes; ++i) {
        // 320 is not a multiple of 251, so a pixel and the one below it differ (by 69 modulo 251)
        // and reading the wrong row shows.
        alpha[i] = static_cast<std::uint8_t>(i % 251);
    }
    alpha[22 * 320 + 15] = TransparentColour;
    // The last argument is a byte offset into the sheet, here column 15 of row 22. That pixel was
    // just set to colour 31, so the loop also proves that this copy has no see-through colour.
    put_block_rect(buffer_seg, 20, 93, 15, 22, alpha_seg, 22 * 320 + 15);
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
    put_pixel(screen_seg, 319, 199, 42);
    EXPECT_EQ(screen_seg[kSurfaceBytes - 1], 42);
}

}  // namespace
}  // namespace cs

namespace cs {
namespace {

TEST_F(SurfaceTest, KeyedBlitMatchesPixelByPixelForAnyMixOfColour31) {
    // Colours around 31 and every position of a see-through pixel in a group of four.
    std::vector<std::uint8_t> source(kSurfaceBytes);
    // A fixed seed gives the same pixels on every run; the unsigned arithmetic wraps by
    // definition.
    std::uint32_t seed = 12345;
    for (std::uint8_t& p : source) {
        seed = seed * 1103515245u + 12345u;
        // The seventh entry is 31 + 128 = 159, which differs from 31 only in its top bit.
        const std::uint8_t choices[] = {31, 31, 30, 32, 0, 255, 0x1F + 0x100 / 2, 7};
        p = choices[(seed >> 16) % 8];
    }
    for (const int w : {1, 3, 4, 5, 8, 13, 88}) {
        // The buffer keeps what earlier widths drew, so the expectation starts from its present
        // state and not from all 7s.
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

// Each primitive writes the surface it is given, and put_block_rect reads the sheet
// it is given: none of them falls back on the game's own surfaces.
struct GivenSurfaceCase {
    const char* name;
    std::function<void(Surface target, const std::uint8_t* sheet)> draw;
    int index;              // a byte the primitive writes
    std::uint8_t expected;  // its colour there
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace;
// failures then show the case's name.
void PrintTo(const GivenSurfaceCase& c, std::ostream* os) {
    *os << c.name;
}

class GivenSurface : public SurfaceTest, public ::testing::WithParamInterface<GivenSurfaceCase> {};

TEST_P(GivenSurface, OnlyTheGivenSurfaceChanges) {
    const GivenSurfaceCase& c = GetParam();
    // A character set whose "I" is one pixel at its top-left.
    std::vector<std::uint8_t> font(256 * 8, 0);
    font['I' * 8] = 0x80;
    font_table = font.data();
    // Each surface gets its own constant (target 1, sheet 6, alpha 2, screen 3, work surface 7),
    // so a write to or a read from the wrong one can be told apart.
    std::vector<std::uint8_t> target(kSurfaceBytes, 1);
    std::vector<std::uint8_t> sheet(kSurfaceBytes, 6);
    std::fill_n(alpha.begin(), kSurfaceBytes, std::uint8_t{2});
    std::fill_n(screen_seg, kSurfaceBytes, std::uint8_t{3});
    const std::vector<std::uint8_t> buffer_before = buffer;
    c.draw(target.data(), sheet.data());
    EXPECT_EQ(target[c.index], c.expected);
    EXPECT_EQ(buffer, buffer_before);
    EXPECT_TRUE(std::all_of(alpha.begin(), alpha.end(), [](auto b) { return b == 2; }));
    EXPECT_TRUE(std::all_of(screen_seg, screen_seg + kSurfaceBytes, [](auto b) { return b == 3; }));
    EXPECT_TRUE(std::all_of(sheet.begin(), sheet.end(), [](auto b) { return b == 6; }));
    // The font is local to this test and TearDown does not clear this pointer. The checks above
    // are EXPECT, not ASSERT, so a failure still reaches this line.
    font_table = nullptr;
}

const std::uint8_t kOneRun[] = {1, 8};       // one pixel of colour 8
const std::uint8_t kBlock[] = {4, 4, 4, 4};  // 2 x 2 of colour 4

INSTANTIATE_TEST_SUITE_P(
    Primitives, GivenSurface,
    ::testing::Values(
        GivenSurfaceCase{"FillScreen", [](Surface t, auto) { fill_screen(t, 0x0905); }, 1, 9},
        GivenSurfaceCase{"PutPixel", [](Surface t, auto) { put_pixel(t, 3, 2, 9); }, 643, 9},
        GivenSurfaceCase{"DataBlock",
                         [](Surface t, auto) { put_data_block(t, 1, 1, 2, 2, kBlock); }, 642, 4},
        GivenSurfaceCase{"BlockRect",
                         [](Surface t, const std::uint8_t* sheet) {
                             // Copies the single sheet byte at offset 500, a 6; reading the alpha
                             // surface instead would give 2.
                             put_block_rect(t, 10, 0, 1, 1, sheet, 500);
                         },
                         10, 6},
        GivenSurfaceCase{"DecodeImage",
                         [](Surface t, auto) {
                             // Byte 325 is column 5 of row 1, where the single pixel of the run
                             // lands.
                             decode_image(t, {kOneRun, 2}, 5, 1, 1, 1, 2);
                         },
                         325, 8},
        GivenSurfaceCase{"DrawText", [](Surface t, auto) { draw_text(t, 2, 0, 12, "I"); }, 2, 12}),
    [](const ::testing::TestParamInfo<GivenSurfaceCase>& info) {
        // GoogleTest needs these names to be unique and made of letters and digits, so a new
        // case's name must have no spaces.
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace cs
