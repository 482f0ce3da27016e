// SPDX-License-Identifier: MIT
// The desktop program's command line and the words file it names (or the one a
// parent keeps in the configuration folder).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cs {

struct CommandLine {
    enum class Action { play, help, version, results, refuse };
    Action action = Action::play;
    std::string words_path;   // --words FILE; empty when not given
    bool game_words = false;  // --game-words: the game's own words, whatever list is saved
    std::string refusal;      // why the command line was refused
    bool speech = true;       // false with --no-speech
    std::string voice;        // --voice LANG: the language words are said in; empty for English
    bool say_first = false;   // --say-first: each round's word is said as it shows
    std::string player;       // --player NAME: the name the round records carry
    bool record = true;       // false with --no-record: no round is recorded
};

CommandLine read_command_line(int argc, const char* const* argv);

extern const char help_text[];
extern const char version_text[];

// $XDG_CONFIG_HOME/cloudspell/words.txt, or ~/.config/cloudspell/words.txt when
// XDG_CONFIG_HOME is unset, empty or not an absolute path; empty when neither
// place can be named.
std::string config_words_path();

struct WordsFile {
    bool found = false;  // false only for a missing file that need not exist
    std::vector<std::string> words;
    std::map<std::string, std::string> sentences;  // by word, for the words given one
    std::vector<std::string> problems;             // each to be shown after the file's name
};

// Reads and checks the list at the path. A missing file is a problem only when
// it must exist (it was named on the command line). Reads at most 1 MB and a byte.
WordsFile load_words_file(const std::string& path, bool must_exist);

// What the message box says about a list with problems: each problem after the
// list's path, then what to do. Whoever sees the box started the game from the
// desktop's menu and has no command line: a kept list is left aside with the
// menu entry's own action, a list named by --words by starting without it.
std::string list_problems_box(const std::string& path, const std::vector<std::string>& problems,
                              bool named);

// The language --voice LANG asks for, among the speech languages there are (as
// eSpeak NG names them: "en", "en-gb", "nl"), in either case and with a region
// written with '-' or '_' (en-GB, nl_NL): the one named exactly so, else its
// language alone (nl for nl-BE), in eSpeak NG's spelling; empty when there is
// neither. With no languages at all (no speech data) any LANG is taken, in lower
// case: the game is silent anyway.
std::string voice_language(std::string_view asked, const std::vector<std::string>& languages);

}  // namespace cs
