// SPDX-License-Identifier: MIT
// The mouse pointer as the monitor shows it: every pixel of its picture where the
// hot spot puts it, the screen showing through the rest, and nothing left behind
// where it was once it moves.
#include "assets/pointer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/real_time/argb_render.h"
#include "platform/real_time/changed_picture.h"
#include "platform/sim/sim_machine.h"

namespace cs {
namespace {

constexpr int kWidth = 320, kHeight = 200;
constexpr std::uint32_t kBlack = 0xFF000000u, kBright = 0xFFFFFFFFu;
// VGA default colour 1, blue: 0, 0, 42 of 63 on the DAC.
constexpr std::uint8_t kBlueIndex = 1;
constexpr std::uint32_t kBlue = 0xFF0000AAu;
// The blue turned inside out.
constexpr std::uint32_t kBlueInverted = 0xFFFFFF55u;

// The pointer as the player sees it: '.' shows the screen, '#' is black and 'o'
// the bright colour; the hot spot is column 0, row 1.
constexpr std::array<const char*, 16> kPointerPicture{
    "................", ".##......##.....", "#oo#...##oo#....", "#ooo#.#oo#oo#...",
    ".#ooo#o#ooooo#..", "..#oooooooooo#..", "...#ooooooooo#..", "...##oooooooo#..",
    "...#o#oooooooo#.", "....#oooooooooo#", ".....####ooooo#.", ".........#ooo#..",
    "..........#o#...", "...........#....", "................", "................",
};

// A machine in graphics mode with its screen all blue and the pointer shown.
struct Screen {
    SimMachine pc;
    explicit Screen(const PointerShape& shape) {
        pc.set_graphics_mode();
        std::memset(pc.video_memory(), kBlueIndex, kWidth * kHeight);
        pc.mouse_reset();
        pc.mouse_set_shape(shape);
        pc.mouse_show();
    }
    // Moves the pointer's hot spot to a pixel of the picture.
    void point_at(int x, int y) {
        pc.mouse_move_at(pc.now(), 2 * x, y);
        pc.collect_input();
    }
};

// What the monitor should show: blue, with `picture` (the pointer's characters,
// 'x' for a pixel turned inside out) standing with its top-left corner at left, top.
std::vector<std::uint32_t> expected_picture(const std::array<const char*, 16>& picture, int left,
                                            int top) {
    std::vector<std::uint32_t> out(kWidth * kHeight, kBlue);
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 16; ++c) {
            const int x = left + c, y = top + r;
            if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) {
                continue;
            }
            switch (picture[r][c]) {
                case '#':
                    out[y * kWidth + x] = kBlack;
                    break;
                case 'o':
                    out[y * kWidth + x] = kBright;
                    break;
                case 'x':
                    out[y * kWidth + x] = kBlueInverted;
                    break;
                default:
                    break;
            }
        }
    }
    return out;
}

// The pixels that differ, as "x,y" strings (at most a few, for the message).
std::string first_differences(const std::uint32_t* got, const std::vector<std::uint32_t>& want) {
    std::string list;
    int shown = 0;
    for (int i = 0; i < kWidth * kHeight && shown < 8; ++i) {
        if (got[i] != want[static_cast<std::size_t>(i)]) {
            list += " (" + std::to_string(i % kWidth) + "," + std::to_string(i / kWidth) + ")";
            ++shown;
        }
    }
    return list;
}

struct PlaceCase {
    const char* name;
    int x, y;  // the hot spot's pixel
};

TEST(Pointer, ItsPictureStandsWhereTheHotSpotPointsAndTheScreenShowsAroundIt) {
    const PlaceCase cases[] = {
        {"mid-screen", 100, 100},
        {"top-left corner, row 0 of the picture above the screen", 0, 0},
        {"bottom-right corner, cut by both edges", 319, 199},
        {"next to the right edge, half the picture cut", 310, 150},
    };
    for (const PlaceCase& c : cases) {
        Screen screen(kPointerShape);
        screen.point_at(c.x, c.y);
        std::vector<std::uint32_t> pixels(kWidth * kHeight);
        render_graphics(screen.pc, pixels.data());
        render_pointer(screen.pc, pixels.data());
        const auto want = expected_picture(kPointerPicture, c.x, c.y - 1);
        EXPECT_TRUE(pixels == want)
            << c.name << ": differs at" << first_differences(pixels.data(), want);
    }
}

// A pixel whose two mask bits are both set turns the screen under it inside out,
// as the driver's AND-then-XOR does; the game's pointer has none, so a shape of
// all four kinds, one column each, shows it.
TEST(Pointer, EachPairOfMaskBitsGivesItsOwnPixel) {
    PointerShape shape{};
    shape.hotspot_x = 0;
    shape.hotspot_y = 0;
    for (int r = 0; r < 16; ++r) {
        // Columns 0 to 3: screen bit 1 cursor 0, 1 and 1, 0 and 0, 0 and 1; the rest shows the
        // screen.
        shape.screen_mask[r] = 0xCFFF;
        shape.cursor_mask[r] = 0x5000;
    }
    std::array<const char*, 16> picture{};
    picture.fill(".x#o............");

    Screen screen(shape);
    screen.point_at(40, 60);
    std::vector<std::uint32_t> pixels(kWidth * kHeight);
    render_graphics(screen.pc, pixels.data());
    render_pointer(screen.pc, pixels.data());
    const auto want = expected_picture(picture, 40, 60);
    EXPECT_TRUE(pixels == want) << "differs at" << first_differences(pixels.data(), want);
}

// The monitor's picture, brought up to date after each move, shows the pointer
// only where it is now: the rows it left are drawn again from the screen.
TEST(Pointer, AMovedPointerLeavesNoTrace) {
    struct Move {
        const char* name;
        int from_x, from_y, to_x, to_y;
    };
    const Move moves[] = {
        {"far down and right", 50, 90, 200, 170},   {"one row down", 120, 120, 120, 121},
        {"one row up", 120, 121, 120, 120},         {"sideways in the same rows", 30, 140, 90, 140},
        {"off the bottom rows", 160, 199, 160, 80},
    };
    for (const Move& m : moves) {
        Screen screen(kPointerShape);
        ChangedPicture picture;
        screen.point_at(m.from_x, m.from_y);
        ASSERT_TRUE(picture.update(screen.pc)) << m.name;
        screen.point_at(m.to_x, m.to_y);
        ASSERT_TRUE(picture.update(screen.pc)) << m.name;
        const auto want = expected_picture(kPointerPicture, m.to_x, m.to_y - 1);
        EXPECT_EQ(std::memcmp(picture.pixels(), want.data(), want.size() * 4), 0)
            << m.name << ": differs at" << first_differences(picture.pixels(), want);
    }
}

// Hidden, it leaves the screen whole; shown again, it comes back where it is.
TEST(Pointer, HidingThePointerRestoresTheScreenUnderIt) {
    Screen screen(kPointerShape);
    ChangedPicture picture;
    screen.point_at(150, 110);
    ASSERT_TRUE(picture.update(screen.pc));
    screen.pc.mouse_hide();
    ASSERT_TRUE(picture.update(screen.pc));
    const std::vector<std::uint32_t> blue(kWidth * kHeight, kBlue);
    EXPECT_EQ(std::memcmp(picture.pixels(), blue.data(), blue.size() * 4), 0)
        << "differs at" << first_differences(picture.pixels(), blue);
    screen.pc.mouse_show();
    ASSERT_TRUE(picture.update(screen.pc));
    const auto want = expected_picture(kPointerPicture, 150, 109);
    EXPECT_EQ(std::memcmp(picture.pixels(), want.data(), want.size() * 4), 0)
        << "differs at" << first_differences(picture.pixels(), want);
}

}  // namespace
}  // namespace cs
