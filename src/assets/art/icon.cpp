// SPDX-License-Identifier: MIT
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "assets/art.h"
#include "pictures.h"

namespace cs::art {

namespace {

constexpr Colour kBadgeRim = 5;

// One design at every size: the game's aircraft from the side, nose to the right
// as it flies in the game, on a round sky badge with a dark rim. The sky behind
// every detail is the badge's own, so nothing depends on the panel the icon is
// shown on: the rim stands out on a light panel and the bright sky on a dark one.
// The aircraft is drawn pixel by pixel for 16, 24 and 32 pixels (a body, the fin
// at the left, the round window, the red nose, the propeller and two wheels, all
// outlined dark green); the larger sizes show those drawings enlarged by whole
// multiples, so that every pixel stays crisp.
const std::map<char, Colour> kAircraftColours = {
    {'o', 45}, {'L', 37}, {'G', 36}, {'g', 35}, {'d', 34}, {'R', 40},
    {'r', 47}, {'w', 25}, {'W', 15}, {'p', 18}, {'P', 18}, {'k', 0},
};
// '.': the badge shows through.
// clang-format off
const std::vector<std::string_view> kAircraft16 = {
    "................",
    "................",
    "................",
    "...oo...........",
    "..oLgo..........",
    "..oLgooooooooop.",
    ".oLLLLLLLWwoRop.",
    ".oGGGGGGGGGoRop.",
    ".ooogggggggoRop.",
    "...ooddddddorop.",
    ".....oooooooo.p.",
    "....ok...ok.....",
    "....kk...kk.....",
    "................",
    "................",
    "................",
};
const std::vector<std::string_view> kAircraft24 = {
    "........................",
    "........................",
    "........................",
    "........................",
    "........................",
    "...ooo..................",
    "...oLgo.................",
    "...oLggo.............p..",
    "...oLgggooooooooooo..p..",
    "..oLLLLLLLLLLLoWwoRRop..",
    "..oGGGGGGGGGGGowwoRRop..",
    "..oggggggggggggggoRRop..",
    "..oooddddddddddddoRRop..",
    "....oodddddddddddorrop..",
    "......ooooooooooooooop..",
    ".........o.....o.....p..",
    "........oko...oko....p..",
    ".......okPko.okPko......",
    "........oko...oko.......",
    "........................",
    "........................",
    "........................",
    "........................",
    "........................",
};
const std::vector<std::string_view> kAircraft32 = {
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "....oooo........................",
    "....oLLgo.......................",
    "....oLLggo......................",
    "....oLLggo...................p..",
    "....oLLgggo..................p..",
    "...ooLLgggoooooooooooooooooo.p..",
    "..oLLLLLLLLLLLLLLLLLLooLoRRRop..",
    "..oGGGGGGGGGGGGGGGGGoWwooRRRop..",
    "..oGGGGGGGGGGGGGGGGGowwooRRRop..",
    "..oggggggggggggggggggoogoRRRop..",
    "..ogggggggggggggggggggggoRRRop..",
    "..ooodddddddddddddddddddorrrop..",
    "....ooddddddddddddddddddorrrop..",
    "......oooooooooooooooooooooo.p..",
    "..........o.........o........p..",
    ".........ooo.......ooo.......p..",
    "........okkko.....okkko.........",
    "........okPko.....okPko.........",
    "........okkko.....okkko.........",
    ".........ooo.......ooo..........",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
};
// clang-format on

struct Design {
    int size;  // the icon's size
    const std::vector<std::string_view>& aircraft;
    int times;  // the drawing enlarged this many times
};
const Design kDesigns[] = {
    {16, kAircraft16, 1}, {24, kAircraft24, 1},  {32, kAircraft32, 1},  {48, kAircraft24, 2},
    {64, kAircraft32, 2}, {128, kAircraft32, 4}, {256, kAircraft32, 8},
};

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

Canvas drawn(const std::vector<std::string_view>& aircraft) {
    const int size = static_cast<int>(aircraft.size());
    Canvas c(size, size, kClear);
    const Mask rim = draw_badge(c);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (aircraft[y][x] != '.') {
                c.set(x, y, kAircraftColours.at(aircraft[y][x]));
            }
        }
    }
    fill_mask(c, rim, kBadgeRim);
    return c;
}

}  // namespace

Canvas make_icon(int size) {
    for (const Design& d : kDesigns) {
        if (d.size != size) {
            continue;
        }
        const Canvas small = drawn(d.aircraft);
        Canvas c(size, size, kClear);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                c.set(x, y, small.get(x / d.times, y / d.times));
            }
        }
        return c;
    }
    throw std::invalid_argument("no icon is drawn for " + std::to_string(size) + " pixels");
}

}  // namespace cs::art
