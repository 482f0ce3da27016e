// SPDX-License-Identifier: MIT
#include <map>
#include <string_view>
#include <vector>

#include "aircraft.h"
#include "assets/art.h"
#include "pictures.h"

namespace cs::art {

namespace {

constexpr Colour kBadgeRim = 5;

// At 16 and 24 pixels the nose-on badge blurs into a disc with a cross, so the
// small icons show the game's aircraft from the side, drawn pixel by pixel for
// their square: tail fin at the left, the round window and red nose at the
// right, the spinning propeller, wheels below, all outlined dark green.
const std::map<char, Colour> kSmallIconColours = {
    {'.', kClear}, {'o', 45}, {'L', 37}, {'G', 36}, {'g', 35}, {'d', 34},
    {'R', 40},     {'w', 22}, {'p', 29}, {'P', 18}, {'k', 0},
};
// clang-format off
const std::vector<std::string_view> kSideView16 = {
    "................",
    ".ooo............",
    ".oLgo..........P",
    ".oLgo..........p",
    ".oLggo.........p",
    ".oLgggoooooooo.p",
    ".oLLLLLLLLLwwoRo",
    ".oggggggggowwoRp",
    ".oggooooooooggRp",
    "..oddLLLLLLLdoRo",
    "...ooddddddoooop",
    "....ooooooooo..p",
    ".....o....o....P",
    "....oko..oko....",
    ".....o....o.....",
    "................",
};
const std::vector<std::string_view> kSideView24 = {
    "........................",
    ".oooo...................",
    ".oLLgo..................",
    ".oLLgo..................",
    ".oLLggo...............P.",
    ".oLLggo...............p.",
    ".oLLgggo..............p.",
    ".oLLggggoooooooooo....p.",
    ".oLLLLLLLLLLLLLoooo...p.",
    ".oLGGGGGGGGGGGowwwooo.p.",
    ".ogggggggggggowwwwoRRop.",
    ".ogggggggggggggoooggRRp.",
    ".oggooooooooooooggggRRp.",
    ".oddoLLLLLLLLLLLLodgRRp.",
    "..oddoooooooooooodddRop.",
    "...ooddddddddddddddooop.",
    ".....oooooooooooooo...p.",
    ".......o.......o......p.",
    "......oPo.....oPo.....P.",
    ".....okkko...okkko......",
    ".....okPko...okPko......",
    ".....okkko...okkko......",
    "......ooo.....ooo.......",
    "........................",
};
// clang-format on

Canvas small_icon(const std::vector<std::string_view>& rows) {
    const int size = static_cast<int>(rows.size());
    Canvas c(size, size, kClear);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            c.set(x, y, kSmallIconColours.at(rows[y][x]));
        }
    }
    return c;
}

// The round sky badge filling the square: three bands of blue meeting in a
// dithered row, as in the game's sky. Returns the badge's edge, for its rim.
Mask draw_badge(Canvas& c) {
    const double r = c.w / 2.0;
    const Mask disc = disc_mask(c.w, c.h, r, r, r, r);
    const int first = c.h * 4 / 10, second = c.h * 7 / 10;
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            if (!disc.at(x, y)) {
                continue;
            }
            Colour col = y < first ? 16 : y < second ? 22 : 19;
            if ((y == first || y == second) && (x + y) % 2 == 0) {
                col = y == first ? 16 : 22;
            }
            c.set(x, y, col);
        }
    }
    Mask rim(c.w, c.h);
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            const bool edge = !disc.at(x - 1, y) || !disc.at(x + 1, y) || !disc.at(x, y - 1) ||
                              !disc.at(x, y + 1);
            rim.set(x, y, disc.at(x, y) && edge);
        }
    }
    return rim;
}

}  // namespace

static_assert(kClear == kIconSeeThrough);

Canvas make_icon(int size) {
    if (size == 16) {
        return small_icon(kSideView16);
    }
    if (size == 24) {
        return small_icon(kSideView24);
    }
    Canvas c(size, size, kClear);
    const Mask rim = draw_badge(c);
    draw_aircraft_nose_on(c, Place{0, 0, size / 32.0, 0});
    // The rim goes on last: the wing tips end at it, the badge stays round.
    fill_mask(c, rim, kBadgeRim);
    return c;
}

}  // namespace cs::art
