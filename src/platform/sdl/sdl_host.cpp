// SPDX-License-Identifier: MIT
#include "platform/sdl/sdl_host.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <utility>

#include "platform/sdl/sdl_keys.h"

namespace cs {

namespace {
// A tight polling loop (the title, the quit panel, the end screens) dozes this
// long between polls when nothing happens; any input wakes it at once, and
// nothing else can change what such a loop is waiting for.
constexpr int kDozeMs = 50;
// A wait for input ends by the next tick at the latest: 54.9 ms, rounded up.
constexpr int kTickWaitMs = 55;
// A tick's sleep ends with this much slept on its own.
constexpr std::chrono::microseconds kLastStretch{1500};
}  // namespace

SdlHost::SdlHost(Machine& pc, SdlDisplay& display, std::string records_path,
                 std::string records_header)
    : RealTimeHost(display),
      pc_(pc),
      display_(display),
      start_(std::chrono::steady_clock::now()),
      records_(std::move(records_path), std::move(records_header)) {
    // A closed pipe on standard output would otherwise end the process with SIGPIPE;
    // ignored, the failing write just returns an error that the console drops.
    std::signal(SIGPIPE, SIG_IGN);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");  // SIGINT and SIGTERM arrive as SDL_QUIT
}

std::uint64_t SdlHost::elapsed_ns() const {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now() - start_)
                                          .count());
}

// Nothing the game does reads input between two tick boundaries, so a tick's
// sleep takes the events made meanwhile only at its end, in the order they were made;
// waking on each event, as a wait for input does, would only cost wake-ups. It sleeps
// in two stretches, the last one short: a thread wakes later from a whole tick's sleep
// than from a short one (on a virtual machine, a median 0.15 ms after the boundary
// against 0.09 ms), and the frame after the boundary waits for that wake-up.
void SdlHost::sleep_until(std::uint64_t deadline_ns) {
    const auto deadline = start_ + std::chrono::nanoseconds(deadline_ns);
    std::this_thread::sleep_until(deadline - kLastStretch);
    std::this_thread::sleep_until(deadline);
    pump_events();
}

std::uint64_t SdlHost::ms_since_midnight() const {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000ull +
           static_cast<std::uint64_t>(ms);
}

void SdlHost::doze() {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, kDozeMs) != 0) {
        handle(event);
    }
}

void SdlHost::wait_for_input() {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, kTickWaitMs) != 0) {
        handle(event);
    }
}

void SdlHost::collect_input() {
    if (pumped_tick_ != current_tick()) {
        pump_events();
    }
}

void SdlHost::input_flushed(Flush /*what*/) {
    pump_events();
}

void SdlHost::pump_events() {
    // One look at the system's queue, then SDL's queue emptied: SDL_PollEvent would
    // ask the X server again for every event taken.
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        handle(event);
    }
    pumped_tick_ = current_tick();
}

void SdlHost::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            pc_.request_close();
            break;
        case SDL_WINDOWEVENT:
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            display_.invalidate();
            break;
        case SDL_KEYDOWN: {
            const SDL_Keysym& k = event.key.keysym;
            const bool enter = k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER;
            if (full_screen_key(enter, k.sym == SDLK_F11, (k.mod & KMOD_ALT) != 0,
                                event.key.repeat != 0)) {
                break;
            }
            if (const auto word = translate_key(k.sym, k.scancode, k.mod)) {
                pc_.key_typed(*word);  // a full buffer drops the key, as the BIOS did
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            int x = 0, y = 0;
            display_.window_to_driver(event.motion.x, event.motion.y, x, y);
            pc_.mouse_device().set_touch_input(event.motion.which == SDL_TOUCH_MOUSEID);
            pc_.mouse_device().device_move(x, y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                int x = 0, y = 0;
                display_.window_to_driver(event.button.x, event.button.y, x, y);
                pc_.mouse_device().set_touch_input(event.button.which == SDL_TOUCH_MOUSEID);
                pc_.mouse_device().device_button(event.type == SDL_MOUSEBUTTONDOWN, x, y,
                                                 event.button.clicks);
            }
            break;
        default:
            break;
    }
}

void SdlHost::console_output(std::string_view text) {
    // A closed or failing standard output must not stop the program: errors are dropped.
    const std::string out = terminal_.feed(text);
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

void SdlHost::cursor_placed() {
    const std::string out = terminal_.cursor_placed();
    std::fwrite(out.data(), 1, out.size(), stdout);
}

void SdlHost::exit_process(int status) {
    // The process ends without the machine's destructors: the records still
    // queued are written now.
    records_.finish();
    const std::string end = terminal_.finish();
    std::fwrite(end.data(), 1, end.size(), stdout);
    std::fflush(stdout);
    SDL_Quit();
    std::exit(status);
}

}  // namespace cs
