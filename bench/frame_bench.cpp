// SPDX-License-Identifier: MIT
// The cost of one frame, each also as a share of one tick (54.925 ms): the game's
// own drawing (the sky band, the aircraft, the band's copy to the screen, a whole
// present_frame) and the real machine's cost to show it (colour conversion, upload,
// scaling and present in a window). The window's benchmarks need a display
// (bench/measure.sh runs them under Xvfb) and are skipped without one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/startup.h"
#include "game/scene.h"
#include "game/state.h"
#include "gfx/image.h"
#include "gfx/palette.h"
#include "gfx/surface.h"
#include "platform/real_time/argb_render.h"
#include "platform/real_time/changed_picture.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sharp_scaler.h"
#include "platform/sim/sim_machine.h"

namespace cs {
namespace {

constexpr double kTickSeconds = 65536.0 / 1193182.0;

using Clock = std::chrono::steady_clock;

// Reports the mean wall time of what an iteration measures as a percentage of one tick.
void report_tick_share(benchmark::State& state, Clock::duration measured) {
    const double seconds = std::chrono::duration<double>(measured).count();
    state.counters["tick_%"] =
        100 * seconds / kTickSeconds / static_cast<double>(state.iterations());
}

// The play screen as the game draws it, on the simulated machine.
struct PlayScreen {
    SimMachine pc;
    std::vector<std::uint8_t> blocks = std::vector<std::uint8_t>(4 * kSurfaceBytes);

    PlayScreen() {
        set_machine(&pc);
        reset_program_state();
        buffer_seg = blocks.data();
        alpha_seg = blocks.data() + kSurfaceBytes;
        sprite_seg = blocks.data() + 2 * kSurfaceBytes;
        sky_seg = blocks.data() + 3 * kSurfaceBytes;
        set_video_mode();
        set_palette();
        decode_picture(buffer_seg, ZAZEZO);
        copy_surface(buffer_seg, sprite_seg);
        decode_picture(buffer_seg, SKY);
        copy_surface(buffer_seg, sky_seg);
        decode_picture(buffer_seg, PLAY);
        game.plane_x = kPlaneX;
        game.plane_y = kPlaneStartY;
        game.plane_rows = kPlaneHeight;
        scroll_sky();
        present_frame();
        pc.mouse_reset();
        pc.mouse_show();
    }
    // One scene frame's drawing, without its wait for the tick.
    static void draw_scene() {
        scroll_sky();
        const Rect frame = flight_frame(Blade::down);
        blit_keyed(sprite_seg, frame.x, frame.y, buffer_seg,
                   static_cast<std::uint16_t>(game.plane_x),
                   static_cast<std::uint16_t>(game.plane_y), frame.w, game.plane_rows);
        copy_top_rows(buffer_seg, screen_seg);
    }
};

PlayScreen& play_screen() {
    static PlayScreen screen;
    return screen;
}

void BM_ScrollSky(benchmark::State& state) {
    play_screen();
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        scroll_sky();
        benchmark::ClobberMemory();
    }
    report_tick_share(state, Clock::now() - start);
}
BENCHMARK(BM_ScrollSky);

void BM_SpriteBlit(benchmark::State& state) {
    play_screen();
    const Clock::time_point start = Clock::now();
    const Rect frame = flight_frame(Blade::down);
    for (auto _ : state) {
        blit_keyed(sprite_seg, frame.x, frame.y, buffer_seg, kPlaneX, kPlaneStartY, frame.w,
                   frame.h);
        benchmark::ClobberMemory();
    }
    report_tick_share(state, Clock::now() - start);
}
BENCHMARK(BM_SpriteBlit);

void BM_CopyTopRows(benchmark::State& state) {
    play_screen();
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        copy_top_rows(buffer_seg, screen_seg);
        benchmark::ClobberMemory();
    }
    report_tick_share(state, Clock::now() - start);
}
BENCHMARK(BM_CopyTopRows);

// All of a scene frame's drawing: sky, aircraft, the band to the screen.
void BM_SceneFrameDrawing(benchmark::State& state) {
    play_screen();
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        PlayScreen::draw_scene();
        benchmark::ClobberMemory();
    }
    report_tick_share(state, Clock::now() - start);
}
BENCHMARK(BM_SceneFrameDrawing);

void BM_PresentFrame(benchmark::State& state) {
    play_screen();
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        present_frame();
        benchmark::ClobberMemory();
    }
    report_tick_share(state, Clock::now() - start);
}
BENCHMARK(BM_PresentFrame);

// The machine's palette conversion to 32-bit colour: the band's 77 rows, the whole picture.
void BM_ConvertRows(benchmark::State& state) {
    PlayScreen& screen = play_screen();
    std::vector<std::uint32_t> pixels(kSurfaceBytes);
    const int rows = static_cast<int>(state.range(0));
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        render_graphics_rows(screen.pc, pixels.data(), 0, rows);
        benchmark::DoNotOptimize(pixels.data());
    }
    report_tick_share(state, Clock::now() - start);
}
BENCHMARK(BM_ConvertRows)->Arg(kSkyBandRows)->Arg(kSurfaceHeight);

// The scaler alone, into memory: the sky band's 77 rows (a scene frame) and the
// whole picture, for a 960 x 720 window and a 2880 x 2160 one.
void BM_ScaleRows(benchmark::State& state) {
    PlayScreen& screen = play_screen();
    std::vector<std::uint32_t> picture(kSurfaceBytes);
    render_graphics(screen.pc, picture.data());
    const int rows = static_cast<int>(state.range(0));
    const int width = static_cast<int>(state.range(1));
    const int height = width * 3 / 4;
    std::vector<std::uint32_t> window(static_cast<std::size_t>(width) * height);
    std::array<ColumnRuns, kSurfaceHeight> changed{};
    std::fill_n(changed.begin(), rows, ColumnRuns({0, kSurfaceWidth}));
    SharpScaler scaler;
    scaler.resize(kSurfaceWidth, kSurfaceHeight, width, height);
    scaler.draw(picture.data(), changed, window.data(), width);
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scaler.draw(picture.data(), changed, window.data(), width));
        benchmark::ClobberMemory();
    }
    report_tick_share(state, Clock::now() - start);
}
BENCHMARK(BM_ScaleRows)->ArgsProduct({{kSkyBandRows, kSurfaceHeight}, {960, 2880}});

// The scaler alone, into memory, for the scene frames of idle play: the runs of the
// sky band's columns that changed, frame after frame, for a 960 x 720 window and a
// 2880 x 2160 one. Counts the runs and the pixels they hold a frame, and the
// rectangles written.
void BM_ScaleSceneFrames(benchmark::State& state) {
    PlayScreen& screen = play_screen();
    struct Frame {
        std::vector<std::uint32_t> picture;
        std::array<ColumnRuns, kSurfaceHeight> changed;
    };
    constexpr int kFrames = 64;
    std::vector<Frame> frames;
    ChangedPicture shown;
    shown.update(screen.pc);
    double runs = 0, pixels = 0;
    for (int i = 0; i < kFrames; ++i) {
        shown.clear_changes();
        PlayScreen::draw_scene();
        shown.update(screen.pc);
        frames.push_back(
            {{shown.pixels(), shown.pixels() + kSurfaceBytes}, shown.changed_columns()});
        for (const ColumnRuns& row : shown.changed_columns()) {
            for (const ColumnRange& run : row) {
                ++runs;
                pixels += run.end - run.first;
            }
        }
    }
    const int width = static_cast<int>(state.range(0));
    const int height = width * 3 / 4;
    std::vector<std::uint32_t> window(static_cast<std::size_t>(width) * height);
    SharpScaler scaler;
    scaler.resize(kSurfaceWidth, kSurfaceHeight, width, height);
    scaler.draw(frames[0].picture.data(), frames[0].changed, window.data(), width);
    std::size_t next = 0;
    double rects = 0;  // handed to the display
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        const Frame& frame = frames[next];
        next = (next + 1) % frames.size();
        rects += static_cast<double>(
            scaler.draw(frame.picture.data(), frame.changed, window.data(), width).size());
        benchmark::ClobberMemory();
    }
    report_tick_share(state, Clock::now() - start);
    state.counters["runs"] = runs / kFrames;
    state.counters["pixels"] = pixels / kFrames;
    state.counters["rects"] = rects / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ScaleSceneFrames)->Arg(960)->Arg(2880);

// The real machine's window (960 x 720; the window's framebuffer, or the renderer
// SDL_RENDER_DRIVER names), opened once; null without a display.
SdlDisplay* window() {
    static SdlDisplay display;
    static const bool opened = display.open();
    return opened ? &display : nullptr;
}

// Each iteration draws a new scene frame and runs `before` untimed, then `timed`.
template <typename Before, typename Timed>
void with_window(benchmark::State& state, Before before, Timed timed) {
    PlayScreen& screen = play_screen();
    SdlDisplay* display = window();
    if (display == nullptr) {
        state.SkipWithError("no display");
        return;
    }
    display->show(screen.pc);
    Clock::duration measured{};
    for (auto _ : state) {
        state.PauseTiming();
        SDL_PumpEvents();
        PlayScreen::draw_scene();
        before(*display, screen.pc);
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        timed(*display, screen.pc);
        measured += Clock::now() - start;
    }
    report_tick_share(state, measured);
}

void nothing(SdlDisplay&, const Machine&) {}
void update(SdlDisplay& display, const Machine& pc) {
    display.update_picture(pc);
}
void present(SdlDisplay& display, const Machine&) {
    display.present();
}
void show(SdlDisplay& display, const Machine& pc) {
    display.show(pc);
}
void show_whole(SdlDisplay& display, const Machine& pc) {
    display.invalidate();
    display.show(pc);
}

// Finding and converting the rows that changed (the sky band).
void BM_WindowConvert(benchmark::State& state) {
    with_window(state, nothing, update);
}
BENCHMARK(BM_WindowConvert)->UseRealTime();

// Scaling the changed rows into the window and handing them to the display.
void BM_WindowScalePresent(benchmark::State& state) {
    with_window(state, update, present);
}
BENCHMARK(BM_WindowScalePresent)->UseRealTime();

// A scene frame shown: both of the above.
void BM_WindowShowSceneFrame(benchmark::State& state) {
    with_window(state, nothing, show);
}
BENCHMARK(BM_WindowShowSceneFrame)->UseRealTime();

// A picture that changed everywhere (a new screen or palette) shown.
void BM_WindowShowWholePicture(benchmark::State& state) {
    with_window(state, nothing, show_whole);
}
BENCHMARK(BM_WindowShowWholePicture)->UseRealTime();

}  // namespace
}  // namespace cs
