// SPDX-License-Identifier: MIT
#include "platform/pc/click_counter.h"

#include <cstdlib>

namespace cs {

// Each press is compared with the one just before it, not with the gesture's first, so quick
// presses that slowly drift keep counting.
int ClickCounter::press(double ms, int x, int y) {
    const bool near =
        std::abs(x - last_x_) <= 2 * kRadiusPixels && std::abs(y - last_y_) <= kRadiusPixels;
    const bool soon = ms - last_ms_ <= kIntervalMs;
    clicks_ = clicks_ > 0 && near && soon ? clicks_ + 1 : 1;
    last_ms_ = ms;
    last_x_ = x;
    last_y_ = y;
    return clicks_;
}

}  // namespace cs
