// SPDX-License-Identifier: MIT
#include "platform/sdl/sharp_scaler.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace cs {

namespace {
constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kBlack = kOpaque;

std::uint32_t red(std::uint32_t p) {
    return (p >> 16) & 0xFFu;
}
std::uint32_t green(std::uint32_t p) {
    return (p >> 8) & 0xFFu;
}
std::uint32_t blue(std::uint32_t p) {
    return p & 0xFFu;
}

// A line of `width` pixels, each repeated `Multiple` times: the columns of a window
// that is a whole multiple of the picture wide. A count known when compiling lets
// the compiler unroll and vectorise what fill_n does one run at a time.
template <int Multiple>
void repeat_pixels(const std::uint32_t* line, int width, std::uint32_t* out) {
    for (int x = 0; x < width; ++x) {
        const std::uint32_t pixel = line[x] | kOpaque;
        for (int k = 0; k < Multiple; ++k) {
            out[k] = pixel;
        }
        out += Multiple;
    }
}

using RepeatPixels = void (*)(const std::uint32_t*, int, std::uint32_t*);
// The whole multiples the scaler meets in common windows: 1 to 12 (320 to 3840 wide).
template <int... Multiples>
constexpr std::array<RepeatPixels, sizeof...(Multiples)> repeat_table(
    std::integer_sequence<int, Multiples...> /*multiples*/) {
    return {&repeat_pixels<Multiples + 1>...};
}
constexpr auto kRepeat = repeat_table(std::make_integer_sequence<int, 12>{});
}  // namespace

SharpScaler::Rect SharpScaler::picture_area(int out_w, int out_h) {
    if (out_w <= 0 || out_h <= 0) {
        return {0, 0, 0, 0};
    }
    // 320 x 200 shown at 4:3, as a VGA monitor stretched it. Products in 64 bits:
    // a window may be any size at all.
    std::int64_t w = out_w, h = static_cast<std::int64_t>(out_w) * 3 / 4;
    if (h > out_h) {
        h = out_h;
        w = static_cast<std::int64_t>(out_h) * 4 / 3;
    }
    w = std::clamp<std::int64_t>(w, 1, out_w);
    h = std::clamp<std::int64_t>(h, 1, out_h);
    return {static_cast<int>((out_w - w) / 2), static_cast<int>((out_h - h) / 2),
            static_cast<int>(w), static_cast<int>(h)};
}

std::vector<SharpScaler::Tap> SharpScaler::taps(int source, int multiple, int out) {
    // Output pixel o samples the enlarged line (source * multiple pixels) at
    // u = (o + 1/2) * enlarged / out - 1/2, between enlarged pixels floor(u) and the
    // next; each enlarged pixel is source pixel (its index / multiple). Kept in whole
    // numbers: u = num / (2 * out).
    const std::int64_t enlarged = static_cast<std::int64_t>(source) * multiple;
    const std::int64_t twice_out = 2 * static_cast<std::int64_t>(out);
    std::vector<Tap> result(static_cast<std::size_t>(out));
    for (int o = 0; o < out; ++o) {
        const std::int64_t num = std::max<std::int64_t>(0, (2 * o + 1) * enlarged - out);
        const std::int64_t at = std::min(num / twice_out, enlarged - 1);
        const std::int64_t next = std::min(at + 1, enlarged - 1);
        const int weight = static_cast<int>(((num - at * twice_out) * kOne + out) / twice_out);
        Tap& tap = result[static_cast<std::size_t>(o)];
        tap.first = static_cast<int>(at / multiple);
        tap.second = static_cast<int>(next / multiple);
        tap.weight = tap.first == tap.second ? 0 : weight;
        if (tap.weight == kOne) {  // rounds to the next pixel outright
            tap.first = tap.second;
            tap.weight = 0;
        }
        if (tap.weight == 0) {
            tap.second = tap.first;
        }
    }
    return result;
}

void SharpScaler::resize(int source_w, int source_h, int out_w, int out_h) {
    if (source_w == source_w_ && source_h == source_h_ && out_w == out_w_ && out_h == out_h_) {
        return;
    }
    source_w_ = source_w;
    source_h_ = source_h;
    out_w_ = out_w;
    out_h_ = out_h;
    whole_ = true;
    area_ = source_w > 0 && source_h > 0 ? picture_area(out_w, out_h) : Rect{0, 0, 0, 0};
    row_taps_.clear();
    column_runs_.clear();
    columns_blend_ = false;
    if (area_.w == 0) {
        return;
    }
    // The smallest whole multiples that cover the area, each way.
    const int multiple_x = (area_.w + source_w - 1) / source_w;
    const int multiple_y = (area_.h + source_h - 1) / source_h;
    const std::vector<Tap> column_taps = taps(source_w, multiple_x, area_.w);
    first_out_.assign(static_cast<std::size_t>(source_w), area_.w);
    end_out_.assign(static_cast<std::size_t>(source_w), 0);
    for (int o = 0; o < area_.w; ++o) {
        const Tap& tap = column_taps[static_cast<std::size_t>(o)];
        for (const int c : {tap.first, tap.second}) {
            int& first = first_out_[static_cast<std::size_t>(c)];
            int& end = end_out_[static_cast<std::size_t>(c)];
            first = std::min(first, o);
            end = std::max(end, o + 1);
        }
    }
    // Columns no output column shows (a window narrower than the picture) take their
    // neighbours' bounds, so that a change in them alone writes nothing.
    for (int c = source_w - 2; c >= 0; --c) {
        const auto i = static_cast<std::size_t>(c);
        first_out_[i] = std::min(first_out_[i], first_out_[i + 1]);
    }
    for (std::size_t c = 1; c < end_out_.size(); ++c) {
        end_out_[c] = std::max(end_out_[c], end_out_[c - 1]);
    }
    for (const Tap& tap : column_taps) {
        Run* last = column_runs_.empty() ? nullptr : &column_runs_.back();
        if (last != nullptr && tap.weight == 0 && last->tap.weight == 0 &&
            last->tap.first == tap.first) {
            ++last->count;
        } else {
            column_runs_.push_back({tap, 1});
            columns_blend_ = columns_blend_ || tap.weight != 0;
        }
    }
    // Every column one source pixel whole, each the same number of times: the line
    // is repeated by a routine made for that number, where there is one.
    repeat_ = nullptr;
    if (!columns_blend_ && area_.w == source_w * multiple_x &&
        static_cast<std::size_t>(multiple_x) <= kRepeat.size()) {
        repeat_ = kRepeat[static_cast<std::size_t>(multiple_x - 1)];
    }
    row_taps_ = taps(source_h, multiple_y, area_.h);
    const auto width = static_cast<std::size_t>(source_w);
    line_.assign(width, kBlack);
    red_.assign(width, 0);
    green_.assign(width, 0);
    blue_.assign(width, 0);
}

const std::uint32_t* SharpScaler::blend_rows(const std::uint32_t* source, const Tap& row, int from,
                                             int to) {
    const std::uint32_t* a = source + static_cast<std::ptrdiff_t>(row.first) * source_w_;
    const std::uint32_t* b = source + static_cast<std::ptrdiff_t>(row.second) * source_w_;
    if (row.weight == 0 && !columns_blend_) {
        return a;
    }
    const auto wb = static_cast<std::uint32_t>(row.weight);
    const std::uint32_t wa = kOne - wb;
    constexpr std::uint32_t half = kOne / 2;
    if (!columns_blend_) {  // the rounded blend is all the columns need
        for (int x = from; x < to; ++x) {
            const std::uint32_t r = red(a[x]) * wa + red(b[x]) * wb;
            const std::uint32_t g = green(a[x]) * wa + green(b[x]) * wb;
            const std::uint32_t bl = blue(a[x]) * wa + blue(b[x]) * wb;
            line_[x] =
                kOpaque | ((r + half) >> 12) << 16 | ((g + half) >> 12) << 8 | (bl + half) >> 12;
        }
        return line_.data();
    }
    for (int x = from; x < to; ++x) {
        const std::uint32_t r = red(a[x]) * wa + red(b[x]) * wb;
        const std::uint32_t g = green(a[x]) * wa + green(b[x]) * wb;
        const std::uint32_t bl = blue(a[x]) * wa + blue(b[x]) * wb;
        red_[x] = r;
        green_[x] = g;
        blue_[x] = bl;
        line_[x] = kOpaque | ((r + half) >> 12) << 16 | ((g + half) >> 12) << 8 | (bl + half) >> 12;
    }
    return line_.data();
}

void SharpScaler::scale_line(const std::uint32_t* line, std::uint32_t* out, int from,
                             int to) const {
    if (repeat_ != nullptr) {  // output column o shows source column o / multiple
        const int multiple = area_.w / source_w_;
        repeat_(line + from / multiple, (to - from) / multiple, out + from);
        return;
    }
    // Most columns repeat one pixel whole; the few at a pixel's edge blend two, from
    // the full-precision row so that each output colour is rounded once.
    constexpr std::uint32_t half = kOne * kOne / 2;
    int o = 0;
    for (const Run& run : column_runs_) {
        const int begin = std::max(o, from);
        const int end = std::min(o + run.count, to);
        o += run.count;
        if (begin >= end) {
            if (o >= to) {
                return;
            }
            continue;
        }
        const Tap& tap = run.tap;
        if (tap.weight == 0) {
            std::fill(out + begin, out + end, line[tap.first] | kOpaque);
            continue;
        }
        const auto a = static_cast<std::size_t>(tap.first);
        const auto b = static_cast<std::size_t>(tap.second);
        const auto wb = static_cast<std::uint32_t>(tap.weight);
        const std::uint32_t wa = kOne - wb;
        const std::uint32_t r = (red_[a] * wa + red_[b] * wb + half) >> 24;
        const std::uint32_t g = (green_[a] * wa + green_[b] * wb + half) >> 24;
        const std::uint32_t bl = (blue_[a] * wa + blue_[b] * wb + half) >> 24;
        out[begin] = kOpaque | r << 16 | g << 8 | bl;
    }
}

void SharpScaler::paint_bars(std::uint32_t* out, std::ptrdiff_t out_pitch) const {
    for (int y = 0; y < out_h_; ++y) {
        std::uint32_t* row = out + y * out_pitch;
        if (y < area_.y || y >= area_.y + area_.h) {
            std::fill(row, row + out_w_, kBlack);
        } else {
            std::fill(row, row + area_.x, kBlack);
            std::fill(row + area_.x + area_.w, row + out_w_, kBlack);
        }
    }
}

void SharpScaler::add_span(ColumnRange columns) {
    const int from = first_out_[static_cast<std::size_t>(columns.first)];
    const int to = end_out_[static_cast<std::size_t>(columns.end - 1)];
    if (from >= to) {
        return;
    }
    const int blend_from = std::max(columns.first - 1, 0);
    const int blend_to = std::min(columns.end + 1, source_w_);
    if (span_count_ > 0 && from <= spans_[span_count_ - 1].to) {  // they meet in the output
        Span& last = spans_[span_count_ - 1];
        last.to = std::max(last.to, to);
        last.blend_to = std::max(last.blend_to, blend_to);
        return;
    }
    spans_[span_count_++] = {from, to, blend_from, blend_to};
}

void SharpScaler::find_spans(const ColumnRuns& a, const ColumnRuns& b) {
    // Both rows' runs, left to right.
    span_count_ = 0;
    const ColumnRange* i = a.begin();
    const ColumnRange* j = b.begin();
    while (i != a.end() || j != b.end()) {
        const bool from_a = j == b.end() || (i != a.end() && i->first <= j->first);
        add_span(from_a ? *i++ : *j++);
    }
}

const std::vector<SharpScaler::Rect>& SharpScaler::draw(const std::uint32_t* source,
                                                        std::span<const ColumnRuns> changed,
                                                        std::uint32_t* out,
                                                        std::ptrdiff_t out_pitch) {
    written_.clear();
    if (area_.w == 0 || source == nullptr || out == nullptr) {
        return written_;
    }
    const bool whole = whole_ || changed.size() < static_cast<std::size_t>(source_h_);
    if (whole) {
        paint_bars(out, out_pitch);
    }
    const ColumnRuns all({0, source_w_});
    const ColumnRuns none;
    bool above_drawn = false;     // the output row above was written in this pass
    std::size_t above_rects = 0;  // where its rectangles begin in written_
    for (int y = 0; y < area_.h; ++y) {
        const Tap& tap = row_taps_[static_cast<std::size_t>(y)];
        // The output columns that show the source columns that changed in either row
        // the output row shows.
        if (whole) {
            find_spans(all, none);
        } else if (tap.second == tap.first) {
            find_spans(changed[static_cast<std::size_t>(tap.first)], none);
        } else {
            find_spans(changed[static_cast<std::size_t>(tap.first)],
                       changed[static_cast<std::size_t>(tap.second)]);
        }
        if (span_count_ == 0) {
            above_drawn = false;
            continue;
        }
        std::uint32_t* row = out + (area_.y + y) * out_pitch + area_.x;
        const Tap* above = y > 0 ? &row_taps_[static_cast<std::size_t>(y - 1)] : nullptr;
        // The row above shows the same source rows: it has the same spans.
        const bool repeat = above_drawn && above->first == tap.first &&
                            above->second == tap.second && above->weight == tap.weight;
        for (int k = 0; k < span_count_; ++k) {
            const Span& span = spans_[k];
            if (repeat) {
                std::memcpy(row + span.from, row + span.from - out_pitch,
                            static_cast<std::size_t>(span.to - span.from) * 4);
            } else {
                scale_line(blend_rows(source, tap, span.blend_from, span.blend_to), row, span.from,
                           span.to);
            }
        }
        add_rects(y, above_drawn, above_rects);
        above_drawn = true;
    }
    if (whole) {
        written_.assign(1, {0, 0, out_w_, out_h_});
    }
    whole_ = false;
    return written_;
}

void SharpScaler::add_rects(int y, bool above_drawn, std::size_t& above_rects) {
    // Rectangles that go on down from the row above, with the same columns, grow.
    const int out_y = area_.y + y;
    bool same =
        above_drawn && written_.size() - above_rects == static_cast<std::size_t>(span_count_);
    for (int k = 0; same && k < span_count_; ++k) {
        const Rect& r = written_[above_rects + static_cast<std::size_t>(k)];
        same = r.x == area_.x + spans_[k].from && r.w == spans_[k].to - spans_[k].from;
    }
    if (same) {
        for (std::size_t i = above_rects; i < written_.size(); ++i) {
            ++written_[i].h;
        }
        return;
    }
    above_rects = written_.size();
    for (int k = 0; k < span_count_; ++k) {
        written_.push_back({area_.x + spans_[k].from, out_y, spans_[k].to - spans_[k].from, 1});
    }
}

}  // namespace cs
