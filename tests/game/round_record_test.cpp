// SPDX-License-Identifier: MIT
// The record each finished round leaves: the machine's local time, the player, the
// list, the word, each letter dropped in order marked + (hit) or - (miss), the
// misses, won or lost, and the seconds from the word showing to the round's end.
// Every expectation is written from the rounds the test plays.
#include "game/round_record.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/state.h"
#include "game/word_list.h"
#include "support/game_run.h"
#include "support/named_case.h"

namespace cs::test {
namespace {

using test::PrintTo;

class Player {
  public:
    explicit Player(std::string name) { use_player(std::move(name)); }
    ~Player() { use_player({}); }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
};

// Seconds between two ticks of the 18.2065 Hz timer, as a record writes them.
std::string seconds_between(std::uint64_t from, std::uint64_t to) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(to - from) / 18.2065);
    return text;
}

struct RecordCase {
    const char* name;
    std::string player;
    std::string list;  // a list of one's own, one word a line; empty: the game's words
    std::vector<std::string> words;
    // Letters dropped 40 ticks apart from tick 100, after the key that leaves the
    // title; '|' leaves the end screen once it stands and the next round starts.
    std::string letters;
    // Each record without its time and seconds: player, list, word, letters,
    // misses, result.
    std::vector<std::string> rows;
};

class RoundRecords : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RoundRecords, EachFinishedRoundLeavesItsRecord) {
    const RecordCase& c = GetParam();
    const Player player(c.player);
    GameRun r;
    r.words = c.words;
    if (!c.list.empty()) {
        r.own_words = {read_word_list(c.list).words, {}, "week12.txt"};
    }
    r.pc.date_time = "2026-12-18T09:05:00+01:00";
    r.key(1, letter_key('k'));
    std::uint64_t tick = 100;
    for (const char letter : c.letters) {
        if (letter == '|') {
            tick += 300;
            r.key(tick, letter_key('k'));
            tick += 100;
        } else {
            r.type(tick, std::string(1, letter) + "\n");
            tick += 40;
        }
    }
    // A round's word shows with the play screen, and the pointer is shown on it.
    std::vector<std::uint64_t> word_shown;
    r.call_probe = [&word_shown, round = 0](GameRun& run, SimCall call) mutable {
        if (call == SimCall::pointer_shown && game.rounds_since_fill != round) {
            round = game.rounds_since_fill;
            word_shown.push_back(run.pc.now());
        }
    };
    r.pc.stop_at(tick + 200);
    r.run();

    ASSERT_EQ(r.pc.records().size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        const SpeechEvent& kept = r.pc.records()[i];
        ASSERT_LT(i, word_shown.size());
        EXPECT_EQ(kept.text, "2026-12-18T09:05:00+01:00," + c.rows[i] + "," +
                                 seconds_between(word_shown[i], kept.tick))
            << "round " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Records, RoundRecords,
    ::testing::Values(
        RecordCase{"Won", "Ann", "", {"CAT"}, "oact", {"Ann,game,cat,O- A+ C+ T+,1,won"}},
        RecordCase{"Lost",
                   "",
                   "",
                   {"CAT"},
                   "bdaefghijkl",
                   {",game,cat,B- D- A+ E- F- G- H- I- J- K- L-,10,lost"}},
        RecordCase{"TwoRoundsFromAList",
                   "Bo",
                   "ox",
                   {},
                   "xo|abxo",
                   {"Bo,week12.txt,ox,X+ O+,0,won", "Bo,week12.txt,ox,A- B- X+ O+,2,won"}},
        RecordCase{"ANameWithACommaAndQuotes",
                   "Ann \"Jo\", 2B",
                   "",
                   {"OX"},
                   "ox",
                   {"\"Ann \"\"Jo\"\", 2B\",game,ox,O+ X+,0,won"}},
        RecordCase{
            "ANameASpreadsheetWouldRun", "=1+2", "", {"OX"}, "ox", {"'=1+2,game,ox,O+ X+,0,won"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Quitting in the middle of a round leaves no record of it; the rounds finished
// before it keep theirs.
TEST(RoundRecords, AQuitMidRoundRecordsNothing) {
    GameRun r;
    r.words = {"OX", "CAT"};
    r.type(1, "xo\nx\n");
    r.key(300, letter_key('k'));  // leaves the win screen
    r.type(400, "c\nb\n");
    r.key(500, kKeyEsc);
    r.key(520, letter_key('y'));
    const RunResult result = r.run();
    EXPECT_TRUE(result.exited);
    ASSERT_EQ(r.pc.records().size(), 1u);
    EXPECT_NE(r.pc.records()[0].text.find(",ox,O+ X+,0,won,"), std::string::npos)
        << r.pc.records()[0].text;
}

TEST(RoundRecords, APlayersNameIsShortVisibleText) {
    EXPECT_EQ(player_name_problem(""), "");
    EXPECT_EQ(player_name_problem("Zoë Ann-Marie O'Neil"), "");
    EXPECT_EQ(player_name_problem(std::string(40, 'a')), "");
    std::string accented;
    for (int i = 0; i < 20; ++i) {
        accented += "\xC3\xA9";  // é, two bytes
    }
    EXPECT_EQ(player_name_problem(std::string(20, 'a') + accented), "");
    EXPECT_EQ(player_name_problem(std::string(21, 'a') + accented),
              "a player's name is at most 40 characters");
    EXPECT_EQ(player_name_problem(std::string(41, 'a')),
              "a player's name is at most 40 characters");
    EXPECT_EQ(player_name_problem("Ann\nBo"), "a player's name has no control characters");
    EXPECT_EQ(player_name_problem("Ann\tBo"), "a player's name has no control characters");
}

}  // namespace
}  // namespace cs::test
