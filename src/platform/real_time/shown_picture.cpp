// SPDX-License-Identifier: MIT
#include "platform/real_time/shown_picture.h"

#include <algorithm>
#include <cstring>

namespace cs {

bool ShownPicture::pointer_visible(const Machine& pc) {
    return pc.video_mode() == VideoMode::graphics && pc.mouse().drawn();
}

// The size test also protects row_changes, which reads both pictures at the same offsets without
// checking their lengths.
bool ShownPicture::all_changed(const Machine& pc) const {
    return !recorded_ || pc.video_mode() != mode_ || pc.shown_content().size() != content_.size() ||
           pc.palette() != palette_;
}

// The four-iterator std::equal compares lengths too, so pictures of different sizes count as
// changed. recorded_ is not consulted: after forget() this can still return false, while
// all_changed returns true.
bool ShownPicture::content_changed(const Machine& pc) const {
    const std::span<const std::uint8_t> content = pc.shown_content();
    return !std::equal(content.begin(), content.end(), content_.begin(), content_.end());
}

void ColumnRuns::add(ColumnRange run) {
    if (run.first >= run.end) {
        return;
    }
    // With the last run ending at 10, a run from 25 (gap 15) extends it, and one from 26 (gap 16)
    // stays separate.
    if (count_ > 0 && run.first - runs_[count_ - 1].end < kJoinGap) {
        runs_[count_ - 1].end = run.end;
        return;
    }
    if (count_ == kMaxRuns) {
        // Full: the closest two neighbours become one, the new run among them.
        int closest = kMaxRuns - 1;  // the gap before the new run
        int gap = run.first - runs_[closest].end;
        for (int i = 0; i + 1 < kMaxRuns; ++i) {
            // Strictly less, so on a tie the new run's own gap wins and nothing has to move.
            if (runs_[i + 1].first - runs_[i].end < gap) {
                closest = i;
                gap = runs_[i + 1].first - runs_[i].end;
            }
        }
        if (closest == kMaxRuns - 1) {
            runs_[closest].end = run.end;
            return;
        }
        // With closest 2, run 2 takes run 3's end, runs 4 to 7 move down to 3 to 6, and slot 7 is
        // free for the new run.
        runs_[closest].end = runs_[closest + 1].end;
        std::copy(runs_.begin() + closest + 2, runs_.end(), runs_.begin() + closest + 1);
        --count_;
    }
    runs_[count_++] = run;
}

ColumnRuns ShownPicture::row_changes(const Machine& pc, int row) const {
    const std::size_t at = static_cast<std::size_t>(row) * kScreenWidth;
    const std::uint8_t* shown = content_.data() + at;
    const std::uint8_t* now = pc.shown_content().data() + at;
    ColumnRuns runs;
    if (std::memcmp(shown, now, kScreenWidth) == 0) {
        return runs;
    }
    for (int x = 0; x < kScreenWidth;) {
        if (shown[x] == now[x]) {
            ++x;
            continue;
        }
        const int first = x;
        while (x < kScreenWidth && shown[x] != now[x]) {
            ++x;
        }
        runs.add({first, x});
    }
    return runs;
}

bool ShownPicture::pointer_changed(const Machine& pc) const {
    const bool visible = pointer_visible(pc);
    // Moves while hidden are no change; reappearing is caught by the first test.
    return visible != pointer_visible_ ||
           (visible && (pc.mouse().pixel_x() != pointer_x_ || pc.mouse().y() != pointer_y_));
}

void ShownPicture::record(const Machine& pc, const std::array<bool, kScreenHeight>& rows) {
    const std::span<const std::uint8_t> content = pc.shown_content();
    // Copying by rows needs a full graphics picture already in content_. After forget(), a mode
    // change or in text mode, everything is copied and the marks are ignored.
    if (recorded_ && mode_ == VideoMode::graphics && pc.video_mode() == VideoMode::graphics) {
        for (int y = 0; y < kScreenHeight; ++y) {
            // An unmarked row keeps its old bytes, so a change missed here still shows up in the
            // next comparison.
            if (rows[static_cast<std::size_t>(y)]) {
                const std::size_t at = static_cast<std::size_t>(y) * kScreenWidth;
                std::memcpy(content_.data() + at, content.data() + at, kScreenWidth);
            }
        }
    } else {
        content_.assign(content.begin(), content.end());
    }
    // Set only now, because the branch above depends on the previous recorded_ and mode_.
    recorded_ = true;
    mode_ = pc.video_mode();
    palette_ = pc.palette();
    pointer_visible_ = pointer_visible(pc);
    pointer_x_ = pc.mouse().pixel_x();
    pointer_y_ = pc.mouse().y();
}

}  // namespace cs
