// SPDX-License-Identifier: MIT
// The stored word list in the game's letter code. The words come from words.txt
// beside this file; the build writes them into word_list.inc.
#include "assets/word_table.h"

#include <iterator>

namespace cs {

namespace {

constexpr char kWords[][kWordLength + 1] = {
#include "word_list.inc"
};
static_assert(std::size(kWords) == kWordCount, "the word list must have kWordCount words");

// Each entry holds its letters lowered by the offset, then zeros. A character
// other than A to Z stops the build (a throw is not a constant expression).
constexpr std::array<std::uint8_t, kWordCount * kWordLength> encode_words() {
    std::array<std::uint8_t, kWordCount * kWordLength> table{};
    for (int e = 0; e < kWordCount; ++e) {
        for (int c = 0; c < kWordLength && kWords[e][c] != 0; ++c) {
            const char letter = kWords[e][c];
            if (letter < 'A' || letter > 'Z') {
                throw "a word may only hold the letters A to Z";
            }
            table[e * kWordLength + c] = static_cast<std::uint8_t>(letter - kLetterCodeOffset);
        }
    }
    return table;
}

}  // namespace

constexpr std::array<std::uint8_t, kWordCount* kWordLength> WordTable = encode_words();

}  // namespace cs
