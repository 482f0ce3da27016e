// SPDX-License-Identifier: MIT
// The palette a VGA loads with mode 13h: the 16 EGA colours, 16 greys, nine
// 24-hue rings (three intensities, each in three saturations) and 8 blacks.
#include <array>
#include <cstdint>

#include "platform/pc/vga_palette.h"

namespace cs {

namespace {

using Palette = std::array<std::uint8_t, 256 * 3>;

constexpr std::uint8_t kEga[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

constexpr std::uint8_t kGreys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// The five levels each ring steps through, from its floor to its peak.
constexpr std::uint8_t kRingLevels[9][5] = {
    {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
};

// The 24 hues of a ring, blue over magenta, red, yellow and green to cyan, as
// level numbers of red, green and blue.
constexpr std::uint8_t kRingHues[24][3] = {
    {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
    {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
    {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
};

constexpr Palette make_default_palette() {
    Palette p{};
    for (int i = 0; i < 16; ++i) {
        for (int c = 0; c < 3; ++c) {
            p[i * 3 + c] = kEga[i][c];
            p[(16 + i) * 3 + c] = kGreys[i];
        }
    }
    for (int ring = 0; ring < 9; ++ring) {
        for (int hue = 0; hue < 24; ++hue) {
            const int index = 32 + ring * 24 + hue;
            for (int c = 0; c < 3; ++c) {
                p[index * 3 + c] = kRingLevels[ring][kRingHues[hue][c]];
            }
        }
    }
    return p;  // 248 to 255 stay black
}

}  // namespace

const Palette kVgaDefaultPalette = make_default_palette();

}  // namespace cs
