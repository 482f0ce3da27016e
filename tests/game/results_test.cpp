// SPDX-License-Identifier: MIT
// What the round records say: the words hardest first per player, the letters most
// often dropped wrongly, the last ten rounds newest first, and a damaged line
// skipped and counted, as `cloudspell --results` prints it and the page shows it.
#include "game/results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/round_record.h"

namespace cs {
namespace {

std::string row(std::string_view player, std::string_view word, std::string_view letters,
                int misses, std::string_view result, std::string_view seconds = "10.0",
                std::string_view time = "2026-12-18T09:05:00+01:00") {
    return csv_field(time) + "," + csv_field(player) + ",game," + std::string(word) + "," +
           std::string(letters) + "," + std::to_string(misses) + "," + std::string(result) + "," +
           std::string(seconds) + "\n";
}

TEST(Results, WordsHardestFirstWithTheirWrongLetters) {
    const std::string csv =
        std::string(kRecordHeader) + "\n" + row("Ann", "cat", "C+ A+ T+", 0, "won") +
        row("Ann", "ship", "S+ E- A- H+ I+ P+", 2, "won") +
        row("Ann", "ship", "E- S+ A- O- U- Y- B- D- F- G- J-", 10, "lost") +
        row("Ann", "fish", "F+ E- I+ S+ H+", 1, "won") +
        row("Ann", "fish", "F+ I+ S+ H+", 0, "won") + row("", "ox", "O+ X+", 0, "won");
    const Results results = read_results(csv);
    EXPECT_EQ(results.rounds, 6);
    EXPECT_EQ(results.damaged, 0);
    ASSERT_EQ(results.players.size(), 2u);
    EXPECT_EQ(results.players[0].player, "");
    const PlayerResults& ann = results.players[1];
    EXPECT_EQ(ann.player, "Ann");
    ASSERT_EQ(ann.words.size(), 3u);
    // ship: won 1 of 2; fish: 2 of 2 with misses; cat: 1 of 1 without.
    EXPECT_EQ(ann.words[0].word, "ship");
    EXPECT_EQ(ann.words[0].played, 2);
    EXPECT_EQ(ann.words[0].won, 1);
    EXPECT_DOUBLE_EQ(ann.words[0].average_misses(), 6.0);
    // E and A twice each (E first in the alphabet), then the first of the letters
    // dropped wrongly once.
    EXPECT_EQ(ann.words[0].wrong_letters, (std::vector<char>{'A', 'E', 'B'}));
    EXPECT_EQ(ann.words[1].word, "fish");
    EXPECT_DOUBLE_EQ(ann.words[1].average_misses(), 0.5);
    EXPECT_EQ(ann.words[1].wrong_letters, (std::vector<char>{'E'}));
    EXPECT_EQ(ann.words[2].word, "cat");
    EXPECT_TRUE(ann.words[2].wrong_letters.empty());
    ASSERT_EQ(ann.last.size(), 5u);
    EXPECT_EQ(ann.last[0].word, "fish");
    EXPECT_EQ(ann.last[0].misses, 0);
    EXPECT_EQ(ann.last[4].word, "cat");
}

TEST(Results, TheLastTenRoundsNewestFirst) {
    std::string csv;
    for (int i = 1; i <= 12; ++i) {
        csv += row("Bo", "ox", "O+ X+", 0, "won", std::to_string(i) + ".0");
    }
    const Results results = read_results(csv);
    ASSERT_EQ(results.players.size(), 1u);
    const std::vector<RoundResult>& last = results.players[0].last;
    ASSERT_EQ(last.size(), 10u);
    EXPECT_EQ(last.front().seconds, "12.0");
    EXPECT_EQ(last.back().seconds, "3.0");
    EXPECT_EQ(results.players[0].words[0].played, 12);
}

// Each line below is damaged on its own: skipped and counted, and the good lines
// around it still read.
TEST(Results, ADamagedLineIsSkippedAndCounted) {
    const struct {
        const char* what;
        std::string line;
    } kCases[] = {
        {"torn by a crash mid-write", "2026-12-18T09:05:00+01:00,Ann,game,sh"},
        {"a quote left open", "2026-12-18T09:05:00+01:00,\"Ann,game,ox,O+ X+,0,won,1.0"},
        {"a stray quote", "2026-12-18T09:05:00+01:00,An\"n,game,ox,O+ X+,0,won,1.0"},
        {"a field too many", "2026-12-18T09:05:00+01:00,Ann,game,ox,O+ X+,0,won,1.0,x"},
        {"no time", ",Ann,game,ox,O+ X+,0,won,1.0"},
        {"a word too long", "2026-12-18T09:05:00+01:00,Ann,game,elephant,E+,0,won,1.0"},
        {"letters unmarked", "2026-12-18T09:05:00+01:00,Ann,game,ox,O X,0,won,1.0"},
        {"misses not a count", "2026-12-18T09:05:00+01:00,Ann,game,ox,O+ X+,two,won,1.0"},
        {"neither won nor lost", "2026-12-18T09:05:00+01:00,Ann,game,ox,O+ X+,0,quit,1.0"},
        {"seconds not a number", "2026-12-18T09:05:00+01:00,Ann,game,ox,O+ X+,0,won,inf"},
        {"seconds JSON would refuse", "2026-12-18T09:05:00+01:00,Ann,game,ox,O+ X+,0,won,012.5"},
        {"bytes of something else", std::string("\x01\xFF\xFE garbage", 12)},
    };
    for (const auto& c : kCases) {
        const std::string csv = row("Ann", "ox", "O+ X+", 0, "won") + c.line + "\n" +
                                row("Ann", "ox", "X+ O+", 0, "won");
        const Results results = read_results(csv);
        EXPECT_EQ(results.damaged, 1) << c.what;
        EXPECT_EQ(results.rounds, 2) << c.what;
    }
}

// What csv_field writes reads back as it was given: quotes, commas and the
// apostrophe that keeps a spreadsheet from running a name; a byte order mark and
// Windows line ends from a spreadsheet's save are read too.
TEST(Results, NamesReadBackAsGiven) {
    for (const std::string name : {"Ann \"Jo\", 2B", "=1+2", "-Bo", "@home", "'quoted"}) {
        const Results results = read_results("\xEF\xBB\xBF" + std::string(kRecordHeader) + "\r\n" +
                                             row(name, "ox", "O+ X+", 0, "won"));
        ASSERT_EQ(results.players.size(), 1u) << name;
        EXPECT_EQ(results.players[0].player, name);
        EXPECT_EQ(results.damaged, 0) << name;
    }
}

TEST(Results, WhatTheTeacherReads) {
    const std::string csv = row("Ann", "ship", "S+ E- H+ I+ P+", 1, "won", "12.3") +
                            row("Ann", "ox", "A- B- C- D- E- F- G- H- I- J-", 10, "lost", "30.5") +
                            "2026-12-18T09:07:00+01:00,Ann,ga\n";
    EXPECT_EQ(results_text(read_results(csv)),
              "1 damaged line was skipped.\n"
              "\n"
              "Ann\n"
              "\n"
              "  Word    Played  Won  Misses  Wrong letters\n"
              "  ox           1    0    10.0  A B C\n"
              "  ship         1    1     1.0  E\n"
              "\n"
              "  Last rounds, newest first\n"
              "  2026-12-18T09:05:00+01:00  ox      lost 10 misses   30.5 s  game      "
              "A- B- C- D- E- F- G- H- I- J-\n"
              "  2026-12-18T09:05:00+01:00  ship    won   1 miss     12.3 s  game      "
              "S+ E- H+ I+ P+\n");
    EXPECT_EQ(results_text(read_results(std::string(kRecordHeader) + "\n")),
              "No rounds recorded yet.\n");
    EXPECT_EQ(
        results_json(read_results(csv)),
        "{\"rounds\":2,\"damaged\":1,\"players\":[{\"player\":\"Ann\",\"words\":["
        "{\"word\":\"ox\",\"played\":1,\"won\":0,\"average_misses\":10.0,"
        "\"wrong_letters\":[\"A\",\"B\",\"C\"]},"
        "{\"word\":\"ship\",\"played\":1,\"won\":1,\"average_misses\":1.0,"
        "\"wrong_letters\":[\"E\"]}],\"last\":["
        "{\"time\":\"2026-12-18T09:05:00+01:00\",\"list\":\"game\",\"word\":\"ox\","
        "\"letters\":\"A- B- C- D- E- F- G- H- I- J-\",\"misses\":10,\"result\":\"lost\","
        "\"seconds\":30.5},"
        "{\"time\":\"2026-12-18T09:05:00+01:00\",\"list\":\"game\",\"word\":\"ship\","
        "\"letters\":\"S+ E- H+ I+ P+\",\"misses\":1,\"result\":\"won\",\"seconds\":12.3}]}]}");
    // A name with a quote and a backslash cannot break the JSON.
    EXPECT_NE(
        results_json(read_results(row("A\"\\", "ox", "O+ X+", 0, "won"))).find("\"A\\\"\\\\\""),
        std::string::npos);
    // Nor can a control character: JSON writes it as \u and four hexadecimal digits.
    EXPECT_NE(results_json(read_results(row("A\tB\x1f", "ox", "O+ X+", 0, "won")))
                  .find("\"A\\u0009B\\u001f\""),
              std::string::npos);
}

}  // namespace
}  // namespace cs
