// SPDX-License-Identifier: MIT
// The keyboard as the game reads it: poll_key never waits, wait_key does.
#pragma once

#include "platform/pc/machine.h"

namespace cs {

// The key words the game tests.
inline constexpr KeyWord kKeyF1 = 0x3B00;
inline constexpr KeyWord kKeyF2 = 0x3C00;
inline constexpr KeyWord kKeyF3 = 0x3D00;
inline constexpr std::uint8_t kCharBackspace = 8;
inline constexpr std::uint8_t kCharEnter = 13;
inline constexpr std::uint8_t kCharEsc = 27;
// Cleared, it turns a lower-case letter's character code into the capital's.
inline constexpr std::uint8_t kCaseBit = 0x20;

constexpr std::uint8_t char_code(KeyWord key) {
    return static_cast<std::uint8_t>(key & 0xFF);
}

// Takes a waiting keystroke, if any, without waiting.
bool poll_key(KeyWord& key);
// Waits for one keystroke and consumes it; returns its character code.
std::uint8_t wait_key();

}  // namespace cs
