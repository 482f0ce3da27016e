// SPDX-License-Identifier: MIT
// What the keyboard BIOS queues for a key press, the same rule on every machine.
// A back-end finds the PC scan code of the physical key and what the key types on
// the player's layout (with Shift, Caps Lock and Num Lock applied); this file makes
// the key word from them: function keys with their modifier scan codes, letters and
// control characters under Ctrl, nothing under Alt.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/pc/machine.h"

namespace cs {

struct TypedKey {
    std::uint8_t scan = 0;  // the PC keyboard's scan code of the physical key
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    char letter = 0;             // the letter the key types ('a' to 'z', 'A' to 'Z'), else 0
    std::uint8_t character = 0;  // what any other key types, 0 for nothing
};

// The key word, or nothing for a combination the BIOS does not queue (Ctrl with a
// key that has no control character).
std::optional<KeyWord> bios_key_word(const TypedKey& key);

}  // namespace cs
