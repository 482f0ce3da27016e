// SPDX-License-Identifier: MIT
// The animated sky band (rows 0 to 76 of the play screen): drifting clouds, the
// aircraft with its turning propeller, the parachute drop and the fly-away.
#pragma once

#include <cstdint>

#include "assets/sheet_layout.h"

namespace cs {

// The flight picture's height: the rows of the aircraft drawn while it is inside
// the band.
inline constexpr std::uint16_t kPlaneHeight = flight_frame(Blade::down).h;
// Where the aircraft flies: its column throughout a round and its row at round start.
inline constexpr std::int16_t kPlaneX = 112;
inline constexpr std::int16_t kPlaneStartY = 21;

// The propeller turns: the other flight picture is drawn next.
void flip_propeller();
// Composes the band in buffer_seg from the sky and moves the window 4 columns on.
void scroll_sky();
// The band with the aircraft, shown, then a wait for the next tick.
void scene_frame();
// The twelve frames of one parachute drop.
void drop_animation();
// The aircraft glides down and to the right out of the band.
void fly_away();

}  // namespace cs
