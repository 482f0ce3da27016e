// SPDX-License-Identifier: MIT
// The round's word from a parent's or teacher's own list, in place of the game's
// table. The list is dealt in a shuffled order: every word once before any comes
// again, and never the same word in two rounds in a row while it has more than one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cs {

// Plays from these words from the next round on: 1 to 1,024 words of 2 to 6
// capital letters, as read_word_list gives them. The seed decides the order.
void use_own_words(std::vector<std::string> words, std::uint64_t seed);
// Back to the game's own table.
void use_game_words();
// As at program start: no list, no deal, the shuffler unseeded.
void reset_own_words();
bool own_words_in_use();
// Fills game.word with the next word of the deal: its letters, then spaces.
void take_own_word();

}  // namespace cs
