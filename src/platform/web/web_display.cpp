// SPDX-License-Identifier: MIT
#include "platform/web/web_display.h"

#include "platform/web/web_host.h"

// The page side, in web/cloudspell_lib.js.
extern "C" {
// Zero means the screen could not be opened; WebDisplay::open() then reports failure.
int cs_web_open_screen();
// Rows first to first + count - 1 of a picture `width` pixels wide, in RGBA bytes.
void cs_web_show_rows(const std::uint32_t* pixels, int width, int first, int count);
void cs_web_toggle_fullscreen();
void cs_web_speech_switched(int on);
void cs_web_announce(const char* text, int length);
void cs_web_waiting_for_any_key(int waiting);
void cs_web_waiting_for_answer(int waiting);
}

namespace cs {

bool WebDisplay::open() {
    if (cs_web_open_screen() == 0) {
        return false;
    }
    // Only after the screen has opened, so a failed open registers no input handlers. The call may
    // also rest, letting the page run before open() returns.
    host_.listen();
    return true;
}

void WebDisplay::show(const Machine& pc) {
    if (!picture_.update(pc)) {
        return;
    }
    const int width = picture_.width();
    // Sized for the whole picture, so one index serves both buffers; rows outside the changed runs
    // may hold old pixels but are not sent.
    rgba_.resize(static_cast<std::size_t>(width) * kScreenHeight);
    picture_.for_each_changed_run([&](int first, int count) {
        // At width 320, a run with first 10 and count 2 covers pixels 3200 up to, not including,
        // 3840.
        const std::size_t from = static_cast<std::size_t>(first) * width;
        const std::size_t end = from + static_cast<std::size_t>(count) * width;
        // 0xAARRGGBB to the canvas's byte order: red, green, blue, alpha.
        for (std::size_t i = from; i < end; ++i) {
            const std::uint32_t p = picture_.pixels()[i];
            // Swaps red and blue and leaves alpha and green in place: 0xFF112233 becomes
            // 0xFF332211, which little-endian memory holds as 11 22 33 FF.
            rgba_[i] = (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
        }
        cs_web_show_rows(rgba_.data() + from, width, first, count);
    });
    // Comes last, as the loop above still needs the changed runs.
    picture_.clear_changes();
}

void WebDisplay::toggle_full_screen() {
    cs_web_toggle_fullscreen();
}

void WebDisplay::speech_switched(bool on) {
    cs_web_speech_switched(on ? 1 : 0);
}

// The length goes along because a string_view need not end in a null byte.
void WebDisplay::announce(std::string_view text) {
    cs_web_announce(text.data(), static_cast<int>(text.size()));
}

void WebDisplay::waiting_for_any_key(bool waiting) {
    cs_web_waiting_for_any_key(waiting ? 1 : 0);
}

void WebDisplay::waiting_for_answer(bool waiting) {
    cs_web_waiting_for_answer(waiting ? 1 : 0);
}

}  // namespace cs
