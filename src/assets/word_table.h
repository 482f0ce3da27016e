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

// Writes the 6,144 bytes of WordTable to `out`, from the form the program carries:
// each word gives how many of its first letters are the word before it's, then the
// rest of its letters. Alphabetical neighbours share most of theirs, so the table
// takes about 3.5 KB instead of 6 (and the page's download a third less for it).
void write_word_table(std::uint8_t* out);

// The game's letters: A to Z, in either case.
constexpr bool is_letter(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace cs
