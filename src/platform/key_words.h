// SPDX-License-Identifier: MIT
// What the desktop's and the browser's key tables share: the key word made of scan
// code and character, and the scan codes of the function keys.
#pragma once

#include <cstdint>

#include "platform/pc/machine.h"

namespace cs {

constexpr KeyWord key_word(std::uint8_t scan, std::uint8_t character) {
    return static_cast<KeyWord>(scan << 8 | character);
}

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

// F1 to F10, F11 and F12: they type no character.
constexpr bool is_function_key(std::uint8_t scan) {
    return (scan >= 0x3B && scan <= 0x44) || scan == 0x85 || scan == 0x86;
}

// Function keys with Shift, Ctrl or Alt have scan codes of their own.
constexpr std::uint8_t function_key_scan(std::uint8_t scan, bool shift, bool ctrl, bool alt) {
    const bool f1_to_f10 = scan >= 0x3B && scan <= 0x44;
    int offset = 0;
    if (alt) {
        offset = f1_to_f10 ? 0x2D : 6;
    } else if (ctrl) {
        offset = f1_to_f10 ? 0x23 : 4;
    } else if (shift) {
        offset = f1_to_f10 ? 0x19 : 2;
    }
    return static_cast<std::uint8_t>(scan + offset);
}

}  // namespace cs
