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

constexpr std::string_view kGameListName = "game";

std::vector<std::string> deck;  // the list, in the current deal's order
std::size_t next_card = 0;      // deck.size(): the deal is used up
std::mt19937_64 shuffler;
std::map<std::string, std::string> sentences;
std::string list_name;
// The round's word's list and sentence, kept as dealt: a list handed over in the
// middle of a round is played from the next one on.
std::string round_list{kGameListName};
std::string round_sentence_said;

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

void use_own_words(OwnList list, std::uint64_t seed) {
    deck = std::move(list.words);
    sentences = std::move(list.sentences);
    list_name = std::move(list.name);
    next_card = deck.size();
    shuffler.seed(seed);
}

void use_game_words() {
    deck.clear();
    next_card = 0;
    sentences.clear();
    list_name.clear();
}

void reset_own_words() {
    use_game_words();
    shuffler = std::mt19937_64{};
    took_game_word();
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
    round_list = list_name;
    const auto sentence = sentences.find(word);
    round_sentence_said = sentence == sentences.end() ? std::string{} : sentence->second;
}

void took_game_word() {
    round_list = kGameListName;
    round_sentence_said.clear();
}

std::string_view round_list_name() {
    return round_list;
}

std::string_view round_sentence() {
    return round_sentence_said;
}

}  // namespace cs
