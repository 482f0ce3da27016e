// SPDX-License-Identifier: MIT
// What the desktop program makes of what a parent gives it: the options of the
// records and of saying the word first, the language of --voice, a region and
// all, and the message box that names a list's problems for someone who started
// the game from the desktop's menu.
#include "frame/command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace cs {
namespace {

struct LineCase {
    const char* name;
    std::vector<const char*> args;  // after the program's name
    CommandLine::Action action;
    bool say_first;
    std::string player;
    bool record;
    std::string refusal;
};

TEST(CommandLine, RecordAndSayFirstOptions) {
    using enum CommandLine::Action;
    const std::string forty(40, 'a');
    // Forty characters, one of them two bytes long in UTF-8.
    const std::string forty_accented = std::string(39, 'e') + "\xC3\xA9";
    const std::string forty_one = forty + "b";
    const LineCase kCases[] = {
        {"nothing given: no name, records kept, word not said first",
         {},
         play,
         false,
         "",
         true,
         ""},
        {"--say-first", {"--say-first"}, play, true, "", true, ""},
        {"--player NAME", {"--player", "Ann Lee"}, play, false, "Ann Lee", true, ""},
        {"--player=NAME", {"--player=Ann"}, play, false, "Ann", true, ""},
        {"a name of 40 characters", {"--player", forty.c_str()}, play, false, forty, true, ""},
        {"40 characters counted, not bytes",
         {"--player", forty_accented.c_str()},
         play,
         false,
         forty_accented,
         true,
         ""},
        {"--no-record", {"--no-record"}, play, false, "", false, ""},
        {"all together",
         {"--no-record", "--say-first", "--player=Bo"},
         play,
         true,
         "Bo",
         false,
         ""},
        {"--results", {"--results"}, results, false, "", true, ""},
        {"--results after a name",
         {"--player", "Ann", "--results"},
         results,
         false,
         "Ann",
         true,
         ""},
        {"--player without a name", {"--player"}, refuse, false, "", true, "--player needs a NAME"},
        {"--player= without a name",
         {"--player="},
         refuse,
         false,
         "",
         true,
         "--player needs a NAME"},
        {"a name of 41 characters",
         {"--player", forty_one.c_str()},
         refuse,
         false,
         "",
         true,
         "a player's name is at most 40 characters"},
        {"a name with a tab",
         {"--player=Ann\tLee"},
         refuse,
         false,
         "",
         true,
         "a player's name has no control characters"},
        {"a name with a line end",
         {"--player", "Ann\n"},
         refuse,
         false,
         "",
         true,
         "a player's name has no control characters"},
        {"--help wins over --results", {"--results", "--help"}, help, false, "", true, ""},
    };
    for (const LineCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<const char*> argv = {"cloudspell"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const CommandLine line = read_command_line(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.refusal, c.refusal);
        if (c.action != refuse) {
            EXPECT_EQ(line.say_first, c.say_first);
            EXPECT_EQ(line.player, c.player);
            EXPECT_EQ(line.record, c.record);
        }
    }
}

// Languages as eSpeak NG names them: some with a region, most without.
const std::vector<std::string> kLanguages = {
    "chr-US-Qaaa-x-west", "en", "en-029", "en-gb", "en-us", "id", "ms", "nl", "pt", "pt-br", "sw"};

struct VoiceCase {
    const char* name;
    const char* asked;
    std::vector<std::string> languages;
    std::string spoken;  // empty: refused
};

TEST(CommandLine, VoiceTakesARegionAndFallsBackToTheLanguage) {
    const VoiceCase kCases[] = {
        {"a language", "nl", kLanguages, "nl"},
        {"a language in capitals", "SW", kLanguages, "sw"},
        {"a region there is a voice for", "en-GB", kLanguages, "en-gb"},
        {"a region written with an underscore", "pt_BR", kLanguages, "pt-br"},
        {"a region there is no voice for, said in its language", "nl-BE", kLanguages, "nl"},
        {"the underscore form, said in its language", "nl_NL", kLanguages, "nl"},
        {"a region of English there is no voice for", "en-AU", kLanguages, "en"},
        {"an unknown language", "xx", kLanguages, ""},
        {"an unknown language with a known region", "xx-GB", kLanguages, ""},
        {"a region alone is no language", "gb", kLanguages, ""},
        {"a name eSpeak NG spells with capitals", "chr-us-qaaa-x-west", kLanguages,
         "chr-US-Qaaa-x-west"},
        {"without speech data any language goes", "xx", {}, "xx"},
    };
    for (const VoiceCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(voice_language(c.asked, c.languages), c.spoken);
    }
}

// The name of the desktop entry's action that plays the game's own words, as the
// menu shows it.
std::string menu_action_for_game_words() {
    std::ifstream entry(CLOUDSPELL_SOURCE_DIR "/data/cloudspell.desktop");
    std::string line;
    bool in_action = false;
    while (std::getline(entry, line)) {
        if (line.starts_with("[")) {
            in_action = line == "[Desktop Action game-words]";
        } else if (in_action && line.starts_with("Name=")) {
            return line.substr(5);
        }
    }
    ADD_FAILURE() << "the desktop entry has no game-words action with a name";
    return "no such action";
}

// The box lists every problem after the list's path, then says what to do in a
// way open to someone with no command line: for the kept list, the menu entry's
// action by the name the menu shows; for a list named by --words, to start
// without it.
TEST(CommandLine, AListsProblemsBoxNamesWhatTheMenuOffers) {
    const std::vector<std::string> problems = {"line 2: 'x' has 1 letter; a word has 2 to 6",
                                               "line 5: 'r2d2' has a character outside A to Z"};
    const std::string listed =
        "/home/ann/.config/cloudspell/words.txt: line 2: 'x' has 1 letter; a word has 2 to 6\n"
        "/home/ann/.config/cloudspell/words.txt: line 5: 'r2d2' has a character outside A to "
        "Z\n\n";
    const std::string kept =
        list_problems_box("/home/ann/.config/cloudspell/words.txt", problems, false);
    EXPECT_TRUE(kept.starts_with(listed)) << kept;
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "..." + std::string at -O2.
    std::string quoted = "\"";
    quoted += menu_action_for_game_words();
    quoted += '"';
    EXPECT_NE(kept.find(quoted), std::string::npos) << kept;
    EXPECT_EQ(kept.find("--"), std::string::npos) << "an option named to a menu's user: " << kept;

    const std::string named =
        list_problems_box("/home/ann/.config/cloudspell/words.txt", problems, true);
    EXPECT_TRUE(named.starts_with(listed)) << named;
    EXPECT_NE(named.find("without --words"), std::string::npos) << named;
}

}  // namespace
}  // namespace cs
