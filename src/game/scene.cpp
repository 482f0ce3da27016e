// SPDX-License-Identifier: MIT
#include "game/scene.h"

#include "game/state.h"
#include "gfx/surface.h"
#include "platform/timer.h"

namespace cs {

namespace {

constexpr std::uint16_t kSkyWidth = sky_strip(0).w;
constexpr std::uint16_t kSkyColumn = 4;  // the sky is laid in columns this wide

// The pictures of the propeller's phase: prop_phase 0 shows the blade up, 1 down.
constexpr Blade blade_of(std::uint16_t prop_phase) {
    return prop_phase == 0 ? Blade::up : Blade::down;
}

// A drop picture is drawn where its aircraft lines up with a flight picture.
constexpr std::uint16_t kDropX = kPlaneX - kDropFramePlaneX;
constexpr int kFramesPerDropPhase = 4;

// Rows of drop phase 0 to 2 drawn with the aircraft's top at plane_y; each keeps the
// picture inside the band.
std::uint16_t drop_height(int phase, int plane_y) {
    switch (phase) {
        case 0:
            return drop_frame(0, Blade::down).h;
        case 1:
            return static_cast<std::uint16_t>(plane_y < 28 ? drop_frame(1, Blade::down).h
                                                           : kSkyBandRows - plane_y);
        default:
            return static_cast<std::uint16_t>(drop_frame(2, Blade::down).h - (plane_y - 20));
    }
}

constexpr int kFlyAwayCutRow = 48;  // from here the aircraft is cut at the band's edge
constexpr int kFlyAwayEndRow = 72;

void show_band_and_wait() {
    copy_top_rows(buffer_seg, screen_seg);
    flip_propeller();
    wait_ticks(1);
}

}  // namespace

void flip_propeller() {
    game.prop_phase = static_cast<std::uint16_t>(1 - game.prop_phase);
}

void scroll_sky() {
    int strip = 0;
    std::uint16_t c = 0;
    if (game.sky_scroll_1 != kSkyWidth) {
        c = game.sky_scroll_1;
        game.sky_scroll_1 = static_cast<std::uint16_t>(game.sky_scroll_1 + kSkyColumn);
    } else if (game.sky_scroll_2 != kSkyWidth) {
        strip = 1;
        c = game.sky_scroll_2;
        game.sky_scroll_2 = static_cast<std::uint16_t>(game.sky_scroll_2 + kSkyColumn);
    } else {
        game.sky_scroll_1 = kSkyColumn;
        game.sky_scroll_2 = 0;
    }
    for (std::uint16_t d = 0; d < kSkyWidth; d = static_cast<std::uint16_t>(d + kSkyColumn)) {
        blit_keyed(sky_seg, c, sky_strip(strip).y, buffer_seg, d, 0, kSkyColumn, kSkyBandRows);
        c = static_cast<std::uint16_t>(c + kSkyColumn);
        if (c == kSkyWidth) {
            c = 0;
            strip = 1 - strip;
        }
    }
}

void scene_frame() {
    scroll_sky();
    const Rect frame = flight_frame(blade_of(game.prop_phase));
    blit_keyed(sprite_seg, frame.x, frame.y, buffer_seg, static_cast<std::uint16_t>(game.plane_x),
               static_cast<std::uint16_t>(game.plane_y), frame.w, game.plane_rows);
    show_band_and_wait();
}

void drop_animation() {
    for (int phase = 0; phase < kDropPhases; ++phase) {
        for (int i = 0; i < kFramesPerDropPhase; ++i) {
            scroll_sky();
            const Rect frame = drop_frame(phase, blade_of(game.prop_phase));
            blit_keyed(sprite_seg, frame.x, frame.y, buffer_seg, kDropX,
                       static_cast<std::uint16_t>(game.plane_y), frame.w,
                       drop_height(phase, game.plane_y));
            show_band_and_wait();
        }
    }
    game.plane_rows = kPlaneHeight;
}

void fly_away() {
    do {
        game.plane_rows = game.plane_y >= kFlyAwayCutRow
                              ? static_cast<std::uint16_t>(kSkyBandRows - game.plane_y)
                              : kPlaneHeight;
        scene_frame();
        game.plane_y = static_cast<std::int16_t>(game.plane_y + 2);
        game.plane_x = static_cast<std::int16_t>(game.plane_x + 4);
    } while (game.plane_y < kFlyAwayEndRow);
    // Sky alone, shown; then the next sky, which the end panel's full copy shows.
    scroll_sky();
    copy_top_rows(buffer_seg, screen_seg);
    flip_propeller();
    scroll_sky();
    game.plane_rows = kPlaneHeight;
    game.plane_x = kPlaneX;
}

}  // namespace cs
