// SPDX-License-Identifier: MIT
// The compiled-in word list: 1,024 entries of six bytes in the game's letter code.
#pragma once

#include <array>
#include <cstdint>

namespace cs {

inline constexpr int kWordCount = 1024;
inline constexpr int kWordLength = 6;
// A stored letter is its character code lowered by this offset; 0 means no letter.
inline constexpr std::uint8_t kLetterCodeOffset = 0x40;

extern const std::array<std::uint8_t, kWordCount * kWordLength> WordTable;

// The game's letters: A to Z, in either case.
constexpr bool is_letter(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace cs
