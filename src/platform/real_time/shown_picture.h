// SPDX-License-Identifier: MIT
// What a display showed last: the mode, the bytes of the picture or text screen, the
// colours and the mouse pointer. A frame in which nothing visible changed is then
// neither converted nor presented again.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/pc/machine.h"

namespace cs {

// The columns [first, end) of a row that changed; none when first == end.
struct ColumnRange {
    int first = 0, end = 0;
};

class ShownPicture {
  public:
    // Whether the machine's pointer is on the monitor: in graphics mode, when the
    // driver draws it and the last pointing was not a touch.
    static bool pointer_visible(const Machine& pc);

    // Nothing counts as shown any more: the next picture is all new.
    void forget() { recorded_ = false; }
    // The mode, the size or the colours differ, or nothing was shown: every row is new.
    bool all_changed(const Machine& pc) const;
    // Whether the bytes differ at all.
    bool content_changed(const Machine& pc) const;
    // The columns of one row of the graphics picture from the first that differs to
    // the last; none when the row is the same.
    ColumnRange row_changes(const Machine& pc, int row) const;
    // The pointer appeared, disappeared, or moved while visible.
    bool pointer_changed(const Machine& pc) const;
    // The machine's picture is now what is shown.
    void record(const Machine& pc);

  private:
    bool recorded_ = false;
    VideoMode mode_ = VideoMode::text;
    std::vector<std::uint8_t> content_;
    std::array<std::uint8_t, 256 * 3> palette_{};
    bool pointer_visible_ = false;
    int pointer_x_ = -1, pointer_y_ = -1;
};

}  // namespace cs
