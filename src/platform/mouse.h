// SPDX-License-Identifier: MIT
// The mouse as the game sees it: one record of the latest event, the left presses
// not yet taken, and the driver calls that do nothing when no driver was found.
#pragma once

#include <array>
#include <cstdint>

#include "assets/screen_layout.h"
#include "platform/pc/machine.h"

namespace cs {

struct MousePress {
    std::uint16_t x = 0;  // pixels
    std::uint16_t y = 0;
    std::uint32_t keys_before = 0;  // keys typed before it (Machine::keys_typed)
};
inline constexpr std::uint8_t kPressQueueLength = 15;

struct MouseState {
    std::uint16_t pointer_x = 0;  // pixels: driver x halved
    std::uint16_t pointer_y = 0;
    std::uint16_t range_y_min = 0;
    std::uint16_t range_y_max = 0;
    std::uint16_t range_x_max = 0;  // driver units, two a pixel
    std::uint16_t range_x_min = 0;
    std::uint8_t has_mouse = 0;
    // Left presses wait, in the order they were made and with where, until
    // click_pending takes them, as keys wait in the keyboard buffer: a move or the
    // release that follows before the next poll must not lose one, and two quick taps
    // are two clicks. Presses beyond kPressQueueLength are dropped, as keys are.
    std::array<MousePress, kPressQueueLength> presses{};
    std::uint8_t press_head = 0;  // the oldest press
    std::uint8_t press_count = 0;
};
extern MouseState mouse_state;

// Back to the state at program start (tests run many programs in one process).
void reset_mouse();

bool init_mouse();
void install_mouse_handler();
// Unregisters the handler (empty event mask) if one was installed.
void remove_mouse_handler();
// Stores the range in mouse_state, then applies it.
void set_pointer_range(const PointerRange& range);
void set_pointer_shape();
void show_pointer();
void hide_pointer();
// Takes the oldest left press not yet taken; true when there was one, whose position
// is then in pointer_x and pointer_y. Input that arrived is gathered first, so a
// press that came together with a key is seen before the key is read.
bool click_pending();
// Whether a press waits that was made before every key waiting in the keyboard
// buffer. Input arrived is gathered first.
bool press_made_first();
// Drops the presses not yet taken (forget_input, platform/input.h, gathers first).
void forget_presses();
void on_mouse_event(std::uint16_t mask, std::uint16_t buttons, std::uint16_t x, std::uint16_t y);

}  // namespace cs
