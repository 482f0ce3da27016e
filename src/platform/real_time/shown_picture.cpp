// SPDX-License-Identifier: MIT
#include "platform/real_time/shown_picture.h"

#include <algorithm>
#include <cstring>

namespace cs {

// Compares the machine with a copy of what was last shown, and record replaces that copy. The
// const queries have to run before record, since afterwards they find no difference. all_changed
// also guards row_changes, which relies on a stored picture of the same size.
bool ShownPicture::pointer_visible(const Machine& pc) {
    return pc.video_mode() == VideoMode::graphics && pc.mouse().drawn();
}

bool ShownPicture::all_changed(const Machine& pc) const {
    return !recorded_ || pc.video_mode() != mode_ || pc.shown_content().size() != content_.size() ||
           pc.palette() != palette_;
}

bool ShownPicture::content_changed(const Machine& pc) const {
    const std::span<const std::uint8_t> content = pc.shown_content();
    // With both ends given, std::equal also reports contents of different lengths as unequal.
    return !std::equal(content.begin(), content.end(), content_.begin(), content_.end());
}

ColumnRange ShownPicture::row_changes(const Machine& pc, int row) const {
    const std::size_t at = static_cast<std::size_t>(row) * kScreenWidth;
    const std::uint8_t* shown = content_.data() + at;
    const std::uint8_t* now = pc.shown_content().data() + at;
    // This return also bounds the two loops below: past it at least one byte differs, so both stop
    // inside the row. Differences at columns 10 and 20 give {10, 21}.
    if (std::memcmp(shown, now, kScreenWidth) == 0) {
        return {};
    }
    int first = 0;
    while (shown[first] == now[first]) {
        ++first;
    }
    int end = kScreenWidth;
    while (shown[end - 1] == now[end - 1]) {
        --end;
    }
    return {first, end};
}

bool ShownPicture::pointer_changed(const Machine& pc) const {
    const bool visible = pointer_visible(pc);
    // Movement while hidden does not count, as it changes no pixel.
    return visible != pointer_visible_ ||
           (visible && (pc.mouse().pixel_x() != pointer_x_ || pc.mouse().y() != pointer_y_));
}

void ShownPicture::record(const Machine& pc) {
    const std::span<const std::uint8_t> content = pc.shown_content();
    recorded_ = true;
    mode_ = pc.video_mode();
    // A copy is needed because the span refers to the machine's own memory, which goes on
    // changing.
    content_.assign(content.begin(), content.end());
    palette_ = pc.palette();
    pointer_visible_ = pointer_visible(pc);
    pointer_x_ = pc.mouse().pixel_x();
    pointer_y_ = pc.mouse().y();
}

}  // namespace cs
