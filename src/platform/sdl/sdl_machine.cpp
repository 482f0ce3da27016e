#include "platform/sdl/sdl_machine.h"

#include <csignal>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <string>
#include <thread>

#include "platform/sdl/sdl_keys.h"
#include "platform/tick_clock.h"

namespace cs {

namespace {
// A tight polling loop (the title, the quit panel, the end screens) dozes this
// long between polls when nothing happens; any input wakes it at once, and
// nothing else can change what such a loop is waiting for.
constexpr int kDozeMs = 50;
// Below this, sleeping is left to the precise timer instead of the event wait.
constexpr std::uint64_t kFineSleepNs = 2'000'000;
}  // namespace

SdlMachine::SdlMachine()
    : start_(std::chrono::steady_clock::now()),
      ticks_([this] { return elapsed_ns(); },
             [this](std::uint64_t deadline_ns) { sleep_until(deadline_ns); }) {
    // A closed pipe on standard output would otherwise end the process with SIGPIPE;
    // ignored, the failing write just returns an error that the console drops.
    std::signal(SIGPIPE, SIG_IGN);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");  // SIGINT and SIGTERM arrive as SDL_QUIT
    audio_.open(start_);                            // no sound device: the game plays on in silence
}

SdlMachine::~SdlMachine() = default;

bool SdlMachine::vga_present() {
    std::string reason;
    if (display_.open(reason)) {
        return true;
    }
    std::cerr << "cloudspell: " << reason << '\n';
    return false;
}

void SdlMachine::set_graphics_mode() {
    PcMachine::set_graphics_mode();
    display_.invalidate();
}

void SdlMachine::set_text_mode() {
    PcMachine::set_text_mode();
    display_.invalidate();
}

std::uint64_t SdlMachine::elapsed_ns() const {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now() - start_)
                                          .count());
}

std::uint64_t SdlMachine::current_tick() const {
    return ticks_at_ns(elapsed_ns());
}

void SdlMachine::set_tick_handler(TickHandler handler) {
    ticks_.handler_installed();
    PcMachine::set_tick_handler(handler);
}

void SdlMachine::wait_for_tick() {
    display_.show(*this);
    polled_empty_ = false;
    deliver_ticks(ticks_.wait());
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

TimeOfDay SdlMachine::time_of_day() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    const std::uint64_t ms_since_midnight =
        ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000ull +
        static_cast<std::uint64_t>(ms);
    const std::uint64_t bios_ticks = ms_since_midnight * kPitHz / (kTickDivisor * 1000);
    return {static_cast<std::uint16_t>(bios_ticks & 0xFFFF), static_cast<std::uint8_t>(ms / 10)};
}

bool SdlMachine::read_key(KeyWord& key) {
    display_.show(*this);
    pump_events();
    if (keys_.pop(key)) {
        polled_empty_ = false;
        return true;
    }
    if (polled_empty_) {  // polled in a loop: doze instead of spinning
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, kDozeMs) != 0) {
            handle(event);
        }
    }
    polled_empty_ = true;
    return false;
}

void SdlMachine::wait_for_input() {
    display_.show(*this);
    polled_empty_ = false;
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
            if ((enter && (k.mod & KMOD_ALT)) || (k.sym == SDLK_F11 && !(k.mod & KMOD_ALT))) {
                if (event.key.repeat == 0) {
                    display_.toggle_fullscreen();
                }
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
            mouse_.device_move(x, y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                int x = 0, y = 0;
                display_.window_to_driver(event.button.x, event.button.y, x, y);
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
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void SdlMachine::exit_process(int status) {
    std::fflush(stdout);
    SDL_Quit();
    std::exit(status);
}

}  // namespace cs
