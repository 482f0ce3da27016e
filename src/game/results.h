// SPDX-License-Identifier: MIT
// What the round records say, for the teacher or parent: per player, the words
// hardest first (played, won, the average misses, the letters most often dropped
// wrongly) and the last ten rounds. Read from the records' CSV text, as the
// desktop's file and the page's download hold it; a damaged line (a record torn by
// a power cut, a line edited by hand) is skipped and counted, never fatal. No I/O,
// so the page can call it too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cs {

struct WordResult {
    std::string word;
    int played = 0;
    int won = 0;
    int misses = 0;                   // over every round of the word
    std::vector<char> wrong_letters;  // most often dropped wrongly first, at most three
    double average_misses() const { return played == 0 ? 0.0 : double(misses) / played; }
};

struct RoundResult {
    std::string time, list, word, letters, result, seconds;
    int misses = 0;
};

struct PlayerResults {
    std::string player;             // "" for rounds played without a name
    std::vector<WordResult> words;  // hardest first
    std::vector<RoundResult> last;  // the last ten rounds, newest first
};

struct Results {
    int rounds = 0;                      // records read
    int damaged = 0;                     // lines skipped
    std::vector<PlayerResults> players;  // by name
};

Results read_results(std::string_view csv);
// What `cloudspell --results` prints: a table per player, or that there are no
// rounds yet.
std::string results_text(const Results& results);
// The same for the page's Results panel, as JSON.
std::string results_json(const Results& results);

}  // namespace cs
