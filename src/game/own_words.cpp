// SPDX-License-Identifier: MIT
#include "game/own_words.h"

#include <algorithm>
#include <random>
#include <string_view>
#include <utility>

#include "assets/word_table.h"
#include "game/state.h"

namespace cs {

namespace {

std::vector<std::string> deck;  // the list, in the current deal's order
std::size_t next_card = 0;      // deck.size(): the deal is used up
std::mt19937_64 shuffler;

// The word the last round asked, without its trailing spaces.
std::string_view last_word() {
    std::string_view word(game.word, kWordLength);
    return word.substr(0, word.find_first_of(std::string_view(" \0", 2)));
}

// A new order for the whole list. Its first word is never the one just asked:
// that one changes place with a word further on.
void deal() {
    std::shuffle(deck.begin(), deck.end(), shuffler);
    if (deck.size() > 1 && deck.front() == last_word()) {
        std::uniform_int_distribution<std::size_t> later(1, deck.size() - 1);
        std::swap(deck.front(), deck[later(shuffler)]);
    }
    next_card = 0;
}

}  // namespace

void use_own_words(std::vector<std::string> words, std::uint64_t seed) {
    deck = std::move(words);
    next_card = deck.size();
    shuffler.seed(seed);
}

void use_game_words() {
    deck.clear();
    next_card = 0;
}

void reset_own_words() {
    use_game_words();
    shuffler = std::mt19937_64{};
}

bool own_words_in_use() {
    return !deck.empty();
}

void take_own_word() {
    if (next_card == deck.size()) {
        deal();
    }
    const std::string& word = deck[next_card++];
    for (int c = 0; c < kWordLength; ++c) {
        game.word[c] = c < static_cast<int>(word.size()) ? word[c] : ' ';
    }
}

}  // namespace cs
