// SPDX-License-Identifier: MIT
#include "platform/sdl/sdl_machine.h"

#include <csignal>
#include <cstdio>
#include <ctime>
#include <iostream>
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
// Below this, sleeping is left to the precise timer instead of the event wait.
constexpr std::uint64_t kFineSleepNs = 2'000'000;
}  // namespace

SdlMachine::SdlMachine(std::string language)
    : start_(std::chrono::steady_clock::now()), language_(std::move(language)) {
    // A closed pipe on standard output would otherwise end the process with SIGPIPE;
    // ignored, the failing write just returns an error that the console drops.
    std::signal(SIGPIPE, SIG_IGN);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");  // SIGINT and SIGTERM arrive as SDL_QUIT
}

SdlMachine::~SdlMachine() = default;

bool SdlMachine::vga_present() {
    std::string reason;
    if (display_.open(reason)) {
        // Sound only once there is a window to play in; without a sound device the
        // game plays on in silence, and says nothing.
        if (audio_.open(start_, &voice_)) {
            voice_.open(language_);
        }
        return true;
    }
    std::cerr << "cloudspell: " << reason << '\n';
    return false;
}

void SdlMachine::do_set_graphics_mode() {
    PcMachine::do_set_graphics_mode();
    display_.invalidate();
}

void SdlMachine::do_set_text_mode() {
    PcMachine::do_set_text_mode();
    display_.invalidate();
}

std::uint64_t SdlMachine::elapsed_ns() const {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now() - start_)
                                          .count());
}

void SdlMachine::sleep_until(std::uint64_t deadline_ns) {
    for (;;) {
        pump_events();
        const std::uint64_t now = elapsed_ns();
        if (now >= deadline_ns) {
            return;
        }
        const std::uint64_t remaining = deadline_ns - now;
        if (remaining > kFineSleepNs) {
            SDL_Event event;
            const int ms = static_cast<int>((remaining - kFineSleepNs / 2) / 1'000'000);
            if (SDL_WaitEventTimeout(&event, ms) != 0) {
                handle(event);
            }
        } else {
            std::this_thread::sleep_until(start_ + std::chrono::nanoseconds(deadline_ns));
        }
    }
}

std::uint64_t SdlMachine::ms_since_midnight() const {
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

bool SdlMachine::take_key(KeyWord& key) {
    display_.show(*this);
    pump_events();
    return keys_.pop(key);
}

void SdlMachine::doze() {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, kDozeMs) != 0) {
        handle(event);
    }
}

void SdlMachine::do_wait_for_input() {
    display_.show(*this);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 55) != 0) {
        handle(event);
    }
}

void SdlMachine::pump_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handle(event);
    }
}

void SdlMachine::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            request_close();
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
                keys_.push(*word);  // a full buffer drops the key, as the BIOS did
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            int x = 0, y = 0;
            display_.window_to_driver(event.motion.x, event.motion.y, x, y);
            mouse_.set_touch_input(event.motion.which == SDL_TOUCH_MOUSEID);
            mouse_.device_move(x, y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                int x = 0, y = 0;
                display_.window_to_driver(event.button.x, event.button.y, x, y);
                mouse_.set_touch_input(event.button.which == SDL_TOUCH_MOUSEID);
                mouse_.device_button(event.type == SDL_MOUSEBUTTONDOWN, x, y);
            }
            break;
        default:
            break;
    }
}

void SdlMachine::speaker_changed() {
    audio_.speaker_changed(current_tick(), {tone_divisor(), speaker_on()});
}

void SdlMachine::console_output(std::string_view text) {
    // A closed or failing standard output must not stop the program: errors are dropped.
    const std::string out = terminal_.feed(text);
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

void SdlMachine::do_set_cursor_row(int row) {
    PcMachine::do_set_cursor_row(row);
    const std::string out = terminal_.cursor_placed();
    std::fwrite(out.data(), 1, out.size(), stdout);
}

void SdlMachine::exit_process(int status) {
    const std::string end = terminal_.finish();
    std::fwrite(end.data(), 1, end.size(), stdout);
    std::fflush(stdout);
    SDL_Quit();
    std::exit(status);
}

}  // namespace cs
