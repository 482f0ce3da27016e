// SPDX-License-Identifier: MIT
#include "platform/pc/bios_keys.h"

namespace cs {

namespace {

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

// The control characters of the keys that have one besides the letters, by the
// physical key: [ \ ] - Enter Backspace Esc.
struct ControlEntry {
    std::uint8_t scan;
    std::uint8_t code;
};
constexpr ControlEntry kControlChars[] = {
    {0x1A, 27}, {0x2B, 28}, {0x1B, 29}, {0x0C, 31}, {0x1C, 10}, {0x0E, 127}, {0x01, 27},
};

}  // namespace

std::optional<KeyWord> bios_key_word(const TypedKey& key) {
    if (is_function_key(key.scan)) {
        return key_word(function_key_scan(key.scan, key.shift, key.ctrl, key.alt), 0);
    }
    if (key.alt) {
        return key_word(key.scan, 0);
    }
    if (key.ctrl) {
        if (key.letter != 0) {
            return key_word(key.scan, static_cast<std::uint8_t>((key.letter | 0x20) - 'a' + 1));
        }
        for (const ControlEntry& c : kControlChars) {
            if (c.scan == key.scan) {
                return key_word(key.scan, c.code);
            }
        }
        return std::nullopt;
    }
    if (key.letter != 0) {
        return key_word(key.scan, static_cast<std::uint8_t>(key.letter));
    }
    return key_word(key.scan, key.character);
}

}  // namespace cs
