// SPDX-License-Identifier: MIT
#include "aircraft.h"
#include "assets/art.h"
#include "pictures.h"

namespace cs::art {

namespace {

constexpr Colour kBadgeRim = 5;

// The round sky badge filling the square: three bands of blue. Small icons get
// plain bands; from 32 pixels up the bands meet in a dithered row, as in the
// game's sky. Returns the badge's edge, for its rim.
Mask draw_badge(Canvas& c) {
    const double r = c.w / 2.0;
    const Mask disc = disc_mask(c.w, c.h, r, r, r, r);
    const int first = c.h * 4 / 10, second = c.h * 7 / 10;
    const bool dither = c.w >= 32;
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            if (!disc.at(x, y)) {
                continue;
            }
            Colour col = y < first ? 16 : y < second ? 22 : 19;
            if (dither && (y == first || y == second) && (x + y) % 2 == 0) {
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
    Canvas c(size, size, kClear);
    const Mask rim = draw_badge(c);
    draw_aircraft_nose_on(c, Place{0, 0, size / 32.0, 0}, size < 32);
    // The rim goes on last: the wing tips end at it, the badge stays round.
    fill_mask(c, rim, kBadgeRim);
    return c;
}

}  // namespace cs::art
