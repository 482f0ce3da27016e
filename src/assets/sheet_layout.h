// SPDX-License-Identifier: MIT
// Where each piece stands in the three sheets the game cuts its tiles and sprites
// from: ALPHA (alpha_seg), ZAZEZO (sprite_seg) and SKY (sky_seg). The art generator
// draws every piece at its place here and the game takes it from the same place,
// so sheet and game cannot disagree. Positions are sheet coordinates, (x, y) from
// the sheet's top-left, sizes w x h.
#pragma once

#include <cstdint>

#include "assets/screen_layout.h"

namespace cs {

constexpr bool same_size(const Rect& a, const Rect& b) {
    return a.w == b.w && a.h == b.h;
}

// ALPHA. Each letter (number i, A = 0 ... Z = 25) has two 15 x 22 tiles, laid 21 to
// a row: slot_letter_tile (white on the slot's purple) in rows 0 and 22, and
// load_letter_tile (yellow on the LOAD box's teal) in rows 44 and 66.
inline constexpr int kTilesPerRow = 21;
constexpr Rect letter_tile(int i, std::uint16_t top) {
    return {static_cast<std::uint16_t>(15 * (i % kTilesPerRow)),
            static_cast<std::uint16_t>(top + 22 * (i / kTilesPerRow)), 15, 22};
}
constexpr Rect slot_letter_tile(int i) {
    return letter_tile(i, 0);
}
constexpr Rect load_letter_tile(int i) {
    return letter_tile(i, 44);
}
// load_box_empty: the LOAD box's teal interior.
inline constexpr Rect kLoadBoxEmpty{34, 88, 34, 29};
// slot_box_blank (a space of the word) and slot_box_letter (a letter to find).
inline constexpr Rect kSlotBoxBlank{0, 117, 38, 33};
inline constexpr Rect kSlotBoxLetter{38, 117, 38, 33};
// mission_number_tile for n = 1 to 20, ten to a row.
inline constexpr int kMissionTiles = 20;
constexpr Rect mission_number_tile(int n) {
    return {static_cast<std::uint16_t>(18 * ((n - 1) % 10)),
            static_cast<std::uint16_t>(150 + 13 * ((n - 1) / 10)), 18, 13};
}
static_assert(same_size(slot_letter_tile(25), slot_letter(0)) &&
              same_size(load_letter_tile(25), kLoadLetter) && same_size(kLoadBoxEmpty, kLoadBox) &&
              same_size(kSlotBoxBlank, slot_box(0)) && same_size(kSlotBoxLetter, slot_box(0)) &&
              same_size(mission_number_tile(kMissionTiles), kMissionsBox));

// ZAZEZO, on the see-through colour. A pictures show the propeller blade down, B
// pictures show it up.
enum class Blade : std::uint8_t { down, up };
constexpr Rect flight_frame(Blade blade) {
    return {0, static_cast<std::uint16_t>(blade == Blade::down ? 12 : 41), 88, 29};
}
// The aircraft standing still, both blades showing and its window filled in.
inline constexpr Rect kPauseFrame{0, 70, 88, 29};
// A second copy of the pause frame below the first; nothing takes it.
inline constexpr Rect kPauseFrameCopy{0, 99, 88, 29};
// The three phases of a drop: the bar lowered, the parachute released, the
// parachute far below.
inline constexpr int kDropPhases = 3;
constexpr Rect drop_frame(int phase, Blade blade) {
    constexpr std::uint16_t kTop[kDropPhases] = {12, 57, 111};
    constexpr std::uint16_t kHeight[kDropPhases] = {41, 49, 57};
    return {static_cast<std::uint16_t>(blade == Blade::down ? 96 : 200), kTop[phase], 104,
            kHeight[phase]};
}
// Inside a drop picture the aircraft stands this many columns from its left edge,
// in the rows of a flight picture.
inline constexpr std::uint16_t kDropFramePlaneX = 16;

// SKY: two strips of the sky band's size that continue each other into one sky
// twice the screen's width.
constexpr Rect sky_strip(int i) {
    return {0, static_cast<std::uint16_t>(i == 0 ? 12 : 123), 320, kSkyBandRows};
}

}  // namespace cs
