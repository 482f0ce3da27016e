// Where things are on the play screen, shared by the main loop, the input and
// the screens that return to play.
#pragma once

#include <cstdint>

#include "platform/mouse.h"

namespace cs {

// A piece of the ALPHA sheet, as its byte offset into alpha_seg.
constexpr std::uint16_t sheet_at(int x, int y) {
    return static_cast<std::uint16_t>(y * 320 + x);
}

// During play the pointer stays below the sky band: rows 78 to 200, driver x 0 to 640.
inline constexpr std::uint16_t kPlayRangeYMin = 78;
inline constexpr std::uint16_t kPlayRangeYMax = 200;
inline constexpr std::uint16_t kFullRangeXMax = 640;
inline constexpr std::uint16_t kFullRangeYMax = 200;

inline void set_play_pointer_range() {
    set_pointer_range(kPlayRangeYMin, kPlayRangeYMax, 0, kFullRangeXMax);
}

// The LOAD box interior and its empty picture.
inline constexpr std::uint16_t kLoadBoxX = 265;
inline constexpr std::uint16_t kLoadBoxY = 103;
inline constexpr std::uint16_t kLoadBoxW = 34;
inline constexpr std::uint16_t kLoadBoxH = 29;
inline constexpr std::uint16_t kLoadBoxEmpty = sheet_at(34, 88);

// The alphabet strip: letter i at (23 + 8 i, 126).
inline constexpr std::uint16_t kAlphabetX = 23;
inline constexpr std::uint16_t kAlphabetY = 126;

}  // namespace cs
