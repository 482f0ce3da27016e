// SPDX-License-Identifier: MIT
// SDL key events to the keyboard BIOS's key words.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/pc/machine.h"

namespace cs {

// The KeyWord for a key press, or nothing for keys the BIOS does not queue
// (modifiers alone, keys without a PC counterpart).
std::optional<KeyWord> translate_key(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod);

}  // namespace cs
