// SPDX-License-Identifier: MIT
// The round's word from a parent's or teacher's own list, in place of the game's
// table. The list is dealt in a shuffled order: every word once before any comes
// again, and never the same word in two rounds in a row while it has more than one.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cs {

struct OwnList {
    // 1 to 1,024 words of 2 to 6 capital letters, as read_word_list gives them.
    std::vector<std::string> words;
    // The sentence given with a word, said after it when the word is said first.
    std::map<std::string, std::string> sentences;
    // The list's name in the round records: the file's name, "link" or "panel".
    std::string name;
};

// Plays from this list from the next round on. The seed decides the order.
void use_own_words(OwnList list, std::uint64_t seed);
// Back to the game's own table.
void use_game_words();
// As at program start: no list, no deal, the shuffler unseeded.
void reset_own_words();
bool own_words_in_use();
// Fills game.word with the next word of the deal: its letters, then spaces.
void take_own_word();
// The round's word came from the game's own table.
void took_game_word();
// Where the round's word came from: its list's name, or "game" for the game's own.
std::string_view round_list_name();
// The sentence given with the round's word, or "".
std::string_view round_sentence();

}  // namespace cs
