// SPDX-License-Identifier: MIT
#include "platform/real_time/changed_picture.h"

#include <algorithm>

#include "platform/real_time/argb_render.h"

namespace cs {

void ChangedPicture::mark_rows(int from, int to) {
    for (int y = from; y < to; ++y) {
        changed_rows_[y] = true;
        changed_columns_[y] = ColumnRuns({0, width_});
    }
}

bool ChangedPicture::update(const Machine& pc) {
    const bool graphics = pc.video_mode() == VideoMode::graphics;
    const int width = graphics ? kScreenWidth : kTextColumns * 8;
    if (width != width_) {
        width_ = width;
        rgba_.assign(static_cast<std::size_t>(width) * kScreenHeight, 0);
        shown_.forget();
    }

    // The rows whose pixels changed; all of them when the colours or the mode did.
    const bool whole = shown_.all_changed(pc);
    if (!whole && graphics) {
        for (int y = 0; y < kScreenHeight; ++y) {
            changed_columns_[y] = shown_.row_changes(pc, y);
            changed_rows_[y] = !changed_columns_[y].empty();
        }
    } else if (whole || shown_.content_changed(pc)) {
        mark_rows(0, kScreenHeight);
    } else {
        clear_changes();
    }

    // The pointer: the rows it left and the rows it covers now. Wherever it is drawn
    // again all its rows are converted afresh, so its inverting pixels apply once.
    const MouseDriver& mouse = pc.mouse();
    const bool pointer_visible = ShownPicture::pointer_visible(pc);
    const int pointer_y = mouse.y() - mouse.shape().hotspot_y;
    const int pointer_top = std::clamp(pointer_y, 0, kScreenHeight);
    const int pointer_end = pointer_visible ? std::clamp(pointer_y + 16, 0, kScreenHeight) : 0;
    if (shown_.pointer_changed(pc)) {
        mark_rows(shown_pointer_top_, shown_pointer_end_);
        mark_rows(pointer_top, pointer_end);
    }
    bool draw_pointer = false;
    for (int y = pointer_top; y < pointer_end; ++y) {
        draw_pointer = draw_pointer || changed_rows_[y];
    }
    if (draw_pointer) {
        mark_rows(pointer_top, pointer_end);
    }
    if (std::find(changed_rows_.begin(), changed_rows_.end(), true) == changed_rows_.end()) {
        return false;
    }

    shown_.record(pc, changed_rows_);
    shown_pointer_top_ = pointer_top;
    shown_pointer_end_ = pointer_end;

    if (graphics) {
        for_each_changed_run(
            [&](int first, int count) { render_graphics_rows(pc, rgba_.data(), first, count); });
        if (draw_pointer) {
            render_pointer(pc, rgba_.data());
        }
    } else {
        render_text_screen(pc, rgba_.data());
    }
    return true;
}

}  // namespace cs
