// SPDX-License-Identifier: MIT
// The mouse driver: hide count, ranges, pointer shape and the event handler.
// Positions are kept in driver units (x two a pixel, y one a pixel).
#pragma once

#include <cstdint>

#include "assets/pointer.h"
#include "platform/pc/pc_types.h"

namespace cs {

class MouseDriver {
  public:
    bool present = true;  // a driver is installed

    bool reset();
    void set_handler(MouseHandler handler, std::uint16_t mask);
    void show();
    void hide();
    void set_x_range(std::uint16_t min, std::uint16_t max);
    void set_y_range(std::uint16_t min, std::uint16_t max);
    void set_shape(const PointerShape& shape) { shape_ = shape; }

    // Device input, in driver units: the position is clamped to the ranges first.
    // `clicks` counts the presses of one quick gesture where the device tells (1 a
    // single press, 2 the second of a double click, ...); releases ignore it.
    void device_move(int x, int y);
    void device_button(bool left_down, int x, int y, int clicks);
    // The input made so far is no longer wanted: a double click under way was begun
    // for what was showing then, so until a fresh single press its further presses
    // (and their releases) only move the pointer. A child's double tap on a screen
    // that the first tap leaves is one gesture, not a press on the next screen.
    void end_gesture() { gesture_ended_ = true; }

    // Whether the latest pointing input came from a touch screen. A finger points at
    // the screen itself: the pointer is not drawn then, where it would hide what lies
    // under it. The driver and the game treat the input as any other.
    void set_touch_input(bool touch) { touch_input_ = touch; }

    bool visible() const { return present && hide_count_ == 0; }
    // Whether the monitor shows the pointer: visible, and not left behind by a touch.
    bool drawn() const { return visible() && !touch_input_; }
    int hide_count() const { return hide_count_; }
    int x() const { return x_; }
    int y() const { return y_; }
    int pixel_x() const { return x_ / 2; }
    const PointerShape& shape() const { return shape_; }

  private:
    void set_range(std::uint16_t a, std::uint16_t b, int& low, int& high);
    void clamp();
    // Moves the pointer there, within the ranges; true when it moved.
    bool move_to(int x, int y);
    void report(std::uint16_t condition);

    int hide_count_ = 1;
    int x_ = 320;
    int y_ = 100;
    int x_min_ = 0, x_max_ = 639, y_min_ = 0, y_max_ = 199;
    bool left_down_ = false;
    bool gesture_ended_ = false;
    bool touch_input_ = false;
    MouseHandler handler_ = nullptr;
    std::uint16_t mask_ = 0;
    PointerShape shape_{};
};

}  // namespace cs
