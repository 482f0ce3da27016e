// SPDX-License-Identifier: MIT
// The round's word: taken from a working copy of the word list, each entry once
// until the copy is refilled.
#pragma once

#include <cstdint>

namespace cs {

extern std::uint8_t* words_seg;  // the working copy of the WordTable (first 6,144 bytes)

// Forgets the working copy's block, as before start-up gives it one.
void reset_word_choice();
void fill_words();
std::uint16_t pick_word_index();
void take_word(std::uint16_t index);

}  // namespace cs
