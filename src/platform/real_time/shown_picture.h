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

// The columns of a row that changed, as runs from left to right with gaps between
// them: clouds that move over flat sky change a few short runs across the row.
// Held in a fixed space, so that nothing is allocated from frame to frame.
class ColumnRuns {
  public:
    // Runs closer than this are one: in idle play such gaps are few and narrow, so
    // joining them saves rectangles for few more pixels; wider gaps cost more scaling
    // than they save (measured in the README's performance section).
    static constexpr int kJoinGap = 16;
    // A row with more runs has its closest ones joined.
    static constexpr int kMaxRuns = 8;

    ColumnRuns() = default;
    explicit ColumnRuns(ColumnRange run) { add(run); }
    // Adds a run that starts right of every run added before; an empty one is none.
    void add(ColumnRange run);
    bool empty() const { return count_ == 0; }
    const ColumnRange* begin() const { return runs_.data(); }
    const ColumnRange* end() const { return runs_.data() + count_; }

  private:
    std::array<ColumnRange, kMaxRuns> runs_{};
    int count_ = 0;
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
    // The runs of columns of one row of the graphics picture that differ; none when
    // the row is the same.
    ColumnRuns row_changes(const Machine& pc, int row) const;
    // The pointer appeared, disappeared, or moved while visible.
    bool pointer_changed(const Machine& pc) const;
    // The machine's picture is now what is shown. From graphics mode to graphics mode
    // only the rows marked are copied (in play, the sky band's): the caller marks
    // every row that row_changes found changed, and all of them when the colours did.
    void record(const Machine& pc, const std::array<bool, kScreenHeight>& rows);

  private:
    bool recorded_ = false;
    VideoMode mode_ = VideoMode::text;
    std::vector<std::uint8_t> content_;
    std::array<std::uint8_t, 256 * 3> palette_{};
    bool pointer_visible_ = false;
    int pointer_x_ = -1, pointer_y_ = -1;
};

}  // namespace cs
