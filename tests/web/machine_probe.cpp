// SPDX-License-Identifier: MIT
// Drives the browser's machine directly, for the end-to-end tests: a known picture,
// every key word and mouse event reported on the console, 200 ticks timed, a tone,
// and the way out. Each report is one console line: a word, then JSON.
#include <emscripten.h>

#include <cstdio>
#include <vector>

#include "assets/pointer.h"
#include "platform/web/web_machine.h"

namespace {

cs::WebMachine pc;
std::vector<double> tick_times;

void report_mouse(std::uint16_t mask, std::uint16_t buttons, std::uint16_t x, std::uint16_t y) {
    std::printf("mouse {\"mask\":%u,\"buttons\":%u,\"x\":%u,\"y\":%u}\n", mask, buttons, x, y);
}

void record_tick() {
    tick_times.push_back(emscripten_get_now());
}

// Upper half colour 1, lower half colour 4 (VGA blue and red), a white column at x = 160.
void draw_picture() {
    std::uint8_t* video = pc.video_memory();
    for (int y = 0; y < cs::kScreenHeight; ++y) {
        for (int x = 0; x < cs::kScreenWidth; ++x) {
            video[y * cs::kScreenWidth + x] = x == 160 ? 15 : y < 100 ? 1 : 4;
        }
    }
}

}  // namespace

// The page tells the game its Speech and say-first choices as the game starts; the
// probe has no voice.
extern "C" EMSCRIPTEN_KEEPALIVE void cs_use_speech(int /*on*/) {}
extern "C" EMSCRIPTEN_KEEPALIVE void cs_use_say_first(int /*on*/) {}

int main() {
    cs::set_machine(&pc);
    if (!pc.vga_present()) {
        std::printf("no-screen {}\n");
        return 1;
    }
    pc.set_graphics_mode();
    draw_picture();
    pc.mouse_reset();
    pc.mouse_set_handler(report_mouse, 7);
    pc.mouse_set_shape(cs::kPointerShape);
    std::printf("ready {}\n");

    // Keys until Esc; the pointer shows once the first key has come.
    cs::KeyWord key = 0;
    do {
        while (!pc.read_key(key)) {
        }
        std::printf("key {\"word\":%u}\n", key);
        pc.mouse_show();
    } while (key != 0x011B);

    pc.set_tick_handler(record_tick);
    while (tick_times.size() < 201) {
        pc.wait_for_tick();
    }
    pc.set_tick_handler(nullptr);
    std::printf("ticks {\"times\":[");
    for (std::size_t i = 0; i < tick_times.size(); ++i) {
        std::printf(i == 0 ? "%.3f" : ",%.3f", tick_times[i]);
    }
    std::printf("]}\n");

    // Divisor 1500 for twenty ticks, as the game's click sounds (for two).
    pc.set_tone_divisor(1500);
    pc.set_speaker_port(pc.speaker_port() | 3);
    std::printf("tone {}\n");
    pc.set_tick_handler(record_tick);
    for (int i = 0; i < 20; ++i) {
        pc.wait_for_tick();
    }
    pc.set_speaker_port(pc.speaker_port() & ~3);
    std::printf("silence {}\n");

    while (!pc.read_key(key)) {
    }
    pc.set_text_mode();
    pc.write_console("Goodbye.\r\n");
    pc.exit_process(3);
}
