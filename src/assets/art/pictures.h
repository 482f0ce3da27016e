// SPDX-License-Identifier: MIT
// The game's eight pictures and sixteen pixel blocks, each drawn at the size and
// in the layout the game's code expects.
#pragma once

#include "canvas.h"

namespace cs::art {

// Sheets are drawn as whole 320 x 200 surfaces in sheet coordinates.
Canvas make_alpha_sheet();
Canvas make_sprite_sheet();
Canvas make_sky_sheet();
// The 640 x 77 sky that the SKY sheet's two strips are cut from; PLAY shows its
// first 320 columns.
Canvas make_sky_loop();

// The play screen without its three keys, and the keys on it released or pressed.
Canvas make_play_base();
enum class PlayKey { esc, f1, enter };
void draw_play_key(Canvas& play, PlayKey key, bool pressed);
Canvas make_play();
// The play screen with the F3 key that says the word again, released or pressed,
// and its caption.
Canvas make_play_with_say_key(bool pressed);

// The quit panel without its Y and N keys, and with them; on_quit_panel turns a
// place on the screen into one on the panel.
Rect on_quit_panel(const Rect& r);
Canvas make_quit_base();
void draw_quit_key(Canvas& panel, bool yes, bool pressed);
Canvas make_quit_panel();
Canvas make_fuel_empty();

Canvas make_title();
Canvas make_win();
// The two panels, at the size of their rectangles in kPictureRects.
Canvas make_win1();
Canvas make_lose();

// The program's icon, size x size: the aircraft from the side on a round sky
// badge, the corners see-through.
Canvas make_icon(int size);

}  // namespace cs::art
