// SPDX-License-Identifier: MIT
// Pieces of scenery shared by several pictures: sky and clouds, the parachute,
// trees, frames and keyboard keys.
#pragma once

#include <initializer_list>
#include <string_view>

#include "canvas.h"

namespace cs::art {

// A daytime sky in three bands of blue (16, 22, 19) joined by dithered rows, the
// band edges at the given rows.
void draw_sky(Canvas& c, int top, int height);

// A white cumulus cloud whose flat base is at row `base`, `size` its width in
// pixels. With `loops` the canvas closes on itself (its right edge continues into
// its left), as the scrolling sky does: the cloud is drawn and shaded across that
// join. The seed varies the puffs.
void draw_cloud(Canvas& c, int x, int base, int size, int seed, bool loops = false);

// A parachute with a box hanging under it; `open` from 0 (just released, small) to
// 1 (fully open). (x, y) is the canopy's top-left corner.
void draw_parachute(Canvas& c, int x, int y, bool open);

// A leafy tree whose trunk stands on row `ground` at column x.
void draw_tree(Canvas& c, int x, int ground, int size);

// Frame rings from the outside in, each one pixel wide: the first colour on the
// top and left edges, the second on the bottom and right.
struct Ring {
    Colour top_left, bottom_right;
};
void draw_frame(Canvas& c, int x, int y, int w, int h, std::initializer_list<Ring> rings);

// A keyboard key filling the rectangle: light top face with the label, darker
// front lip; pressed, the face sits two rows lower on a thinner lip. The
// rectangle's pixels outside the key are left as they are.
void draw_key(Canvas& c, const Rect& r, std::string_view label, bool pressed);

// The L-shaped Enter key: a tall block and a lower-left block beside its foot.
void draw_enter_key(Canvas& c, const Rect& upper, const Rect& lower_left, bool pressed);

// A four-pointed twinkling star.
void draw_star(Canvas& c, int x, int y, int size, Colour col);

}  // namespace cs::art
