// Placeholders for parts still being built on other branches.
#include <cstring>

#include "assets/art.h"
#include "assets/font.h"
#include "assets/palette.h"
#include "assets/words.h"
#include "game/state.h"
#include "game/words.h"

namespace cs {
namespace {
// Defines the image, key, font, palette and word tables, along with the functions that handle
// words. Words pass through two steps: fill_words copies the whole WordTable into the block at
// words_seg, and take_word later decodes one entry from that block into game.word. The block must
// therefore be assigned and filled before a word is taken.
const std::uint8_t kNoStream[2] = {0, 0};
}
const std::array<ImageRef, 8> ImageTable = {{{kNoStream, 0},
                                             {kNoStream, 0},
                                             {kNoStream, 0},
                                             {kNoStream, 0},
                                             {kNoStream, 0},
                                             {kNoStream, 0},
                                             {kNoStream, 0},
                                             {kNoStream, 0}}};
const std::array<std::uint8_t, 100 * 8> fuel_full{};
const std::array<std::uint8_t, 10 * 8> fuel_empty{};
const std::array<std::uint8_t, 8 * 5> letter_used_mark{};
const std::array<std::uint8_t, 208 * 5> alphabet_strip{};
const std::array<std::uint8_t, 28 * 23> key_f1_up{};
const std::array<std::uint8_t, 28 * 23> key_f1_down{};
const std::array<std::uint8_t, 28 * 23> key_esc_up{};
const std::array<std::uint8_t, 28 * 23> key_esc_down{};
const std::array<std::uint8_t, 28 * 23> key_yes_down{};
const std::array<std::uint8_t, 28 * 23> key_no_down{};
const std::array<std::uint8_t, 65 * 40> key_enter_up{};
const std::array<std::uint8_t, 65 * 40> key_enter_down{};
const std::array<std::uint8_t, 107 * 74> quit_panel{};
const std::array<std::uint8_t, 256 * 8> kFont8x8{};
const std::array<PaletteEntry, 80> PaletteTable{};
const std::array<std::uint8_t, kWordCount * kWordLength> WordTable{};
// Must point at a block of at least kWordCount * kWordLength bytes before fill_words runs.
std::uint8_t* words_seg = nullptr;
void fill_words() {
    std::memcpy(words_seg, WordTable.data(), WordTable.size());
}
std::uint16_t pick_word_index() {
    return 0;
}
void take_word(std::uint16_t index) {
    for (int c = 0; c < kWordLength; ++c) {
        // Entries have a fixed length and no separators, so word 3 starts at byte 3 * kWordLength.
        // The index must be below kWordCount.
        const std::uint8_t code = words_seg[index * kWordLength + c];
        // A zero code becomes a space, so unused positions read as blanks; other codes are shifted
        // into character codes. Exactly kWordLength characters are written, with no terminator
        // added here.
        game.word[c] = code == 0 ? ' ' : static_cast<char>(code + kLetterCodeOffset);
    }
}
}  // namespace cs
