// SPDX-License-Identifier: MIT
// The picture enlarged to a window, sharp at any size: every source pixel becomes a
// block of whole multiples (nearest neighbour, to the smallest multiple that covers
// the window), and that enlarged picture is scaled smoothly (two taps each way,
// sampled at pixel centres) down to the window. Pixels keep one size and only their
// edges blend, by at most one output pixel. The picture sits at 4:3 in the middle
// of the window, black bars round it.
//
// Only the source rows that changed are scaled again, and only the output rows and
// columns their runs of changed columns touch are written, a rectangle a run; an
// output row that repeats the one above is copied. Plain memory in and out
// (0xAARRGGBB, alpha set opaque): any display can use it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/real_time/shown_picture.h"

namespace cs {

class SharpScaler {
  public:
    struct Rect {
        int x, y, w, h;
    };

    // Where a 4:3 picture goes in an output of this size: as large as fits, centred;
    // empty when the output is.
    static Rect picture_area(int out_w, int out_h);

    // Sets the source and output sizes; after any change the next draw paints the
    // whole output, bars included.
    void resize(int source_w, int source_h, int out_w, int out_h);
    // The output lost what it showed: the next draw paints all of it.
    void redraw_all() { whole_ = true; }

    // Scales the runs of columns of the source rows marked in `changed` (every pixel
    // when the whole output is due) into `out` (out_w x out_h pixels, `out_pitch`
    // pixels from row to row) and returns the rectangles written, top down. `source`
    // holds source_h rows of source_w pixels; `changed` has source_h entries.
    const std::vector<Rect>& draw(const std::uint32_t* source, std::span<const ColumnRuns> changed,
                                  std::uint32_t* out, std::ptrdiff_t out_pitch);

  private:
    // One output row or column: the blend of source rows (or columns) `first` and
    // `second`, `weight` out of kOne of the second. `weight` is 0 when both are one.
    struct Tap {
        int first, second, weight;
    };
    // `count` output columns in a row that show the same: one source pixel whole, or
    // (one column) a blend.
    struct Run {
        Tap tap;
        int count;
    };
    static constexpr int kOne = 4096;
    static std::vector<Tap> taps(int source, int multiple, int out);
    // The row pair's blend, rounded (the source row itself when it is one row), and
    // at full precision when columns blend again.
    // Only source columns [from, to) are blended.
    const std::uint32_t* blend_rows(const std::uint32_t* source, const Tap& row, int from, int to);
    // Output columns [from, to) of the area, written at out + from.
    void scale_line(const std::uint32_t* line, std::uint32_t* out, int from, int to) const;
    void paint_bars(std::uint32_t* out, std::ptrdiff_t out_pitch) const;
    // One output row's spans: output columns [from, to), which show source columns
    // [blend_from, blend_to) (the changed ones and one either side, whose edges blend).
    struct Span {
        int from, to, blend_from, blend_to;
    };
    // Finds the spans of an output row that shows source rows whose runs are `a` and
    // `b`: each run's output columns, those that meet joined.
    void find_spans(const ColumnRuns& a, const ColumnRuns& b);
    void add_span(ColumnRange columns);
    // Adds the rectangles of output row y's spans to written_, or lengthens the row
    // above's (which begin at above_rects) when they have the same columns.
    void add_rects(int y, bool above_drawn, std::size_t& above_rects);

    int source_w_ = 0, source_h_ = 0, out_w_ = 0, out_h_ = 0;
    Rect area_{0, 0, 0, 0};
    std::vector<Tap> row_taps_;
    std::vector<Run> column_runs_;
    // For source column c, the first output column that shows any of it, and one
    // past the last: a change in columns [a, b) rewrites [first_out_[a], end_out_[b - 1]).
    std::vector<int> first_out_, end_out_;
    bool columns_blend_ = false;
    // Repeats each pixel of a line whole across the area, when no column blends and
    // the area is a whole multiple of the source wide; else null.
    void (*repeat_)(const std::uint32_t* line, int width, std::uint32_t* out) = nullptr;
    bool whole_ = true;
    std::vector<std::uint32_t> line_;                // the row pair's blend, rounded
    std::vector<std::uint32_t> red_, green_, blue_;  // the same in 1/kOne steps
    std::vector<Rect> written_;
    std::array<Span, 2 * ColumnRuns::kMaxRuns> spans_{};
    int span_count_ = 0;
};

}  // namespace cs
