// SPDX-License-Identifier: MIT
// The machine's picture in colour as a monitor keeps it between frames (320 x 200,
// or 640 x 200 for the text screen), with the mouse pointer laid over it, and the
// rows that changed when it was last brought up to date: the only ones a monitor
// needs to scale and show again. In play those are the sky band's, and the
// pointer's when it moves.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/pc/machine.h"
#include "platform/real_time/shown_picture.h"

namespace cs {

class ChangedPicture {
  public:
    // Converts the rows that changed since the last update (all of them after
    // forget, or when the mode or the colours changed) and lays the pointer over
    // them; false when nothing visible changed.
    bool update(const Machine& pc);
    // Everything counts as new at the next update (the monitor lost its picture).
    void forget() { shown_.forget(); }
    // The marks of the last update, cleared once the monitor showed them.
    const std::array<bool, kScreenHeight>& changed_rows() const { return changed_rows_; }
    // The same marks narrowed to the columns that changed in each row: the runs of
    // pixels that differ, or the whole row where the pointer was drawn, the colours
    // or the mode changed, or on the text screen.
    const std::array<ColumnRuns, kScreenHeight>& changed_columns() const {
        return changed_columns_;
    }
    void clear_changes() {
        changed_rows_.fill(false);
        changed_columns_.fill({});
    }
    // Calls fn(first, count) for each run of changed rows.
    template <typename Fn>
    void for_each_changed_run(Fn fn) const {
        for (int y = 0; y < kScreenHeight;) {
            if (!changed_rows_[y]) {
                ++y;
                continue;
            }
            const int first = y;
            while (y < kScreenHeight && changed_rows_[y]) {
                ++y;
            }
            fn(first, y - first);
        }
    }
    int width() const { return width_; }                          // 0 before the first update
    const std::uint32_t* pixels() const { return rgba_.data(); }  // 0xAARRGGBB

  private:
    void mark_rows(int from, int to);

    int width_ = 0;
    std::array<bool, kScreenHeight> changed_rows_{};
    std::array<ColumnRuns, kScreenHeight> changed_columns_{};
    ShownPicture shown_;
    // The rows the pointer covered as last shown (none when hidden).
    int shown_pointer_top_ = 0, shown_pointer_end_ = 0;
    std::vector<std::uint32_t> rgba_;
};

}  // namespace cs
