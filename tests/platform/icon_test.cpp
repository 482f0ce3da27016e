// SPDX-License-Identifier: MIT
// The program's icon as a desktop shows it, one design at every size from the
// menu's 16 pixels up: a round badge that fills its square, a dark rim that stands
// out on light panels and a bright sky inside it that stands out on dark ones,
// nothing but the rim meeting the panel, and on the sky the aircraft from the
// side, nose to the right as it flies in the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/art.h"
#include "assets/palette_table.h"
#include "platform/sdl/icon_pixels.h"

namespace cs {
namespace {

// The sizes of the desktop's icon themes, from the menu's 16 up to 256.
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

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
    // Touches the panel: at the square's edge or beside a see-through pixel.
    bool meets_panel(int x, int y) const {
        return !opaque(x - 1, y) || !opaque(x + 1, y) || !opaque(x, y - 1) || !opaque(x, y + 1);
    }
};

// Relative luminance of an sRGB colour, and the contrast ratio of two (1 to 21),
// as web accessibility measures them; 3 is the least for a shape's edge to be seen.
double luminance(std::uint32_t argb) {
    double l = 0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
        const double c = ((argb >> (16 - 8 * i)) & 0xFF) / 255.0;
        l += weights[i] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return l;
}
double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
// The panels desktops put icons on: a light one and a dark one.
constexpr std::uint32_t kLightPanel = 0xFFF0F0F0, kDarkPanel = 0xFF303030;

Icon icon_of_size(int size) {
    for (const IconImage& i : IconSet) {
        if (i.size == size) {
            return {size, std::vector<std::uint8_t>(i.pixels, i.pixels + size * size),
                    icon_argb(i)};
        }
    }
    ADD_FAILURE() << "no icon of " << size << " pixels";
    return {size, std::vector<std::uint8_t>(size * size, TransparentColour),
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

// A round badge covers pi/4 of its square, at every size.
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

// Only the rim meets the panel: every pixel beside the outside is the rim, so no
// part of the aircraft (its dark outline, the wheels) ever stands on the panel,
// where a dark one would vanish. The rim stands out on a light panel, and the sky
// just inside the rim on a dark one, by at least 3:1.
TEST_P(IconTest, OnlyTheRimMeetsThePanelAndBothPanelsSeeTheBadge) {
    const std::uint8_t rim = icon.at(n / 2, 0);
    double sky = 0;
    int sky_count = 0;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (!icon.opaque(x, y)) {
                continue;
            }
            if (icon.meets_panel(x, y)) {
                EXPECT_EQ(icon.at(x, y), rim)
                    << "not the rim, beside the panel at " << x << "," << y;
                EXPECT_GE(contrast(luminance(icon.argb[y * n + x]), luminance(kLightPanel)), 3)
                    << "rim on a light panel at " << x << "," << y;
            } else if (icon.at(x, y) != rim &&
                       (icon.at(x - 1, y) == rim || icon.at(x + 1, y) == rim ||
                        icon.at(x, y - 1) == rim || icon.at(x, y + 1) == rim)) {
                sky += luminance(icon.argb[y * n + x]);
                ++sky_count;
            }
        }
    }
    ASSERT_GT(sky_count, 0);
    EXPECT_GE(contrast(sky / sky_count, luminance(kDarkPanel)), 3) << "the sky on a dark panel";
}

// Seen from the side, nose to the right as in the game, at every size: the
// aircraft across most of the badge, the fin standing up at the left above the
// body, the red nose at the right halfway up with the propeller before it, the
// window near the nose, wheels below; every green pixel inside the dark outline.
TEST_P(IconTest, AircraftFromTheSideNoseToTheRight) {
    constexpr std::uint8_t kOutline = 45, kTyre = 0, kGlass = 25, kGlint = 15, kSteel = 18;
    int left = n, right = -1, body_top = n, lowest_green = -1, rightmost_red = -1;
    int nose = 0, window = 0, wheels = 0, fin = 0, propeller = 0;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const std::uint8_t c = icon.at(x, y);
            if (c == kOutline) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
            if (green(c)) {
                lowest_green = std::max(lowest_green, y);
                if (x >= n / 2) {
                    body_top = std::min(body_top, y);
                }
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    EXPECT_TRUE(icon.opaque(x + dx, y + dy))
                        << "green at " << x << "," << y << " meets the outside";
                }
            }
            if (red(c) && x >= n * 3 / 4 && y >= n / 4 && y < n * 3 / 4) {
                ++nose;
                rightmost_red = std::max(rightmost_red, x);
            }
            window += (c == kGlass || c == kGlint) && x >= n / 2 && y < n / 2;
        }
    }
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            fin += green(icon.at(x, y)) && x < n / 3 && y < body_top;
            wheels += icon.at(x, y) == kTyre && y > lowest_green;
            propeller += icon.at(x, y) == kSteel && x > rightmost_red;
        }
    }
    EXPECT_GE(right - left + 1, n * 2 / 3) << "the aircraft's length";
    EXPECT_GE(fin, 2) << "fin at the upper left";
    EXPECT_GE(nose, 2) << "red nose at the right";
    EXPECT_GE(propeller, n / 4) << "propeller before the nose";
    EXPECT_GE(window, 2) << "window in the front half";
    EXPECT_GE(wheels, 2) << "wheels under the body";
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconTest, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::to_string(info.param) + "px"; });

}  // namespace
}  // namespace cs
