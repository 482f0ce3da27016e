// SPDX-License-Identifier: MIT
#include "platform/mouse.h"

#include "assets/pointer.h"

namespace cs {

// Turns driver events into a queue of left presses that the game takes one at a time.
// on_mouse_event records the position and appends presses to the ring in mouse_state;
// click_pending removes the oldest, and press_made_first only looks at it. init_mouse has to
// succeed first, since the handler is not installed while has_mouse is 0.
MouseState mouse_state;

namespace {
std::uint8_t in_handler = 0;  // re-entry guard of the event handler
bool handler_installed = false;

// Applies the four range fields of mouse_state.
void apply_pointer_range() {
    if (mouse_state.has_mouse == 0) {
        return;
    }
    machine().mouse_set_y_range(mouse_state.range_y_min, mouse_state.range_y_max);
    machine().mouse_set_x_range(mouse_state.range_x_min, mouse_state.range_x_max);
}
}  // namespace

void reset_mouse() {
    mouse_state = {};
    in_handler = 0;
    handler_installed = false;
}

bool init_mouse() {
    if (!machine().mouse_reset()) {
        mouse_state.has_mouse = 0;
        return false;
    }
    mouse_state.has_mouse = 1;
    // The middle of the 320 x 200 screen, in pixels, until the first event arrives.
    mouse_state.pointer_x = 160;
    mouse_state.pointer_y = 100;
    return true;
}

void install_mouse_handler() {
    if (mouse_state.has_mouse == 0) {
        return;
    }
    machine().mouse_set_handler(on_mouse_event, 7);  // moved, left pressed, left released
    handler_installed = true;
}

void remove_mouse_handler() {
    if (!handler_installed) {
        return;
    }
    machine().mouse_set_handler(nullptr, 0);
    handler_installed = false;
}

void set_pointer_range(const PointerRange& range) {
    // Stored even without a mouse; only applying the range depends on one.
    mouse_state.range_y_min = range.y_min;
    mouse_state.range_y_max = range.y_max;
    mouse_state.range_x_min = range.x_min;
    mouse_state.range_x_max = range.x_max;
    apply_pointer_range();
}

void set_pointer_shape() {
    if (mouse_state.has_mouse != 0) {
        machine().mouse_set_shape(kPointerShape);
    }
}

void show_pointer() {
    if (mouse_state.has_mouse != 0) {
        machine().mouse_show();
    }
}

void hide_pointer() {
    if (mouse_state.has_mouse != 0) {
        machine().mouse_hide();
    }
}

bool click_pending() {
    if (mouse_state.has_mouse == 0) {
        return false;
    }
    machine().collect_input();
    if (mouse_state.press_count == 0) {
        return false;
    }
    const MousePress press = mouse_state.presses[mouse_state.press_head];
    // The ring wraps: after slot 14 the head returns to 0.
    mouse_state.press_head =
        static_cast<std::uint8_t>((mouse_state.press_head + 1) % kPressQueueLength);
    --mouse_state.press_count;
    // Later moves may have changed the pointer since the press, so its own position is put back
    // for the caller's hit test.
    mouse_state.pointer_x = press.x;
    mouse_state.pointer_y = press.y;
    return true;
}

bool press_made_first() {
    if (mouse_state.has_mouse == 0) {
        return false;
    }
    machine().collect_input();
    // Holds once every key typed before the press has left the buffer. With keys_before = 3 and
    // two keys gone, the third is older than the press and the answer is false.
    return mouse_state.press_count != 0 &&
           mouse_state.presses[mouse_state.press_head].keys_before <= machine().keys_gone();
}

void forget_presses() {
    // The head can stay where it is, because the tail is computed from head plus count.
    mouse_state.press_count = 0;
}

void on_mouse_event(std::uint16_t mask, std::uint16_t buttons, std::uint16_t x, std::uint16_t y) {
    if (in_handler != 0) {
        return;
    }
    in_handler = 1;
    // The driver counts two units a pixel across, so x = 319 becomes 159; y is already in pixels.
    mouse_state.pointer_x = static_cast<std::uint16_t>(x / 2);
    mouse_state.pointer_y = y;
    // Needs both the left-press event bit and the left button down. When the queue is full the
    // press is dropped, though the position above is still updated.
    if ((mask & 2) != 0 && (buttons & 1) != 0 && mouse_state.press_count < kPressQueueLength) {
        // The first free slot: head 13 with 4 waiting gives 17 % 15 = 2.
        const auto tail = (mouse_state.press_head + mouse_state.press_count) % kPressQueueLength;
        mouse_state.presses[tail] = {mouse_state.pointer_x, y, machine().keys_typed()};
        ++mouse_state.press_count;
    }
    in_handler = 0;
}

}  // namespace cs
