// SPDX-License-Identifier: MIT
// Rounds from a parent's or teacher's own list: every word once, in a shuffled
// order, before any comes again, never the same word twice in a row, and the
// word fills the round as one of the game's own does.
#include "game/own_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assets/art.h"
#include "frame/startup.h"
#include "game/state.h"
#include "game/word_list.h"
#include "gfx/text.h"
#include "support/game_run.h"

namespace cs::test {
namespace {

using Words = std::vector<std::string>;

// n different capital words: AAAA, AAAB, ...
Words numbered_words(int n) {
    Words words;
    for (int i = 0; i < n; ++i) {
        std::string word = "AAAA";
        for (int at = 3, rest = i; at >= 0; --at, rest /= 26) {
            word[at] = static_cast<char>('A' + rest % 26);
        }
        words.push_back(word);
    }
    return words;
}

// The list is in use for the test only: everything is as at program start after it.
class OwnWords : public ::testing::Test {
  protected:
    void SetUp() override { reset_game_state(); }
    void TearDown() override { reset_program_state(); }
    // The words of the next n rounds, as the rounds take them, without the padding.
    static Words take(int n) {
        Words taken;
        for (int i = 0; i < n; ++i) {
            take_own_word();
            const std::string word(game.word, 6);
            taken.push_back(word.substr(0, word.find(' ')));
        }
        return taken;
    }
};

TEST_F(OwnWords, EveryWordOncePerDealAndNeverTwiceInARow) {
    for (const int size : {1024, 3, 2}) {
        const Words list = numbered_words(size);
        for (const std::uint64_t seed : {1u, 2u, 77u, 12345u}) {
            use_own_words({list, {}, "list"}, seed);
            const int deals = size == 1024 ? 4 : 200;
            const Words taken = take(size * deals);
            for (int d = 0; d < deals; ++d) {
                Words deal(taken.begin() + d * size, taken.begin() + (d + 1) * size);
                std::sort(deal.begin(), deal.end());
                ASSERT_EQ(deal, list) << size << " words, seed " << seed << ", deal " << d;
            }
            for (std::size_t i = 1; i < taken.size(); ++i) {
                ASSERT_NE(taken[i], taken[i - 1])
                    << size << " words, seed " << seed << ", round " << i + 1;
            }
        }
    }
}

TEST_F(OwnWords, TheOrderCannotBeGuessed) {
    const Words list = numbered_words(1024);
    std::set<Words> first_deals;
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        use_own_words({list, {}, "list"}, seed);
        const Words first = take(1024);
        const Words second = take(1024);
        EXPECT_NE(first, list) << "seed " << seed << ": the first deal is the list's order";
        EXPECT_NE(second, first) << "seed " << seed << ": the second deal repeats the first";
        first_deals.insert(first);
    }
    EXPECT_EQ(first_deals.size(), 5u) << "different seeds dealt the same order";
    // Each place of a deal is taken by many different words over many deals.
    use_own_words({numbered_words(3), {}, "list"}, 9);
    std::map<std::string, int> first_of_deal;
    for (int d = 0; d < 300; ++d) {
        ++first_of_deal[take(3).front()];
    }
    for (const auto& [word, count] : first_of_deal) {
        EXPECT_GT(count, 50) << word << " opens a deal too seldom";
    }
    EXPECT_EQ(first_of_deal.size(), 3u);
}

TEST_F(OwnWords, ALetterSlotForEachLetterThenSpaces) {
    const struct {
        const char* list;
        const char* word;
    } kCases[] = {{"ox", "OX    "}, {"Kitten", "KITTEN"}, {" sun ", "SUN   "}};
    for (const auto& c : kCases) {
        use_own_words({read_word_list(c.list).words, {}, "list"}, 1);
        take_own_word();
        EXPECT_STREQ(game.word, c.word);
    }
    use_game_words();
    EXPECT_FALSE(own_words_in_use());
}

std::uint64_t ticks_of(const Melody& melody) {
    std::uint64_t ticks = 0;
    for (const Heard& note : melody) {
        ticks += note.ticks;
    }
    return ticks;
}

// A player who reads each new round's word and types its letters, each dropped
// with Enter, then, once the win panel's tune is over, a key to leave it. Plays the
// rounds, then returns the word each asked.
Words play_rounds_to_a_win(GameRun& r, std::size_t rounds) {
    Words asked;
    int shown_round = 0;  // rounds_since_fill of the round last read
    int left_round = 0;   // rounds_since_fill of the round whose panel was last left
    r.words.clear();
    r.type(1, "x");  // past the title
    r.probe = [&](GameRun& g) {
        // The win tune has begun (the pointer is hidden on the end screens).
        if (game.word_complete == 1 && left_round != game.rounds_since_fill &&
            g.pc.mouse().hide_count() != 0 && g.pc.speaker_on()) {
            left_round = game.rounds_since_fill;
            const bool final = g.pc.tone_divisor() == kFinalWinTune[0].divisor;
            g.type(g.pc.now() + ticks_of(final ? kFinalWinTune : kMissionWonTune) + 2, "k");
        }
        if (game.rounds_since_fill == shown_round || g.pc.mouse().hide_count() != 0) {
            return;
        }
        shown_round = game.rounds_since_fill;
        if (asked.size() == rounds) {
            g.pc.stop_at(g.pc.now() + 1);
            return;
        }
        const std::string word(game.word, 6);
        asked.push_back(word.substr(0, word.find(' ')));
        std::string keys;
        for (const char c : asked.back()) {
            if (keys.find(c) == std::string::npos) {
                keys += std::string(1, c) + "\n";
            }
        }
        g.type(g.pc.now() + 1, keys);
    };
    r.pc.stop_at(400 * (rounds + 1));
    r.run();
    return asked;
}

void expect_never_twice_in_a_row(const Words& asked) {
    for (std::size_t i = 1; i < asked.size(); ++i) {
        EXPECT_NE(asked[i], asked[i - 1]) << "rounds " << i << " and " << i + 1;
    }
}

TEST_F(OwnWords, ThreeWordsIn30RoundsAskEachTenTimesNeverTwiceInARow) {
    GameRun r;
    r.own_words.words = read_word_list("# this week\nGo\n  sun\nPLANET \n").words;
    r.own_words_seed = 2026;
    const Words asked = play_rounds_to_a_win(r, 30);
    ASSERT_EQ(asked.size(), 30u);
    std::map<std::string, int> times;
    for (const std::string& word : asked) {
        ++times[word];
    }
    EXPECT_EQ(times, (std::map<std::string, int>{{"GO", 10}, {"PLANET", 10}, {"SUN", 10}}));
    expect_never_twice_in_a_row(asked);
    // All thirty won: twenty missions, then ten more from a new set of twenty.
    EXPECT_EQ(game.missions_left, 10);
}

// Played round by round: every word once in the first 1,024 rounds, and the
// rounds after them (past the game's refill of its own table) go on from a new
// deal that does not start with the last word asked.
TEST_F(OwnWords, A1024WordListAsksEveryWordOnceIn1024Rounds) {
    GameRun r;
    const Words list = numbered_words(1024);
    r.own_words.words = list;
    r.own_words_seed = 99;
    const Words asked = play_rounds_to_a_win(r, 1030);
    ASSERT_EQ(asked.size(), 1030u);
    Words deal(asked.begin(), asked.begin() + 1024);
    std::sort(deal.begin(), deal.end());
    EXPECT_EQ(deal, list);
    expect_never_twice_in_a_row(asked);
    EXPECT_EQ(std::set<std::string>(asked.begin() + 1024, asked.end()).size(), 6u);
    EXPECT_EQ(game.missions_left, 20 - 1030 % 20);
}

// Every run starts as the program does: the list one run played is gone from the
// next, which asks the game's own words.
TEST_F(OwnWords, ARunAfterOneWithOwnWordsAsksTheGameWords) {
    const struct {
        Words own_words;
        const char* first_word;
    } kRuns[] = {{{"OX"}, "OX    "}, {{}, "CAT   "}, {{"SUN"}, "SUN   "}, {{}, "CAT   "}};
    for (const auto& run : kRuns) {
        GameRun r;
        r.own_words.words = run.own_words;
        r.type(1, "x");  // past the title
        r.pc.stop_at(100);
        r.run();
        ASSERT_EQ(game.rounds_since_fill, 1);
        EXPECT_STREQ(game.word, run.first_word);
    }
}

// A two-letter word: two letter slots and four blank ones, and on the LOSE panel
// the two letters where a longer word's first two stand.
TEST_F(OwnWords, ATwoLetterWordOnThePlayScreenAndTheLosePanel) {
    GameRun r;
    r.own_words.words = {"OX"};
    r.words.clear();
    r.type(1, "xa\nb\nc\nd\ne\n");
    r.type(200, "f\ng\nh\ni\nj\n");
    Picture play_screen, panel;
    r.snapshot_when([](GameRun&) { return game.rounds_since_fill == 1 && game.plane_x > 112; },
                    &play_screen);
    r.snapshot_when(
        [](GameRun& g) { return g.pc.speaker_on() && g.pc.tone_divisor() == kLossTune[0].divisor; },
        &panel);
    r.pc.stop_at(900);
    r.run();
    ASSERT_FALSE(play_screen.empty());
    ASSERT_FALSE(panel.empty());
    const Picture letter_box = rect_of(alpha_seg, 38, 117, 38, 33);
    const Picture blank_box = rect_of(alpha_seg, 0, 117, 38, 33);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(rect_of(play_screen.data(), 9 + 39 * k, 86, 38, 33),
                  k < 2 ? letter_box : blank_box)
            << "slot " << k;
    }
    // The lost word in colour 47 at (104, 103), eight pixels a character.
    for (int i = 0; i < 2; ++i) {
        const std::uint8_t* glyph = font_table + 8 * static_cast<std::uint8_t>("OX"[i]);
        int inked = 0;
        for (int row = 0; row < 8; ++row) {
            for (int bit = 0; bit < 8; ++bit) {
                const bool ink = (glyph[row] & (0x80 >> bit)) != 0;
                inked += ink;
                if (ink) {
                    EXPECT_EQ(panel[(103 + row) * 320 + 104 + 8 * i + bit], 47) << "letter " << i;
                }
            }
        }
        EXPECT_GT(inked, 8) << "letter " << i;
    }
    // The four spaces after it leave the panel as the LOSE picture draws it.
    Picture lose_over_play = play_screen;
    std::uint8_t* const kept = buffer_seg;
    buffer_seg = lose_over_play.data();
    decode_picture(buffer_seg, LOSE);
    buffer_seg = kept;
    for (int row = 103; row < 111; ++row) {
        for (int x = 104 + 17; x < 104 + 48; ++x) {
            EXPECT_EQ(panel[row * 320 + x], lose_over_play[row * 320 + x]) << x << ", " << row;
        }
    }
}

}  // namespace
}  // namespace cs::test
