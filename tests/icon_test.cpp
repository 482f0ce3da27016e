// SPDX-License-Identifier: MIT
// The program's icon as a desktop shows it. From 32 pixels up: a round badge that
// fills its square, a dark rim that stands out on light and dark panels alike,
// and the aircraft seen nose-on. At 16 and 24 pixels, where a badge with a
// nose-on aircraft blurs into a disc with a cross, the aircraft from the side,
// filling the square.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "assets/art.h"
#include "platform/icon_pixels.h"

namespace cs {
namespace {

// The sizes of the desktop's icon themes, from the menu's 16 up to 256.
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};
constexpr int kBadgeSizes[] = {32, 48, 64, 128, 256};
constexpr int kSideViewSizes[] = {16, 24};

struct Icon {
    int size;
    std::vector<std::uint8_t> index;  // colour indices
    std::vector<std::uint32_t> argb;

    bool opaque(int x, int y) const {
        return x >= 0 && y >= 0 && x < size && y < size && (argb[y * size + x] >> 24) != 0;
    }
    // Perceived brightness, 0 to 255.
    double luma(int x, int y) const {
        const std::uint32_t p = argb[y * size + x];
        return 0.299 * ((p >> 16) & 0xFF) + 0.587 * ((p >> 8) & 0xFF) + 0.114 * (p & 0xFF);
    }
    std::uint8_t at(int x, int y) const { return index[y * size + x]; }
};

Icon icon_of_size(int size) {
    for (const IconImage& i : IconSet) {
        if (i.size == size) {
            return {size, std::vector<std::uint8_t>(i.pixels, i.pixels + size * size),
                    icon_argb(i)};
        }
    }
    ADD_FAILURE() << "no icon of " << size << " pixels";
    return {size, std::vector<std::uint8_t>(size * size, kIconSeeThrough),
            std::vector<std::uint32_t>(size * size, 0)};
}

// The aircraft's greens (body, wings, fin) and the red of its nose.
bool green(std::uint8_t c) {
    return c >= 34 && c <= 38;
}
bool red(std::uint8_t c) {
    return c == 40 || c == 46 || c == 47 || c == 49;
}

class IconTest : public ::testing::TestWithParam<int> {
  protected:
    Icon icon = icon_of_size(GetParam());
    int n = GetParam();
};

TEST(IconSetTest, HasEveryThemeSizeInOrder) {
    ASSERT_EQ(IconSet.size(), std::size(kSizes));
    for (std::size_t i = 0; i < IconSet.size(); ++i) {
        EXPECT_EQ(IconSet[i].size, kSizes[i]);
    }
}

// A round badge covers pi/4 of its square; the old side view covered a third.
TEST_P(IconTest, FillsMostOfItsSquareEdgeToEdge) {
    int covered = 0, left = n, right = -1, top = n, bottom = -1;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (icon.opaque(x, y)) {
                ++covered;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    EXPECT_GE(covered, n * n * 7 / 10);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, n - 1);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(bottom, n - 1);
    // The corners stay see-through, so the badge is round on any panel.
    for (const auto& [x, y] : {std::pair{0, 0}, {n - 1, 0}, {0, n - 1}, {n - 1, n - 1}}) {
        EXPECT_FALSE(icon.opaque(x, y)) << "corner " << x << "," << y;
    }
}

// Every pixel on the badge's edge is dark, and the sky just inside it is at least
// four times as bright: the edge reads on a light panel, the sky on a dark one.
TEST_P(IconTest, DarkRimAroundABrightSky) {
    double rim = 0, inside = 0;
    int rim_count = 0, inside_count = 0;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (!icon.opaque(x, y)) {
                continue;
            }
            const bool edge = !icon.opaque(x - 1, y) || !icon.opaque(x + 1, y) ||
                              !icon.opaque(x, y - 1) || !icon.opaque(x, y + 1);
            if (edge) {
                EXPECT_LT(icon.luma(x, y), 40) << "rim pixel " << x << "," << y;
                rim += icon.luma(x, y);
                ++rim_count;
            }
        }
    }
    // The sky: the top rows of the badge's middle, above the fin's reach.
    for (int x = n / 4; x < n / 3; ++x) {
        inside += icon.luma(x, n / 8);
        ++inside_count;
    }
    ASSERT_GT(rim_count, 0);
    EXPECT_GE(inside / inside_count, 4 * rim / rim_count);
}

// Nose-on: the wings span most of the badge in one band of green, the red nose
// sits at the middle, the fin stands above it and the sky shows on both sides.
TEST_P(IconTest, AircraftNoseOnFillsTheBadge) {
    int widest = 0;
    for (int y = 0; y < n; ++y) {
        int first = n, last = -1;
        for (int x = 0; x < n; ++x) {
            if (green(icon.at(x, y))) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
        widest = std::max(widest, last - first + 1);
    }
    EXPECT_GE(widest, n * 3 / 4) << "wingspan";

    int red_near_middle = 0;
    for (int y = n * 3 / 8; y < n * 5 / 8; ++y) {
        for (int x = n * 3 / 8; x < n * 5 / 8; ++x) {
            red_near_middle += red(icon.at(x, y));
        }
    }
    EXPECT_GE(red_near_middle, std::max(2, n * n / 64)) << "nose";

    int fin = 0;
    for (int y = n / 16; y < n / 3; ++y) {
        fin += green(icon.at(n / 2 - 1, y)) || green(icon.at(n / 2, y));
    }
    EXPECT_GE(fin, std::max(1, n / 8)) << "fin";
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconTest, ::testing::ValuesIn(kBadgeSizes),
                         [](const auto& info) { return std::to_string(info.param) + "px"; });

using SmallIconTest = IconTest;

// The side view fills the square from side to side and most of its height: the
// aircraft, not a small picture with a lot of nothing around it.
TEST_P(SmallIconTest, SideViewFillsTheSquare) {
    int left = n, right = -1, top = n, bottom = -1;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (icon.opaque(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    EXPECT_LE(left, 1);
    EXPECT_GE(right, n - 2);
    EXPECT_GE(bottom - top + 1, n * 3 / 4);
}

// Seen from the side, nose to the right as in the game: a green body across most
// of the width, the fin standing up at the left, the red nose at the right end
// halfway up, the window near the nose, wheels below; every green pixel inside
// the dark outline, so the body keeps its edge on any panel.
TEST_P(SmallIconTest, AircraftFromTheSideNoseToTheRight) {
    int body_left = n, body_right = -1, fin = 0, nose = 0, window = 0, wheels = 0;
    int lowest_green = -1;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const std::uint8_t c = icon.at(x, y);
            if (green(c)) {
                body_left = std::min(body_left, x);
                body_right = std::max(body_right, x);
                lowest_green = std::max(lowest_green, y);
                fin += x < n / 4 && y < n / 4;
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    EXPECT_TRUE(icon.opaque(x + dx, y + dy))
                        << "green at " << x << "," << y << " meets the outside";
                }
            }
            nose += red(c) && x >= n * 3 / 4 && y >= n / 4 && y < n * 3 / 4;
            window += (c == 22 || c == 16 || c == 19) && x >= n / 2 && y < n / 2;
        }
    }
    for (int y = lowest_green + 1; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            wheels += icon.at(x, y) == 0;
        }
    }
    EXPECT_GE(body_right - body_left + 1, n * 2 / 3) << "body";
    EXPECT_GE(fin, 2) << "fin at the upper left";
    EXPECT_GE(nose, 2) << "red nose at the right";
    EXPECT_GE(window, 2) << "window in the front half";
    EXPECT_GE(wheels, 2) << "wheels under the body";
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallIconTest, ::testing::ValuesIn(kSideViewSizes),
                         [](const auto& info) { return std::to_string(info.param) + "px"; });

}  // namespace
}  // namespace cs
