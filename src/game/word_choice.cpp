// SPDX-License-Identifier: MIT
// The round's word. The stored list is copied into words_seg, and each entry a
// round takes is overwritten there with marks, so no word comes twice until the
// copy is refilled.
#include "game/word_choice.h"

#include <cstring>

#include "assets/word_table.h"
#include "game/state.h"
#include "platform/pc/machine.h"

namespace cs {

namespace {

// Fills all six bytes of a taken entry; no stored letter has this value.
constexpr std::uint8_t kTakenMark = '%';

}  // namespace

std::uint8_t* words_seg = nullptr;

void reset_word_choice() {
    words_seg = nullptr;
}

void fill_words() {
    write_word_table(words_seg);
}

// The tick count gives the high four bits and the hundredths the low six, so
// hundredths 64 to 99 fold onto 0 to 35.
std::uint16_t pick_word_index() {
    const TimeOfDay now = machine().time_of_day();
    return static_cast<std::uint16_t>((now.bios_ticks % 16) * 64 + now.hundredths % 64);
}

// Takes the first free entry at or after the index, going on from the last entry
// to the first. Between two fills at least one entry stays free, so the scan ends.
void take_word(std::uint16_t index) {
    int e = index;
    int c = 0;
    while (c < kWordLength) {
        std::uint8_t& byte = words_seg[e * kWordLength + c];
        if (byte == kTakenMark) {
            e = (e + 1) % kWordCount;
            c = 0;
            continue;
        }
        game.word[c] = byte == 0 ? ' ' : static_cast<char>(byte + kLetterCodeOffset);
        byte = kTakenMark;
        ++c;
    }
}

}  // namespace cs
