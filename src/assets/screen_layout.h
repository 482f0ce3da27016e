// SPDX-License-Identifier: MIT
// Where things sit on the play screen. The game draws its blocks into these
// rectangles and tests its clicks against them; the art generator draws the
// play screen and cuts the blocks from the same rectangles, and the blocks'
// sizes in art.h are derived from them, so picture, zone and block cannot
// disagree. Positions are (x, y) from the top-left of the 320 x 200 surface,
// sizes w x h.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace cs {

struct Rect {
    std::uint16_t x, y, w, h;

    // Half-open, in unsigned 16 bits: x <= px < x + w and y <= py < y + h.
    constexpr bool contains(std::uint16_t px, std::uint16_t py) const {
        return x <= px && px < static_cast<std::uint16_t>(x + w) && y <= py &&
               py < static_cast<std::uint16_t>(y + h);
    }
    constexpr std::size_t area() const { return std::size_t{w} * h; }
};

// A key's click zone: its picture and the row below it.
constexpr Rect click_zone(const Rect& key) {
    return {key.x, key.y, key.w, static_cast<std::uint16_t>(key.h + 1)};
}

constexpr Rect bounding_box(const Rect& a, const Rect& b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w);
    const int bottom = std::max(a.y + a.h, b.y + b.h);
    return {static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(top),
            static_cast<std::uint16_t>(right - left), static_cast<std::uint16_t>(bottom - top)};
}

// The sky band: rows 0 to 76 of the play screen, where the scene moves.
inline constexpr std::uint16_t kSkyBandRows = 77;

// The pointer's range: rows y_min to y_max and driver x x_min to x_max (two
// units a pixel), bounds inclusive.
struct PointerRange {
    std::uint16_t y_min, y_max, x_min, x_max;
};
// The whole screen, for the title and the about text.
inline constexpr PointerRange kFullPointerRange{0, 200, 0, 640};
// During play the pointer stays below the sky band.
inline constexpr PointerRange kPlayPointerRange{78, 200, 0, 640};

// The keys: key_f1_up / key_f1_down and key_esc_up / key_esc_down.
inline constexpr Rect kF1Key{10, 170, 28, 23};
inline constexpr Rect kEscKey{10, 146, 28, 23};
// The F3 key that says the word again, and its caption beside it, between INFO
// and MISSIONS. Drawn over the play screen only while each word is said first.
inline constexpr Rect kSayKey{70, 170, 28, 23};
inline constexpr Rect kSayLabel{99, 170, 26, 23};
// The DROP key is an L: a tall block on the right and a lower-left block beside
// its foot. key_enter_up / key_enter_down cover the box around the L.
inline constexpr Rect kDropKeyUpper{264, 149, 43, 40};
inline constexpr Rect kDropKeyLowerLeft{242, 169, 24, 20};
inline constexpr Rect kDropKey = bounding_box(kDropKeyUpper, kDropKeyLowerLeft);

// The FUEL gauge: fuel_full, of which every wrong letter covers the right-most
// remaining tenth with fuel_empty.
inline constexpr Rect kFuelGauge{99, 160, 100, 8};
inline constexpr std::uint8_t kFuelUnits = 10;
inline constexpr std::uint16_t kFuelUnitWidth = kFuelGauge.w / kFuelUnits;
// Tenth i of the gauge, counted from the left (the empty end).
constexpr Rect fuel_unit(int i) {
    return {static_cast<std::uint16_t>(kFuelGauge.x + kFuelUnitWidth * i), kFuelGauge.y,
            kFuelUnitWidth, kFuelGauge.h};
}

// The MISSIONS box, filled by mission_number_tile.
inline constexpr Rect kMissionsBox{178, 177, 18, 13};

// The alphabet strip: alphabet_strip, with letter i (0 for "A") in strip_letter(i),
// covered by letter_used_mark once dropped.
inline constexpr Rect kAlphabetStrip{23, 126, 208, 5};
constexpr Rect strip_letter(int i) {
    return {static_cast<std::uint16_t>(kAlphabetStrip.x + 8 * i), kAlphabetStrip.y, 8,
            kAlphabetStrip.h};
}
static_assert(strip_letter(25).x + strip_letter(25).w == kAlphabetStrip.x + kAlphabetStrip.w);
// The teal ground of the strip, reaching past its letters.
inline constexpr Rect kStripGround{kAlphabetStrip.x - 4, kAlphabetStrip.y - 3, kAlphabetStrip.w + 8,
                                   kAlphabetStrip.h + 6};
// A click or tap on letter i: its column, the ground's full height; the end letters
// reach to the ground's ends.
constexpr Rect strip_letter_zone(int i) {
    const Rect letter = strip_letter(i);
    const int left = i == 0 ? kStripGround.x : letter.x;
    const int right = i == 25 ? kStripGround.x + kStripGround.w : letter.x + letter.w;
    return {static_cast<std::uint16_t>(left), kStripGround.y,
            static_cast<std::uint16_t>(right - left), kStripGround.h};
}

// The six word slots: slot k's box (slot_box_letter or slot_box_blank) and its
// revealed letter (slot_letter_tile).
constexpr Rect slot_box(int k) {
    return {static_cast<std::uint16_t>(9 + 39 * k), 86, 38, 33};
}
constexpr Rect slot_letter(int k) {
    return {static_cast<std::uint16_t>(20 + 39 * k), 93, 15, 22};
}

// The LOAD box interior (load_box_empty) and its letter (load_letter_tile).
inline constexpr Rect kLoadBox{265, 103, 34, 29};
inline constexpr Rect kLoadLetter{274, 108, 15, 22};

// The quit panel over the play screen, and where key_yes_down and key_no_down
// show its Y and N keys pressed.
inline constexpr Rect kQuitPanel{106, 77, 107, 74};
inline constexpr Rect kQuitYesKey{124, 104, 28, 23};
inline constexpr Rect kQuitNoKey{168, 104, 28, 23};

}  // namespace cs
