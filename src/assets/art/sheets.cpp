// SPDX-License-Identifier: MIT
// The three sheets: ALPHA (letter tiles, slot boxes, LOAD box, mission numbers),
// ZAZEZO (the aircraft and its drop pictures) and SKY (two strips of one looping sky).
#include <string>

#include "aircraft.h"
#include "assets/sheet_layout.h"
#include "lettering.h"
#include "pictures.h"
#include "scenery.h"

namespace cs::art {

namespace {

// The letter slot box's face and the ground of the slot letter tiles share this colour, so a tile
// laid inside the box shows no edge around its letter. Change it for both or not at all.
constexpr Colour kSlotFace = 87;
// Ground of the LOAD letter tiles, the empty LOAD box and the mission tiles alike, so one can
// cover another without a visible seam.
constexpr Colour kTeal = 30;

// A raised purple box with the face the slot letter tiles are drawn on.
void draw_slot_box_letter(Canvas& c, const Rect& at) {
    const int x = at.x, y = at.y;
    c.fill(x, y, 38, 33, 0);
    c.set(x, y, 33);
    c.set(x + 37, y, 33);
    c.set(x, y + 32, 33);
    c.set(x + 37, y + 32, 33);
    draw_frame(c, x + 1, y + 1, 36, 31, {{89, 83}, {88, 84}});
    // The two one-pixel rings start at x + 1 and y + 1, so they take two pixels on each side: 36 x
    // 31 leaves this 32 x 27 face.
    c.fill(x + 3, y + 3, 32, 27, kSlotFace);
    // a faint question mark where the letter will appear
    draw_lettering(c, text_mask(c.w, c.h, FontId::caption, x + 14, y + 11, "?", 1),
                   {.face = 86, .shadow = 88});
}

// A flat, sunken, darker box for a space of the word.
void draw_slot_box_blank(Canvas& c, const Rect& at) {
    const int x = at.x, y = at.y;
    c.fill(x, y, 38, 33, 0);
    c.set(x, y, 33);
    c.set(x + 37, y, 33);
    c.set(x, y + 32, 33);
    c.set(x + 37, y + 32, 33);
    draw_frame(c, x + 1, y + 1, 36, 31, {{81, 84}});
    c.fill(x + 2, y + 2, 34, 29, 82);
}

// A bold letter (the caption letter enlarged twice) centred in a 15 x 22 tile.
Mask tile_letter(Canvas& c, int x, int y, char letter) {
    // The canvas gives only its size here; nothing is drawn on it. The mask spans the whole sheet,
    // so x and y are sheet positions. An odd leftover column goes to the right: a letter 8 wide
    // gets 3 columns before it and 4 after.
    const std::string s(1, letter);
    const int w = text_width(FontId::caption, s, 1);
    return text_mask(c.w, c.h, FontId::caption, x + (15 - w) / 2, y + 3, s, 1);
}

void draw_slot_letter_tile(Canvas& c, const Rect& at, char letter) {
    const int x = at.x, y = at.y;
    c.fill(x, y, 15, 22, kSlotFace);
    draw_lettering(c, tile_letter(c, x, y, letter),
                   {.face = 15,
                    .shade = 29,
                    .shade_rows = 2,
                    .outline = 81,
                    .shadow = 81,
                    .shadow_dx = 1,
                    .shadow_dy = 1});
}

void draw_load_letter_tile(Canvas& c, const Rect& at, char letter) {
    const int x = at.x, y = at.y;
    c.fill(x, y, 15, 22, kTeal);
    draw_lettering(c, tile_letter(c, x, y, letter),
                   {.face = 63,
                    .top = 65,
                    .top_rows = 1,
                    .shade = 66,
                    .shade_rows = 2,
                    .shadow = 0,
                    .shadow_dx = 1,
                    .shadow_dy = 1});
}

void draw_mission_tile(Canvas& c, const Rect& at, int n) {
    const int x = at.x, y = at.y;
    c.fill(x, y, 18, 13, kTeal);
    const std::string s = std::to_string(n);
    // Measured with the same trailing arguments as the mask below, since numbers of one and two
    // digits are both centred by this width.
    const int w = text_width(FontId::digits, s, 0, 1);
    draw_lettering(c, text_mask(c.w, c.h, FontId::digits, x + (18 - w) / 2, y + 1, s, 0, 1),
                   {.face = 40,
                    .top = 49,
                    .top_rows = 1,
                    .shade = 47,
                    .shade_rows = 2,
                    .shadow = 0,
                    .shadow_dx = 1,
                    .shadow_dy = 1});
}

// The bar lowered under the tail of a drop picture, 20 pixels long, hinged below
// the tail; `tilted` swings its far end down.
void draw_drop_bar(Canvas& c, bool tilted) {
    const int hinge_x = 37, hinge_y = 30;
    // Tilting pulls the far end in as well as down, which keeps the length: 18 across and 8 down
    // is about 19.7, against 20 when level.
    const int end_x = tilted ? 19 : 17;
    const int end_y = tilted ? 38 : 30;
    // the arm from the tail down to the hinge
    c.line(hinge_x, 18, hinge_x, hinge_y - 1, 20);
    c.line(hinge_x - 1, 18, hinge_x - 1, hinge_y - 1, 26);
    // Offsets of -0.5 and +1.5 make the bar two pixels thick around its line. Adding 0.0 turns the
    // integer ends into doubles, which the braces require.
    Mask bar = polygon_mask(c.w, c.h,
                            {{end_x + 0.0, end_y - 0.5},
                             {hinge_x + 1.5, hinge_y - 0.5},
                             {hinge_x + 1.5, hinge_y + 1.5},
                             {end_x + 0.0, end_y + 1.5}});
    outline(c, bar, 0);
    paint(c, bar, {29, 26, 23}, 1);
}

Propeller propeller_of(Blade blade) {
    return blade == Blade::down ? Propeller::down : Propeller::up;
}

// Phase 0 shows the level bar alone, phase 1 the tilted bar with the small parachute, phase 2 the
// level bar again with the open one. Whatever is not drawn on stays kClear.
Canvas drop_picture(int phase, Blade blade) {
    const Rect frame = drop_frame(phase, blade);
    Canvas c(frame.w, frame.h, kClear);
    draw_drop_bar(c, phase == 1);
    if (phase == 1) {
        draw_parachute(c, 6, 29, false);
    } else if (phase == 2) {
        draw_parachute(c, 0, 33, true);
    }
    // Pasted last so that the aircraft lies over the bar's arm and the parachute; kClear as the
    // key lets them show through around it.
    c.paste(aircraft_sprite({.propeller = propeller_of(blade)}), kDropFramePlaneX, 0, kClear);
    return c;
}

}  // namespace

Canvas make_alpha_sheet() {
    Canvas c(320, 200, 0);
    for (int i = 0; i < 26; ++i) {
        draw_slot_letter_tile(c, slot_letter_tile(i), static_cast<char>('A' + i));
        draw_load_letter_tile(c, load_letter_tile(i), static_cast<char>('A' + i));
    }
    c.fill(kLoadBoxEmpty, kTeal);
    draw_slot_box_blank(c, kSlotBoxBlank);
    draw_slot_box_letter(c, kSlotBoxLetter);
    // Missions count from 1, unlike the letters above, and the same n picks the rectangle and the
    // printed number.
    for (int n = 1; n <= kMissionTiles; ++n) {
        draw_mission_tile(c, mission_number_tile(n), n);
    }
    return c;
}

Canvas make_sprite_sheet() {
    Canvas c(320, 200, kClear);
    for (const Blade blade : {Blade::down, Blade::up}) {
        const Rect at = flight_frame(blade);
        c.paste(aircraft_sprite({.propeller = propeller_of(blade)}), at.x, at.y);
    }
    // Drawn once and pasted twice, so the two pause frames cannot differ.
    const Canvas pause = aircraft_sprite({.propeller = Propeller::both, .window_closed = true});
    c.paste(pause, kPauseFrame.x, kPauseFrame.y);
    c.paste(pause, kPauseFrameCopy.x, kPauseFrameCopy.y);
    for (int phase = 0; phase < kDropPhases; ++phase) {
        for (const Blade blade : {Blade::down, Blade::up}) {
            const Rect at = drop_frame(phase, blade);
            c.paste(drop_picture(phase, blade), at.x, at.y);
        }
    }
    return c;
}

Canvas make_sky_loop() {
    Canvas c(2 * sky_strip(0).w, kSkyBandRows, 0);
    draw_sky(c, 0, kSkyBandRows);
    struct Cloud {
        int x, base, size;
    };
    static constexpr Cloud kClouds[] = {
        {18, 24, 70},  {118, 60, 44}, {196, 36, 96}, {300, 70, 26}, {330, 17, 50},
        {396, 64, 62}, {470, 32, 84}, {560, 55, 40}, {604, 22, 64},
    };
    // Seeds run from 1 in table order, so the picture is the same on every run. Inserting a cloud
    // reshapes all those after it; appending one leaves the others' seeds alone.
    int seed = 1;
    for (const Cloud& cl : kClouds) {
        draw_cloud(c, cl.x, cl.base, cl.size, seed++, true);
    }
    return c;
}

Canvas make_sky_sheet() {
    // Both strips are cut from one looping picture, so the second continues the first and its
    // right edge leads back to the first's left.
    const Canvas sky = make_sky_loop();
    Canvas c(320, 200, kClear);
    for (int i = 0; i < 2; ++i) {
        const Rect at = sky_strip(i);
        // Strip 1 starts one strip width into the loop. This relies on both strips being equally
        // wide, because the loop's width is twice that of strip 0.
        c.paste(sky.crop(i * at.w, 0, at.w, at.h), at.x, at.y);
    }
    return c;
}

}  // namespace cs::art
