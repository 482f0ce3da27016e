// SPDX-License-Identifier: MIT
// Counts the presses of one quick gesture, as a desktop counts a double click, for
// the machines whose devices do not count them themselves.
#pragma once

namespace cs {

class ClickCounter {
  public:
    // A press this soon after the one before, and this near it, continues its gesture.
    static constexpr double kIntervalMs = 500;
    static constexpr int kRadiusPixels = 10;

    // A press at `ms` (on any clock of milliseconds) at (x, y) in driver units (x two
    // a pixel): 1 when it begins a gesture, 2 for the second press of a double click,
    // and so on.
    int press(double ms, int x, int y);

  private:
    int clicks_ = 0;
    double last_ms_ = 0;
    int last_x_ = 0;
    int last_y_ = 0;
};

}  // namespace cs
