// SPDX-License-Identifier: MIT
// The word list and the choice of each round's word: the stored table, the
// working copy with its marks, the clock-based start index and the scan.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "assets/word_table.h"
#include "game/state.h"
#include "game/word_choice.h"
#include "platform/sim/sim_machine.h"

namespace cs {
namespace {

// Checks the stored word table directly, then the functions that hand its entries out, run against
// a simulated machine. The fixture points words_seg at a block of its own and calls fill_words, so
// the tests can look at the working copy that take_word reads and marks. Expected text comes from
// WordTable through stored_word and shown_word, because a taken entry's letters are gone from the
// copy. The time set in pc decides what pick_word_index returns, and take_word scans on from that
// index to the next free entry.
constexpr std::uint8_t kMark = '%';
// 1,024 entries of 6 bytes make 6,144, which leaves the last 1,856 bytes of the fixture's
// 8,000-byte block as a guard area.
constexpr int kTableBytes = kWordCount * kWordLength;

// Entry e of the stored table as upper-case letters (no padding).
std::string stored_word(int e) {
    std::string word;
    for (int c = 0; c < kWordLength; ++c) {
        const std::uint8_t byte = WordTable[e * kWordLength + c];
        // Zeros are skipped, not taken as the end, so a letter behind a zero would be joined on;
        // the first table test rules such entries out.
        if (byte != 0) {
            word += static_cast<char>(byte + kLetterCodeOffset);
        }
    }
    return word;
}

// The six characters a round shows for entry e: the letters, then spaces.
std::string shown_word(int e) {
    std::string word = stored_word(e);
    word.resize(kWordLength, ' ');
    return word;
}

TEST(WordTable, EveryEntryIsThreeToSixLettersThenZeros) {
    for (int e = 0; e < kWordCount; ++e) {
        const std::uint8_t* entry = &WordTable[e * kWordLength];
        int letters = 0;
        // The length test comes first, so a six-letter entry, which has no zero, ends the loop
        // without reading into the next entry.
        while (letters < kWordLength && entry[letters] != 0) {
            const int ch = entry[letters] + kLetterCodeOffset;
            EXPECT_TRUE(ch >= 'A' && ch <= 'Z') << "entry " << e << " byte " << letters;
            EXPECT_NE(entry[letters], kMark) << "entry " << e << " looks taken";
            ++letters;
        }
        EXPECT_GE(letters, 3) << "entry " << e;
        for (int c = letters; c < kWordLength; ++c) {
            EXPECT_EQ(entry[c], 0) << "entry " << e << " has a letter after its end";
        }
    }
}

TEST(WordTable, GoodSpreadOfLengthsAndNoRepeats) {
    std::array<int, kWordLength + 1> by_length{};
    std::set<std::string> words;
    for (int e = 0; e < kWordCount; ++e) {
        const std::string word = stored_word(e);
        ++by_length[word.size()];
        EXPECT_TRUE(words.insert(word).second) << word << " occurs twice";
    }
    for (int length = 3; length <= 6; ++length) {
        EXPECT_GE(by_length[length], 150) << "words of " << length << " letters";
    }
}

TEST(WordTable, EveryWordIsInTheDictionary) {
    std::ifstream dictionary("/usr/share/dict/american-english");
    if (!dictionary) {
        GTEST_SKIP() << "the wamerican dictionary is not installed";
    }
    std::set<std::string> known;
    for (std::string line; std::getline(dictionary, line);) {
        known.insert(line);
    }
    for (int e = 0; e < kWordCount; ++e) {
        std::string word = stored_word(e);
        for (char& ch : word) {
            ch = static_cast<char>(ch - 'A' + 'a');
        }
        EXPECT_TRUE(known.count(word) == 1) << word << " is not in the dictionary";
    }
}

class WordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        set_machine(&pc);
        block.fill(0xEE);
        words_seg = block.data();
        // Needs words_seg set first, as the table is copied to where it points.
        fill_words();
        // Question marks are neither letters nor spaces, so a place that take_word fails to write
        // shows up in the comparison.
        std::memset(game.word, '?', sizeof game.word);
        game.word[6] = 0;
    }
    void TearDown() override {
        // The globals would otherwise outlive block and pc, which are destroyed with the fixture.
        words_seg = nullptr;
        set_machine(nullptr);
    }
    std::string word() const { return std::string(game.word, kWordLength); }
    // An entry counts as taken when all six bytes hold the mark; a half-marked one returns false.
    bool taken(int e) const {
        for (int c = 0; c < kWordLength; ++c) {
            if (block[e * kWordLength + c] != kMark) {
                return false;
            }
        }
        return true;
    }
    SimMachine pc;
    std::array<std::uint8_t, 8000> block{};
};

TEST_F(WordsTest, FillCopiesTheTableAndLeavesTheRestOfTheBlock) {
    EXPECT_EQ(std::memcmp(block.data(), WordTable.data(), kTableBytes), 0);
    for (int i = kTableBytes; i < static_cast<int>(block.size()); ++i) {
        ASSERT_EQ(block[i], 0xEE) << "byte " << i;
    }
}

TEST_F(WordsTest, PickWordIndexFromTicksAndHundredths) {
    struct Case {
        std::uint16_t ticks;
        std::uint8_t hundredths;
        std::uint16_t index;
    };
    // The index is the low four bits of the ticks times 64 plus the low six bits of the
    // hundredths, so it lies in 0 to 1023. For 0x1234 and 50 that is 4 x 64 + 50 = 306; for 0xFFFF
    // and 99 it is 15 x 64 + 35 = 995.
    constexpr Case kCases[] = {
        {0, 0, 0},         {0, 63, 63},       {0, 64, 0},        {0, 99, 35},
        {1, 0, 64},        {15, 63, 1023},    {16, 0, 0},        {17, 5, 69},
        {0x1234, 50, 306}, {0xFFFF, 99, 995}, {0xFFFF, 36, 996}, {0x8009, 70, 582},
    };
    for (const Case& c : kCases) {
        pc.fixed_time_of_day = TimeOfDay{c.ticks, c.hundredths};
        EXPECT_EQ(pick_word_index(), c.index)
            << "ticks " << c.ticks << " hundredths " << int{c.hundredths};
    }
}

TEST_F(WordsTest, TakesTheEntryAtTheIndexAndMarksItWhole) {
    take_word(5);
    EXPECT_EQ(word(), shown_word(5));
    EXPECT_EQ(game.word[6], 0);
    EXPECT_TRUE(taken(5));
    EXPECT_EQ(std::memcmp(block.data(), WordTable.data(), 5 * kWordLength), 0);
    EXPECT_EQ(std::memcmp(block.data() + 6 * kWordLength, WordTable.data() + 6 * kWordLength,
                          kTableBytes - 6 * kWordLength),
              0);
}

TEST_F(WordsTest, ShortWordEndsInSpaces) {
    int e = 0;
    while (stored_word(e).size() != 3) {
        ++e;
    }
    take_word(static_cast<std::uint16_t>(e));
    EXPECT_EQ(word(), stored_word(e) + "   ");
}

TEST_F(WordsTest, SameStartTwiceTakesTheNextFreeEntry) {
    pc.fixed_time_of_day = TimeOfDay{0x0123, 47};  // start index 3 x 64 + 47 = 239
    take_word(pick_word_index());
    EXPECT_EQ(word(), shown_word(239));
    take_word(pick_word_index());
    EXPECT_EQ(word(), shown_word(240));
    // Takes 241 ahead of the scan, so the next call from 239 has to step over three taken entries.
    take_word(241);
    take_word(239);  // 239 to 241 are taken now
    EXPECT_EQ(word(), shown_word(242));
    EXPECT_TRUE(taken(239) && taken(240) && taken(241) && taken(242));
    EXPECT_FALSE(taken(238) || taken(243));
}

TEST_F(WordsTest, ScanWrapsFromTheLastEntryToTheFirst) {
    take_word(1022);
    take_word(1023);
    // Both 1022 and 1023 are gone, so the scan goes on at entry 0; the later start at 1023 passes
    // 0 as well and ends at 1.
    take_word(1022);
    EXPECT_EQ(word(), shown_word(0));
    EXPECT_TRUE(taken(0));
    take_word(1023);
    EXPECT_EQ(word(), shown_word(1));
}

TEST_F(WordsTest, LastFreeEntryIsFoundFromAnyStart) {
    for (int round = 0; round < kWordCount - 1; ++round) {
        take_word(1);  // takes entries 1 to 1023 in turn
    }
    EXPECT_EQ(word(), shown_word(1023));
    EXPECT_FALSE(taken(0));
    take_word(500);
    EXPECT_EQ(word(), shown_word(0));
}

TEST_F(WordsTest, OneFillGivesEveryWordOnceInCapitalsAndSpaces) {
    std::set<std::string> seen;
    for (int round = 0; round < kWordCount; ++round) {
        // Starting at 0 in all 1,024 rounds makes the scan one entry longer each time; the last
        // round takes the last free entry.
        take_word(0);
        const std::string w = word();
        for (int c = 0; c < kWordLength; ++c) {
            const char ch = w[c];
            const bool letter = ch >= 'A' && ch <= 'Z';
            EXPECT_TRUE(c < 3 ? letter : letter || ch == ' ') << w;
            if (c > 0 && w[c - 1] == ' ') {
                EXPECT_EQ(ch, ' ') << "a letter after a space in '" << w << "'";
            }
        }
        EXPECT_TRUE(seen.insert(w).second) << w << " came twice";
    }
    EXPECT_EQ(static_cast<int>(seen.size()), kWordCount);
}

TEST_F(WordsTest, RefillMakesTakenWordsAvailableAgain) {
    take_word(7);
    take_word(7);
    EXPECT_EQ(word(), shown_word(8));
    fill_words();
    EXPECT_FALSE(taken(7) || taken(8));
    take_word(7);
    EXPECT_EQ(word(), shown_word(7));
}

}  // namespace
}  // namespace cs
