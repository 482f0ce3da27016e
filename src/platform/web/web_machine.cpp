// SPDX-License-Identifier: MIT
#include "platform/web/web_machine.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/dom_keys.h"
#include "platform/tick_clock.h"

// The page side, in web/cloudspell_lib.js.
extern "C" {
int cs_web_open_screen();
// Rows first to first + count - 1 of a picture `width` pixels wide, in RGBA bytes.
void cs_web_show_rows(const std::uint32_t* pixels, int width, int first, int count);
void cs_web_toggle_fullscreen();
int cs_web_pointer_x(double client_x);  // driver units, clamped to the picture
int cs_web_pointer_y(double client_y);
int cs_web_touch_input();  // 1 when the latest pointer event came from a touch screen
double cs_web_ms_since_midnight();
void cs_web_start_sound();
int cs_web_sound_rate();  // 0 until the audio output takes samples
void cs_web_play(const float* samples, int count);
void cs_web_sound_quiet();  // no samples until the next sound: the output may rest
void cs_web_waiting_for_key();
// Sleeps ms (below zero: with no deadline) or, when input_ends, until cs_web_wake.
void cs_web_rest(double ms, int input_ends);
void cs_web_wake();  // input arrived
void cs_web_stopped(int status);
void cs_web_say(const char* text, int length);
void cs_web_stop_saying();
}

namespace cs {

namespace {
constexpr std::uint64_t kNoDeadline = UINT64_MAX;
// While the speaker sounds, sleeps wake this often to keep the audio output fed.
constexpr std::uint64_t kFeedSliceNs = 20'000'000;
constexpr const char* kScreen = "#screen";
}  // namespace

WebMachine::WebMachine() : start_ms_(emscripten_get_now()) {}

bool WebMachine::vga_present() {
    if (cs_web_open_screen() == 0) {
        return false;
    }
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, on_key);
    emscripten_set_mousedown_callback(kScreen, this, true, on_mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, on_mouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, on_mouse);
    return true;
}

std::uint64_t WebMachine::elapsed_ns() const {
    return static_cast<std::uint64_t>(std::max(0.0, (emscripten_get_now() - start_ms_) * 1e6));
}

void WebMachine::rest(std::uint64_t deadline_ns, bool input_ends) {
    const std::uint64_t now = elapsed_ns();
    if (sounding()) {
        deadline_ns = std::min(deadline_ns, now + kFeedSliceNs);
    }
    double ms = -1;
    if (deadline_ns != kNoDeadline) {
        ms = deadline_ns > now ? std::ceil(static_cast<double>(deadline_ns - now) / 1e6) : 0;
    }
    cs_web_rest(ms, input_ends ? 1 : 0);
    feed_speaker();
}

void WebMachine::sleep_until(std::uint64_t deadline_ns) {
    feed_speaker();
    // At least one rest, however late: the page shows the frame and takes input.
    do {
        rest(deadline_ns, false);
    } while (elapsed_ns() < deadline_ns);
}

std::uint64_t WebMachine::ms_since_midnight() const {
    return static_cast<std::uint64_t>(cs_web_ms_since_midnight());
}

bool WebMachine::take_key(KeyWord& key) {
    show_picture();
    cs_web_waiting_for_key();
    feed_speaker();
    return keys_.pop(key);
}

// The game polls for input and nothing else: nothing changes until some arrives.
void WebMachine::doze() {
    rest(kNoDeadline, true);
}

void WebMachine::do_wait_for_input() {
    show_picture();
    rest(tick_time_ns(current_tick() + 1), true);
}

// The page hands its events to the game only while the game sleeps, so one made while
// the game was busy arrives after a flush that came later; its time tells. (A browser
// that gives an event no time, 0, is taken at its word: the event is new.)
void WebMachine::do_flush_input() {
    flushed_at_ms_ = emscripten_get_now();
    PcMachine::do_flush_input();
}

bool WebMachine::made_before_flush(double timestamp_ms) const {
    return timestamp_ms > 0 && timestamp_ms < flushed_at_ms_;
}

void WebMachine::speaker_changed() {
    // The game changes the speaker right after a tick: the change belongs on that
    // tick's boundary, so every note lasts exactly its ticks, whatever the page's lag.
    speaker_.change(current_tick(), {tone_divisor(), speaker_on()});
}

void WebMachine::do_say(std::string_view text) {
    cs_web_say(text.data(), static_cast<int>(text.size()));
}

void WebMachine::do_stop_saying() {
    cs_web_stop_saying();
}

void WebMachine::toggle_full_screen() {
    cs_web_toggle_fullscreen();
}

void WebMachine::feed_speaker() {
    const std::uint64_t now = elapsed_ns();
    if (!speaker_.started()) {
        // Only an output at the synthesiser's rate plays the notes at their pitch.
        if (cs_web_sound_rate() != static_cast<int>(kSampleRate)) {
            return;
        }
        speaker_.start(now);
    }
    if (speaker_.quiet()) {
        speaker_.skip_until(now);  // the output plays silence when it has no samples
        cs_web_sound_quiet();
        return;
    }
    samples_.clear();
    speaker_.render_until(now, samples_);
    if (!samples_.empty()) {
        cs_web_play(samples_.data(), static_cast<int>(samples_.size()));
    }
}

void WebMachine::show_picture() {
    if (!picture_.update(*this)) {
        return;
    }
    const int width = picture_.width();
    rgba_.resize(static_cast<std::size_t>(width) * kScreenHeight);
    picture_.for_each_changed_run([&](int first, int count) {
        const std::size_t from = static_cast<std::size_t>(first) * width;
        const std::size_t end = from + static_cast<std::size_t>(count) * width;
        // 0xAARRGGBB to the canvas's byte order: red, green, blue, alpha.
        for (std::size_t i = from; i < end; ++i) {
            const std::uint32_t p = picture_.pixels()[i];
            rgba_[i] = (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
        }
        cs_web_show_rows(rgba_.data() + from, width, first, count);
    });
    picture_.clear_changes();
}

EM_BOOL WebMachine::on_key(int, const EmscriptenKeyboardEvent* e, void* self) {
    auto& pc = *static_cast<WebMachine*>(self);
    cs_web_start_sound();  // browsers allow sound only from a key press or click
    const std::string_view code = e->code;
    const bool enter = code == "Enter" || code == "NumpadEnter";
    if (pc.full_screen_key(enter, code == "F11", e->altKey, e->repeat)) {
        return EM_TRUE;
    }
    if (const auto word =
            translate_dom_key(code, e->key,
                              {static_cast<bool>(e->shiftKey), static_cast<bool>(e->ctrlKey),
                               static_cast<bool>(e->altKey)});
        word && !pc.made_before_flush(e->timestamp)) {
        pc.keys_.push(*word);  // a full buffer drops the key, as the BIOS did
        cs_web_wake();
    }
    // The browser keeps its own shortcuts (Ctrl+R, Ctrl+W...); every other key is the game's.
    return e->ctrlKey || e->metaKey ? EM_FALSE : EM_TRUE;
}

EM_BOOL WebMachine::on_mouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto& pc = *static_cast<WebMachine*>(self);
    const int x = cs_web_pointer_x(e->clientX), y = cs_web_pointer_y(e->clientY);
    pc.mouse_.set_touch_input(cs_web_touch_input() != 0);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        pc.mouse_.device_move(x, y);
        cs_web_wake();  // the pointer is drawn where it went
        return EM_FALSE;
    }
    if (e->button != 0) {
        return EM_FALSE;  // only the left button exists for the game
    }
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    if (down && pc.made_before_flush(e->timestamp)) {
        pc.mouse_.device_move(x, y);  // the pointer is there; the press was for a screen gone
    } else {
        pc.mouse_.device_button(down, x, y);
    }
    cs_web_wake();
    if (down) {
        cs_web_start_sound();
        // The press keeps its default action: in a frame of another page, that is
        // what gives the frame the keyboard.
        return EM_FALSE;
    }
    return EM_TRUE;
}

void WebMachine::console_output(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void WebMachine::exit_process(int status) {
    // A page has no process to end: the last screen stays, and nothing runs any more.
    show_picture();
    emscripten_html5_remove_all_event_listeners();
    cs_web_stopped(status);
    emscripten_force_exit(status);
    __builtin_unreachable();
}

}  // namespace cs
