// SPDX-License-Identifier: MIT
// The words the PC's services pass: a keystroke, and the handlers the program
// installs for the timer, the mouse driver and a request to end.
#pragma once

#include <cstdint>

namespace cs {

// A keystroke as the keyboard BIOS delivers it: scan code in the high byte,
// character code in the low byte.
using KeyWord = std::uint16_t;

constexpr KeyWord key_word(std::uint8_t scan, std::uint8_t character) {
    return static_cast<KeyWord>(scan << 8 | character);
}

// Called once per timer tick while installed (the user-tick interrupt).
using TickHandler = void (*)();
// Called by the mouse driver for each event: condition mask, buttons, x in
// driver units (two a pixel), y in pixels.
using MouseHandler = void (*)(std::uint16_t mask, std::uint16_t buttons, std::uint16_t x,
                              std::uint16_t y);
// Called when the user asks the program to end (window closed, SIGTERM, Ctrl+C).
using CloseHandler = void (*)();

}  // namespace cs
