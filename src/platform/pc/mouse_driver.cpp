// SPDX-License-Identifier: MIT
#include "platform/pc/mouse_driver.h"

#include <algorithm>

namespace cs {

// Keeps the pointer's position, button state and hide count, and turns device input into calls of
// the installed handler. Both device calls go through move_to, which clamps to the current ranges,
// then pass the conditions met to report, which drops those outside the mask. Narrowing a range
// can also shift the pointer, but without a report.
bool MouseDriver::reset() {
    if (!present) {
        return false;
    }
    hide_count_ = 1;
    x_ = 320;
    y_ = 100;
    x_min_ = 0;
    x_max_ = 639;
    y_min_ = 0;
    y_max_ = 199;
    left_down_ = false;
    gesture_ended_ = false;
    handler_ = nullptr;
    mask_ = 0;
    return true;
}

void MouseDriver::set_handler(MouseHandler handler, std::uint16_t mask) {
    if (!present) {
        return;
    }
    handler_ = handler;
    mask_ = mask;
}

void MouseDriver::show() {
    if (present && hide_count_ > 0) {
        --hide_count_;
    }
}

void MouseDriver::hide() {
    if (present) {
        ++hide_count_;
    }
}

void MouseDriver::set_x_range(std::uint16_t min, std::uint16_t max) {
    set_range(min, max, x_min_, x_max_);
}

void MouseDriver::set_y_range(std::uint16_t min, std::uint16_t max) {
    set_range(min, max, y_min_, y_max_);
}

// The driver takes the two limits in either order.
void MouseDriver::set_range(std::uint16_t a, std::uint16_t b, int& low, int& high) {
    if (!present) {
        return;
    }
    low = std::min(a, b);
    high = std::max(a, b);
    clamp();
}

void MouseDriver::clamp() {
    x_ = std::clamp(x_, x_min_, x_max_);
    y_ = std::clamp(y_, y_min_, y_max_);
}

bool MouseDriver::move_to(int x, int y) {
    const int old_x = x_, old_y = y_;
    x_ = x;
    y_ = y;
    clamp();
    return x_ != old_x || y_ != old_y;
}

void MouseDriver::device_move(int x, int y) {
    if (present && move_to(x, y)) {
        report(1);
    }
}

void MouseDriver::device_button(bool left_down, int x, int y, int clicks) {
    if (!present) {
        return;
    }
    // With the button up before, the swallowed press leaves left_down_ false, so its release finds
    // no button change and reports at most a move.
    if (left_down && gesture_ended_ && clicks > 1) {
        device_move(x, y);
        return;
    }
    if (left_down) {
        gesture_ended_ = false;
    }
    std::uint16_t condition = move_to(x, y) ? 1 : 0;
    if (left_down != left_down_) {
        // A press that also moves gives 1 | 2 = 3; with a mask of 2 the handler gets 2.
        condition |= left_down ? 2 : 4;
    }
    // Stored before the report, which passes left_down_ on as the buttons.
    left_down_ = left_down;
    if (condition != 0) {
        report(condition);
    }
}

void MouseDriver::report(std::uint16_t condition) {
    if (handler_ != nullptr && (condition & mask_) != 0) {
        handler_(condition & mask_, left_down_ ? 1 : 0, static_cast<std::uint16_t>(x_),
                 static_cast<std::uint16_t>(y_));
    }
}

}  // namespace cs
