// SPDX-License-Identifier: MIT
// What a player sees on the simulated machine's screen, asked the same way by the
// tests and the screenshot scenes. Positions are typed as the player sees them,
// not taken from the game's layout, so that a check can catch the game drawing
// in the wrong place.
#pragma once

#include <cstdint>
#include <cstring>

#include "assets/art.h"

namespace cs::checks {

// The quit panel stands on the screen: its frame and title, the top 20 rows (the
// answer's key may already be drawn pressed below them).
inline bool quit_panel_shown(const std::uint8_t* screen) {
    for (int row = 0; row < 20; ++row) {
        if (std::memcmp(screen + (77 + row) * 320 + 106, quit_panel.data() + row * 107, 107) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace cs::checks
