// SPDX-License-Identifier: MIT
// A parent's or teacher's own list of words, read from plain text: one word a
// line, blank lines and lines starting with '#' ignored, either case, spaces
// around a word ignored. A word is 2 to 6 letters A to Z; a repeated word counts
// once. A word may be followed by a sentence that uses it, after a tab or " - "
// ("there - Put it over there."), so that words that sound alike can be told apart
// when they are said. Every problem is reported with its place, ready to show to the person who
// wrote the list: a file's or a typed list's line, or a link's word.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cs {

inline constexpr std::size_t kListMaxBytes = 1024 * 1024;
inline constexpr std::size_t kListMaxWords = 1024;
inline constexpr std::size_t kSentenceMaxCharacters = 150;

struct WordListReading {
    std::vector<std::string> words;     // upper case, each once, in the order first given
    std::vector<std::string> problems;  // the list can be played only when this is empty
    // The sentence given with a word, by the word (its first line's); words given
    // alone have none.
    std::map<std::string, std::string> sentences;
};

// How a list is written, and so how a problem names its place. A file and a
// typed list have a word a line, named by the line's number as an editor shows
// it. A link's words are separated by commas (or line ends) and have no lines: a
// word is named by its place among the link's words, empty places left out.
enum class ListForm { lines, link };

// Reads the list's bytes; does no I/O.
WordListReading read_word_list(std::string_view text, ListForm form = ListForm::lines);

}  // namespace cs
