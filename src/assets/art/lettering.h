// SPDX-License-Identifier: MIT
// The game's pixel lettering, drawn as text grids: a 5 x 7 caption alphabet (bold
// and logo sizes are made from it by Scale2x, which rounds the steps of its
// diagonals), a 5 x 5 alphabet for the play screen's letter strip and 7 x 11
// digits for the MISSIONS counter.
#pragma once

#include <string_view>

#include "canvas.h"

namespace cs::art {

enum class FontId { caption, strip, digits };

// Width in pixels of `text` set in the font, enlarged `doublings` times.
int text_width(FontId font, std::string_view text, int doublings = 0, int spacing = -1);

// The pixels of `text` with its top-left corner at (x, y). Letters are `spacing`
// pixels apart (by default one pixel per doubling level: 1, 2, 4).
Mask text_mask(int w, int h, FontId font, int x, int y, std::string_view text, int doublings = 0,
               int spacing = -1);

// Plain one-colour text.
void draw_text(Canvas& c, FontId font, int x, int y, std::string_view text, Colour col,
               int doublings = 0);
// Plain text centred on column cx.
void draw_text_centred(Canvas& c, FontId font, int cx, int y, std::string_view text, Colour col,
                       int doublings = 0);

// Lettering with a face, a shade on its lowest rows, a highlight on its top rows,
// an outline and a drop shadow; colour -1 leaves a layer out.
struct LetterStyle {
    int face;
    int top = -1;
    int top_rows = 0;
    int shade = -1;
    int shade_rows = 0;
    int outline = -1;
    bool round_outline = false;  // outline also on the diagonals
    int shadow = -1;
    int shadow_dx = 1, shadow_dy = 1;
};
void draw_lettering(Canvas& c, const Mask& m, const LetterStyle& s);

}  // namespace cs::art
