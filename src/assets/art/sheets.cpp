// SPDX-License-Identifier: MIT
// The three sheets: ALPHA (letter tiles, slot boxes, LOAD box, mission numbers),
// ZAZEZO (the aircraft and its drop pictures) and SKY (two strips of one looping sky).
#include <string>

#include "aircraft.h"
#include "lettering.h"
#include "pictures.h"
#include "scenery.h"

namespace cs::art {

namespace {

constexpr Colour kSlotFace = 87;
constexpr Colour kTeal = 30;

// A raised purple box with the face the slot letter tiles are drawn on.
void draw_slot_box_letter(Canvas& c, int x, int y) {
    c.fill(x, y, 38, 33, 0);
    c.set(x, y, 33);
    c.set(x + 37, y, 33);
    c.set(x, y + 32, 33);
    c.set(x + 37, y + 32, 33);
    draw_frame(c, x + 1, y + 1, 36, 31, {{89, 83}, {88, 84}});
    c.fill(x + 3, y + 3, 32, 27, kSlotFace);
    // a faint question mark where the letter will appear
    draw_lettering(c, text_mask(c.w, c.h, FontId::caption, x + 14, y + 11, "?", 1),
                   {.face = 86, .shadow = 88});
}

// A flat, sunken, darker box for a space of the word.
void draw_slot_box_blank(Canvas& c, int x, int y) {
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
    const std::string s(1, letter);
    const int w = text_width(FontId::caption, s, 1);
    return text_mask(c.w, c.h, FontId::caption, x + (15 - w) / 2, y + 3, s, 1);
}

void draw_slot_letter_tile(Canvas& c, int x, int y, char letter) {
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

void draw_load_letter_tile(Canvas& c, int x, int y, char letter) {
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

void draw_mission_tile(Canvas& c, int x, int y, int n) {
    c.fill(x, y, 18, 13, kTeal);
    const std::string s = std::to_string(n);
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
    const int end_x = tilted ? 19 : 17;
    const int end_y = tilted ? 38 : 30;
    // the arm from the tail down to the hinge
    c.line(hinge_x, 18, hinge_x, hinge_y - 1, 20);
    c.line(hinge_x - 1, 18, hinge_x - 1, hinge_y - 1, 26);
    Mask bar = polygon_mask(c.w, c.h,
                            {{end_x + 0.0, end_y - 0.5},
                             {hinge_x + 1.5, hinge_y - 0.5},
                             {hinge_x + 1.5, hinge_y + 1.5},
                             {end_x + 0.0, end_y + 1.5}});
    outline(c, bar, 0);
    paint(c, bar, {29, 26, 23}, 1);
}

Canvas drop_picture(int phase, Propeller blade) {
    static constexpr int kHeights[3] = {41, 49, 57};
    Canvas c(104, kHeights[phase], kClear);
    draw_drop_bar(c, phase == 1);
    if (phase == 1) {
        draw_parachute(c, 6, 29, false);
    } else if (phase == 2) {
        draw_parachute(c, 0, 33, true);
    }
    c.paste(aircraft_sprite({.propeller = blade}), 16, 0, kClear);
    return c;
}

}  // namespace

Canvas make_alpha_sheet() {
    Canvas c(320, 200, 0);
    for (int i = 0; i < 26; ++i) {
        const int x = 15 * (i % 21);
        const int row = 22 * (i / 21);
        draw_slot_letter_tile(c, x, row, static_cast<char>('A' + i));
        draw_load_letter_tile(c, x, 44 + row, static_cast<char>('A' + i));
    }
    c.fill(34, 88, 34, 29, kTeal);
    draw_slot_box_blank(c, 0, 117);
    draw_slot_box_letter(c, 38, 117);
    for (int n = 1; n <= 20; ++n) {
        draw_mission_tile(c, 18 * ((n - 1) % 10), 150 + 13 * ((n - 1) / 10), n);
    }
    return c;
}

Canvas make_sprite_sheet() {
    Canvas c(320, 200, kClear);
    c.paste(aircraft_sprite({.propeller = Propeller::down}), 0, 12);
    c.paste(aircraft_sprite({.propeller = Propeller::up}), 0, 41);
    const Canvas pause = aircraft_sprite({.propeller = Propeller::both, .window_closed = true});
    c.paste(pause, 0, 70);
    c.paste(pause, 0, 99);
    static constexpr int kRows[3] = {12, 57, 111};
    for (int phase = 0; phase < 3; ++phase) {
        c.paste(drop_picture(phase, Propeller::down), 96, kRows[phase]);
        c.paste(drop_picture(phase, Propeller::up), 200, kRows[phase]);
    }
    return c;
}

Canvas make_sky_loop() {
    Canvas c(640, 77, 0);
    draw_sky(c, 0, 77);
    struct Cloud {
        int x, base, size;
    };
    static constexpr Cloud kClouds[] = {
        {18, 24, 70},  {118, 60, 44}, {196, 36, 96}, {300, 70, 26}, {330, 17, 50},
        {396, 64, 62}, {470, 32, 84}, {560, 55, 40}, {604, 22, 64},
    };
    int seed = 1;
    for (const Cloud& cl : kClouds) {
        draw_cloud(c, cl.x, cl.base, cl.size, seed++, true);
    }
    return c;
}

Canvas make_sky_sheet() {
    const Canvas sky = make_sky_loop();
    Canvas c(320, 200, kClear);
    c.paste(sky.crop(0, 0, 320, 77), 0, 12);
    c.paste(sky.crop(320, 0, 320, 77), 0, 123);
    return c;
}

}  // namespace cs::art
