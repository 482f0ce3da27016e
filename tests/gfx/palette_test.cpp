// SPDX-License-Identifier: MIT
// The display's colours: the VGA default palette and the game's 80 entries laid
// over it by set_palette.
#include "gfx/palette.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>

#include "assets/palette_table.h"
#include "gfx/surface.h"
#include "platform/pc/vga_palette.h"
#include "platform/real_time/argb_render.h"
#include "platform/sim/sim_machine.h"

namespace cs {
namespace {

// Reads colours back from the default palette and from a simulated display and compares them with
// expected values, in steps of 0 to 63 per component. The default palette is checked on its own
// first, then the game's table. The fixture installs a machine, sets the video mode and lays the
// game's colours on top, and its tests compare pc.palette() with both sources. Rows of Rgb go
// through expect_colour, which names the index and component that differ.
struct Rgb {
    int index;
    int red, green, blue;
};

// The standard VGA palette: every EGA colour and grey, and samples of each of
// the nine 24-hue rings (blue, magenta, red, yellow, green, cyan and the last
// hue), and the closing blacks.
constexpr Rgb kStandardVga[] = {
    {0, 0, 0, 0},      {1, 0, 0, 42},     {2, 0, 42, 0},     {3, 0, 42, 42},    {4, 42, 0, 0},
    {5, 42, 0, 42},    {6, 42, 21, 0},    {7, 42, 42, 42},   {8, 21, 21, 21},   {9, 21, 21, 63},
    {10, 21, 63, 21},  {11, 21, 63, 63},  {12, 63, 21, 21},  {13, 63, 21, 63},  {14, 63, 63, 21},
    {15, 63, 63, 63},  {16, 0, 0, 0},     {17, 5, 5, 5},     {18, 8, 8, 8},     {19, 11, 11, 11},
    {20, 14, 14, 14},  {21, 17, 17, 17},  {22, 20, 20, 20},  {23, 24, 24, 24},  {24, 28, 28, 28},
    {25, 32, 32, 32},  {26, 36, 36, 36},  {27, 40, 40, 40},  {28, 45, 45, 45},  {29, 50, 50, 50},
    {30, 56, 56, 56},  {31, 63, 63, 63},  {32, 0, 0, 63},    {34, 31, 0, 63},   {36, 63, 0, 63},
    {40, 63, 0, 0},    {42, 63, 31, 0},   {44, 63, 63, 0},   {48, 0, 63, 0},    {52, 0, 63, 63},
    {55, 0, 16, 63},   {56, 31, 31, 63},  {60, 63, 31, 63},  {64, 63, 31, 31},  {68, 63, 63, 31},
    {72, 31, 63, 31},  {76, 31, 63, 63},  {79, 31, 39, 63},  {80, 45, 45, 63},  {84, 63, 45, 63},
    {88, 63, 45, 45},  {92, 63, 63, 45},  {96, 45, 63, 45},  {100, 45, 63, 63}, {103, 45, 49, 63},
    {104, 0, 0, 28},   {108, 28, 0, 28},  {112, 28, 0, 0},   {116, 28, 28, 0},  {120, 0, 28, 0},
    {124, 0, 28, 28},  {127, 0, 7, 28},   {128, 14, 14, 28}, {132, 28, 14, 28}, {136, 28, 14, 14},
    {140, 28, 28, 14}, {144, 14, 28, 14}, {148, 14, 28, 28}, {151, 14, 17, 28}, {152, 20, 20, 28},
    {156, 28, 20, 28}, {160, 28, 20, 20}, {164, 28, 28, 20}, {168, 20, 28, 20}, {172, 20, 28, 28},
    {175, 20, 22, 28}, {176, 0, 0, 16},   {180, 16, 0, 16},  {184, 16, 0, 0},   {188, 16, 16, 0},
    {192, 0, 16, 0},   {196, 0, 16, 16},  {199, 0, 4, 16},   {200, 8, 8, 16},   {204, 16, 8, 16},
    {208, 16, 8, 8},   {212, 16, 16, 8},  {216, 8, 16, 8},   {220, 8, 16, 16},  {223, 8, 10, 16},
    {224, 11, 11, 16}, {228, 16, 11, 16}, {232, 16, 11, 11}, {236, 16, 16, 11}, {240, 11, 16, 11},
    {244, 11, 16, 16}, {247, 11, 12, 16}, {248, 0, 0, 0},    {251, 0, 0, 0},    {255, 0, 0, 0},
};

// The defaults the art uses besides the game's own entries.
constexpr Rgb kDefaultsTheArtUses[] = {
    {0, 0, 0, 0},     {7, 42, 42, 42},  {8, 21, 21, 21},  {15, 63, 63, 63}, {23, 24, 24, 24},
    {26, 36, 36, 36}, {27, 40, 40, 40}, {29, 50, 50, 50}, {40, 63, 0, 0},   {120, 0, 28, 0},
};

// The palette is a flat array of three bytes an index, red first: index 31 is at bytes 93, 94 and
// 95. The index has to be 0 to 255, as operator[] promises no bounds check.
Rgb colour_at(const std::array<std::uint8_t, 256 * 3>& palette, int index) {
    return {index, palette[index * 3], palette[index * 3 + 1], palette[index * 3 + 2]};
}

void expect_colour(const std::array<std::uint8_t, 256 * 3>& palette, const Rgb& want) {
    const Rgb got = colour_at(palette, want.index);
    EXPECT_EQ(got.red, want.red) << "red of index " << want.index;
    EXPECT_EQ(got.green, want.green) << "green of index " << want.index;
    EXPECT_EQ(got.blue, want.blue) << "blue of index " << want.index;
}

TEST(VgaDefaultPalette, MatchesTheStandardPalette) {
    for (const Rgb& want : kStandardVga) {
        expect_colour(kVgaDefaultPalette, want);
    }
    // The samples above hold three of the eight closing blacks; this covers 248 to 255 without a
    // gap.
    for (int i = 248; i < 256; ++i) {
        expect_colour(kVgaDefaultPalette, {i, 0, 0, 0});
    }
}

TEST(PaletteTable, IndicesAscendAndNoneOccursTwice) {
    std::set<int> seen;
    // Starts below zero so that a first entry with index 0 would pass too.
    int previous = -1;
    for (const PaletteEntry& entry : PaletteTable) {
        EXPECT_GT(entry.index, previous);
        EXPECT_TRUE(seen.insert(entry.index).second) << "index " << int{entry.index};
        EXPECT_LE(entry.red, 63);
        EXPECT_LE(entry.green, 63);
        EXPECT_LE(entry.blue, 63);
        previous = entry.index;
    }
    // With the ascending order this puts the whole table inside 2 to 99, so 0, 1 and 100 to 255
    // keep their defaults.
    EXPECT_EQ(PaletteTable.front().index, 2);
    EXPECT_EQ(PaletteTable.back().index, 99);
}

class PaletteTest : public ::testing::Test {
  protected:
    // set_machine comes first because the two calls after it act on the installed machine;
    // set_palette comes last so that its entries end up on top of the defaults.
    void SetUp() override {
        set_machine(&pc);
        set_video_mode();
        set_palette();
    }
    void TearDown() override {
        // The pointer leads into the display memory of pc, which is about to be destroyed.
        screen_seg = nullptr;
        set_machine(nullptr);
    }
    SimMachine pc;
};

TEST_F(PaletteTest, TransparentGreyAndWhiteShowAsTheyShould) {
    // Index 31 shows the game's entry at work, as the default there is 63, 63, 63. Index 15 reads
    // the same as in the default palette.
    expect_colour(pc.palette(), {31, 60, 60, 60});
    expect_colour(pc.palette(), {15, 63, 63, 63});

    screen_seg[0] = 31;
    screen_seg[1] = 15;
    // One 32-bit pixel, alpha in the top byte, for each byte of screen memory.
    std::array<std::uint32_t, kScreenBytes> pixels{};
    render_graphics(pc, pixels.data());
    EXPECT_EQ(pixels[0], 0xFFF3F3F3u);  // 60 of 63 is 243 of 255
    EXPECT_EQ(pixels[1], 0xFFFFFFFFu);
}

TEST_F(PaletteTest, GameEntriesOverTheDefaultEverywhereElse) {
    std::array<bool, 256> from_table{};
    for (const PaletteEntry& entry : PaletteTable) {
        from_table[entry.index] = true;
        expect_colour(pc.palette(), {entry.index, entry.red, entry.green, entry.blue});
    }
    for (int i = 0; i < 256; ++i) {
        if (!from_table[i]) {
            expect_colour(pc.palette(), colour_at(kVgaDefaultPalette, i));
        }
    }
    // Written out as numbers, these also catch a table entry added at an index whose default the
    // art needs; the loops above would accept it, since they take their expectations from the
    // table.
    for (const Rgb& want : kDefaultsTheArtUses) {
        expect_colour(pc.palette(), want);
    }
}

TEST_F(PaletteTest, SamplesOfTheGameColours) {
    // Fixed numbers again, so that an altered entry in PaletteTable fails here though the
    // comparison with the table itself still passes.
    constexpr Rgb kSamples[] = {
        {2, 25, 0, 0},  {16, 0, 25, 63},  {30, 0, 16, 24}, {33, 14, 0, 40},
        {47, 55, 0, 0}, {63, 63, 63, 19}, {88, 40, 0, 63}, {99, 20, 0, 0},
    };
    for (const Rgb& want : kSamples) {
        expect_colour(pc.palette(), want);
    }
}

}  // namespace
}  // namespace cs
