// SPDX-License-Identifier: MIT
// Browser keyboard events to the keyboard BIOS's key words: the physical key
// (KeyboardEvent.code) gives the scan code, the typed text (KeyboardEvent.key,
// which already follows the layout, Shift, Caps Lock and Num Lock) the character.
// Plain C++, so the same values as the desktop machine's can be checked anywhere.
#pragma once

#include <optional>
#include <string_view>

#include "platform/pc/machine.h"

namespace cs {

struct DomModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// The KeyWord for a key press, or nothing for keys the BIOS does not queue
// (modifiers alone, keys without a PC counterpart).
std::optional<KeyWord> translate_dom_key(std::string_view code, std::string_view key,
                                         DomModifiers mods);

}  // namespace cs
