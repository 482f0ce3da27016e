// SPDX-License-Identifier: MIT
// The stored word list in the game's letter code. The words come from words.txt
// beside this file; the build writes them into word_list.inc.
#include "assets/word_table.h"

#include <cstddef>
#include <cstring>
#include <iterator>

#include "assets/malformed.h"

namespace cs {

namespace {

constexpr char kWords[][kWordLength + 1] = {
#include "word_list.inc"
};
static_assert(std::size(kWords) == kWordCount, "the word list must have kWordCount words");

// Each entry holds its letters lowered by the offset, then zeros. A character
// other than A to Z stops the build (see malformed.h).
constexpr std::array<std::uint8_t, kWordCount * kWordLength> encode_words() {
    std::array<std::uint8_t, kWordCount * kWordLength> table{};
    for (int e = 0; e < kWordCount; ++e) {
        for (int c = 0; c < kWordLength && kWords[e][c] != 0; ++c) {
            const char letter = kWords[e][c];
            if (letter < 'A' || letter > 'Z') {
                malformed("a word may only hold the letters A to Z");
            }
            table[e * kWordLength + c] = static_cast<std::uint8_t>(letter - kLetterCodeOffset);
        }
    }
    return table;
}

// A word's first byte: this mark plus the count of letters it shares with the word
// before it. Letters are 1 to 26, below it.
constexpr std::uint8_t kSharedMark = 0x20;

constexpr int shared_letters(int e) {
    int count = 0;
    while (e > 0 && count < kWordLength && kWords[e][count] != 0 &&
           kWords[e][count] == kWords[e - 1][count]) {
        ++count;
    }
    return count;
}

constexpr std::size_t front_coded_size() {
    std::size_t size = 0;
    for (int e = 0; e < kWordCount; ++e) {
        size += 1;
        for (int c = shared_letters(e); c < kWordLength && kWords[e][c] != 0; ++c) {
            ++size;
        }
    }
    return size;
}

constexpr std::array<std::uint8_t, front_coded_size()> front_code() {
    const auto table = encode_words();
    std::array<std::uint8_t, front_coded_size()> coded{};
    std::size_t at = 0;
    for (int e = 0; e < kWordCount; ++e) {
        const int shared = shared_letters(e);
        coded[at++] = static_cast<std::uint8_t>(kSharedMark + shared);
        for (int c = shared; c < kWordLength && table[e * kWordLength + c] != 0; ++c) {
            coded[at++] = table[e * kWordLength + c];
        }
    }
    return coded;
}

constexpr auto kFrontCoded = front_code();

}  // namespace

constexpr std::array<std::uint8_t, kWordCount* kWordLength> WordTable = encode_words();

void write_word_table(std::uint8_t* out) {
    std::memset(out, 0, WordTable.size());
    std::size_t entry = 0;    // where the word being written starts
    std::size_t letters = 0;  // its letters written so far
    bool first = true;
    for (const std::uint8_t byte : kFrontCoded) {
        if (byte < kSharedMark) {
            out[entry + letters++] = byte;
            continue;
        }
        entry += first ? 0 : kWordLength;
        first = false;
        letters = byte - kSharedMark;
        for (std::size_t c = 0; c < letters; ++c) {
            out[entry + c] = out[entry + c - kWordLength];
        }
    }
}

}  // namespace cs
