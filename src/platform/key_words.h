// SPDX-License-Identifier: MIT
// The key words the game reads and the tests type: the letter keys by their scan
// codes, and the other keys the game knows.
#pragma once

#include <cstdint>

#include "platform/pc/machine.h"

namespace cs {

// The PC keyboard's scan codes of the letter keys, A to Z.
inline constexpr std::uint8_t kLetterScans[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// What the letter key types without Shift: letter i, 0 for "a".
constexpr KeyWord letter_key(int i) {
    return key_word(kLetterScans[i], static_cast<std::uint8_t>('a' + i));
}

// A letter key in either case: 'a' to 'z' without Shift, 'A' to 'Z' with it.
constexpr KeyWord letter_key(char c) {
    const int i = c >= 'a' ? c - 'a' : c - 'A';
    return key_word(kLetterScans[i], static_cast<std::uint8_t>(c));
}

// The other keys the game reads, as the keyboard delivers them.
inline constexpr KeyWord kKeyEnter = key_word(0x1C, 13);
inline constexpr KeyWord kKeyKeypadEnter = key_word(0xE0, 13);
inline constexpr KeyWord kKeyEsc = key_word(0x01, 27);
inline constexpr KeyWord kKeyBackspace = key_word(0x0E, 8);
inline constexpr KeyWord kKeySpace = key_word(0x39, ' ');

}  // namespace cs
