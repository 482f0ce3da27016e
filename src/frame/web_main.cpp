// SPDX-License-Identifier: MIT
// The browser build's entry: the program runs on the page's machine (and never
// returns here). The page hands over a parent's or teacher's word list through
// cs_words_text and cs_use_words whenever one is chosen, in the middle of a game
// too; it is played from the next round on. Its Speech button turns speech off and
// on through cs_use_speech; its words panel sets say-first and the player's name.
#include <emscripten.h>

#include <string>
#include <utility>

#include "frame/entry.h"
#include "game/own_words.h"
#include "game/results.h"
#include "game/round_record.h"
#include "game/speech.h"
#include "game/word_list.h"
#include "platform/web/web_machine.h"

namespace {
std::string list_text;  // the page writes a list's UTF-8 bytes here
std::string answer;     // what a call hands back to the page, kept until the next call
}  // namespace

// Room for a list of `size` bytes (its terminating zero included), for the page to
// write into before cs_use_words. (A plain call: the game may be asleep meanwhile.)
extern "C" EMSCRIPTEN_KEEPALIVE char* cs_words_text(int size) {
    list_text.assign(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    return list_text.data();
}

// Plays from the list written by the page from the next round on when it has no
// problems, and returns "" then; otherwise returns its problems, one a line, and
// the game keeps its list. A link's list (from_link not 0) names a problem by the
// word's place in the link, a typed one by its line.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cs_use_words(int from_link) {
    cs::WordListReading reading = cs::read_word_list(
        list_text.c_str(), from_link != 0 ? cs::ListForm::link : cs::ListForm::lines);
    answer.clear();
    for (const std::string& problem : reading.problems) {
        answer += problem;
        answer += '\n';
    }
    if (answer.empty()) {
        cs::play_own_words({std::move(reading.words), std::move(reading.sentences),
                            from_link != 0 ? "link" : "panel"});
    }
    return answer.c_str();
}

// Speech on or off, from the page's Speech button: now, and for the next game.
extern "C" EMSCRIPTEN_KEEPALIVE void cs_use_speech(int on) {
    cs::use_speech(on != 0);
}

// Each round's word said as the round starts, or not: from the page's "Say each
// word first" choice or a link's ?say=first. Now, and for the next game.
extern "C" EMSCRIPTEN_KEEPALIVE void cs_use_say_first(int on) {
    cs::use_say_first(on != 0);
}

// The name the round records carry from the next record on; returns "" when the
// name is taken, otherwise why not (and the records keep the name they had).
extern "C" EMSCRIPTEN_KEEPALIVE const char* cs_use_player(const char* name) {
    answer = cs::player_name_problem(name);
    if (answer.empty()) {
        cs::use_player(name);
    }
    return answer.c_str();
}

// What the records the page kept say (their CSV text, header or not), as JSON for
// its Results panel: per player the words hardest first and the last ten rounds.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cs_results_json(const char* csv) {
    answer = cs::results_json(cs::read_results(csv));
    return answer.c_str();
}

// The records' header row, for the page's CSV download.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cs_record_header() {
    return cs::kRecordHeader.data();
}

// Back to the game's own words from the next round on.
extern "C" EMSCRIPTEN_KEEPALIVE void cs_use_game_words() {
    cs::use_game_words();
}

int main() {
    static cs::WebMachine pc;
    cs::start_program(pc);
}
