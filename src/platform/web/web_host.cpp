// SPDX-License-Identifier: MIT
#include "platform/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/pc/tick_clock.h"
#include "platform/web/dom_keys.h"

// The page side, in web/cloudspell_lib.js.
extern "C" {
int cs_web_pointer_x(double client_x);  // driver units, clamped to the picture
int cs_web_pointer_y(double client_y);
int cs_web_touch_input();   // 1 when the latest pointer event came from a touch screen
int cs_web_press_clicks();  // the browser's count of the latest press's clicks, 0 when none
double cs_web_ms_since_midnight();
void cs_web_start_sound();
void cs_web_waiting_for_key();
// Sleeps ms (below zero: with no deadline) or, when input_ends, until cs_web_wake.
void cs_web_rest(double ms, int input_ends);
void cs_web_wake();  // input arrived
void cs_web_stopped(int status);
void cs_web_keep_record(const char* row, int length);
// The page's local date and time with its offset, as 2024-05-01T14:03:09+02:00;
// writes at most `size` bytes and returns how many.
int cs_web_local_date_time(char* text, int size);
void cs_web_console(const char* text, int length);  // the browser's console, by lines
}

namespace cs {

namespace {
constexpr std::uint64_t kNoDeadline = UINT64_MAX;
// While the speaker sounds, sleeps wake this often to keep the audio output fed.
constexpr std::uint64_t kFeedSliceNs = 20'000'000;
// Work the game does without a rest before it lets the page run: well within the
// 50 ms a browser takes for a long task, on a phone's CPU too, with room for a step
// that runs on past it and for a busy machine keeping the page's thread waiting.
constexpr std::uint64_t kBusyNs = 4'000'000;
constexpr const char* kScreen = "#screen";
}  // namespace

WebHost::WebHost(Machine& pc, WebDisplay& display, WebSound& sound)
    : RealTimeHost(display),
      pc_(pc),
      display_(display),
      sound_(sound),
      start_ms_(emscripten_get_now()) {}

void WebHost::listen() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, on_key);
    emscripten_set_mousedown_callback(kScreen, this, true, on_mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, on_mouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, on_mouse);
    breathe();  // the page's input comes from now on, while the game rests
}

std::uint64_t WebHost::elapsed_ns() const {
    return static_cast<std::uint64_t>(std::max(0.0, (emscripten_get_now() - start_ms_) * 1e6));
}

void WebHost::rest(std::uint64_t deadline_ns, bool input_ends) {
    const std::uint64_t now = elapsed_ns();
    if (sound_.sounding()) {
        deadline_ns = std::min(deadline_ns, now + kFeedSliceNs);
    }
    double ms = -1;
    if (deadline_ns != kNoDeadline) {
        ms = deadline_ns > now ? std::ceil(static_cast<double>(deadline_ns - now) / 1e6) : 0;
    }
    cs_web_rest(ms, input_ends ? 1 : 0);
    rested_at_ns_ = elapsed_ns();
    feed_speaker();
}

void WebHost::breathe() {
    const std::uint64_t now = elapsed_ns();
    if (now - rested_at_ns_ >= kBusyNs) {
        rest(now, false);
    }
}

void WebHost::sleep_until(std::uint64_t deadline_ns) {
    feed_speaker();
    // At least one rest, however late: the page shows the frame and takes input.
    do {
        rest(deadline_ns, false);
    } while (elapsed_ns() < deadline_ns);
}

std::uint64_t WebHost::ms_since_midnight() const {
    return static_cast<std::uint64_t>(cs_web_ms_since_midnight());
}

void WebHost::key_poll() {
    breathe();
    cs_web_waiting_for_key();
    feed_speaker();
}

void WebHost::tick_handler_installed() {
    breathe();
    RealTimeHost::tick_handler_installed();
}

// The game polls for input and nothing else: nothing changes until some arrives.
void WebHost::doze() {
    rest(kNoDeadline, true);
}

void WebHost::wait_for_input() {
    rest(tick_time_ns(current_tick() + 1), true);
}

// The page hands its events to the game only while the game sleeps, so one made while
// the game was busy arrives after a flush that came later; its time tells. (A browser
// that gives an event no time, 0, is taken at its word: the event is new.)
void WebHost::input_flushed(Flush what) {
    presses_flushed_at_ms_ = emscripten_get_now();
    if (what == Flush::keys_and_presses) {
        keys_flushed_at_ms_ = presses_flushed_at_ms_;
    }
}

bool WebHost::made_before(double timestamp_ms, double flushed_at_ms) {
    return timestamp_ms > 0 && timestamp_ms < flushed_at_ms;
}

EM_BOOL WebHost::on_key(int, const EmscriptenKeyboardEvent* e, void* self) {
    auto& host = *static_cast<WebHost*>(self);
    cs_web_start_sound();  // browsers allow sound only from a key press or click
    const std::string_view code = e->code;
    const bool enter = code == "Enter" || code == "NumpadEnter";
    if (host.full_screen_key(enter, code == "F11", e->altKey, e->repeat)) {
        return EM_TRUE;
    }
    if (const auto word =
            translate_dom_key(code, e->key,
                              {static_cast<bool>(e->shiftKey), static_cast<bool>(e->ctrlKey),
                               static_cast<bool>(e->altKey)});
        word && !made_before(e->timestamp, host.keys_flushed_at_ms_)) {
        host.pc_.key_typed(*word);  // a full buffer drops the key, as the BIOS did
        cs_web_wake();
    }
    // The browser keeps its own shortcuts (Ctrl+R, Ctrl+W...); every other key is the game's.
    return e->ctrlKey || e->metaKey ? EM_FALSE : EM_TRUE;
}

EM_BOOL WebHost::on_mouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto& host = *static_cast<WebHost*>(self);
    MouseDriver& mouse = host.pc_.mouse_device();
    const int x = cs_web_pointer_x(e->clientX), y = cs_web_pointer_y(e->clientY);
    mouse.set_touch_input(cs_web_touch_input() != 0);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        mouse.device_move(x, y);
        cs_web_wake();  // the pointer is drawn where it went
        return EM_FALSE;
    }
    if (e->button != 0) {
        return EM_FALSE;  // only the left button exists for the game
    }
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    if (down && made_before(e->timestamp, host.presses_flushed_at_ms_)) {
        mouse.device_move(x, y);  // the pointer is there; the press was for a screen gone
    } else {
        // The browser counts a double click, and some a double tap; our own count,
        // by the event's time, catches a double tap where the browser does not.
        const int clicks =
            down ? std::max(cs_web_press_clicks(), host.click_counter_.press(e->timestamp, x, y))
                 : 1;
        mouse.device_button(down, x, y, clicks);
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

std::string WebHost::local_date_time() const {
    char text[32];
    return {text, static_cast<std::size_t>(cs_web_local_date_time(text, sizeof text))};
}

void WebHost::console_output(std::string_view text) {
    cs_web_console(text.data(), static_cast<int>(text.size()));
}

void WebHost::exit_process(int status) {
    // A page has no process to end: the last screen stays, and nothing runs any more.
    display_.show(pc_);
    emscripten_html5_remove_all_event_listeners();
    cs_web_stopped(status);
    emscripten_force_exit(status);
    __builtin_unreachable();
}

void WebHost::keep_record(std::string_view row) {
    cs_web_keep_record(row.data(), static_cast<int>(row.size()));
}

}  // namespace cs
