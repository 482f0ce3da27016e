// SPDX-License-Identifier: MIT
// The green aircraft: a small propeller plane seen from the side, nose to the
// right, with a round window near the nose. It is built from shapes in an 88 x 29
// design box so that it can be drawn at any place, size and tilt.
#pragma once

#include "canvas.h"

namespace cs::art {

inline constexpr int kAircraftW = 88;
inline constexpr int kAircraftH = 29;

enum class Propeller { down, up, both };

struct AircraftLook {
    Propeller propeller = Propeller::down;
    bool window_closed = false;  // the round window filled in body green
    bool crashed = false;        // bent blade, lost wheel, a crack in the body
};

void draw_aircraft(Canvas& c, const Place& place, const AircraftLook& look);

// The aircraft alone on the see-through colour, 88 x 29.
Canvas aircraft_sprite(const AircraftLook& look);

}  // namespace cs::art
