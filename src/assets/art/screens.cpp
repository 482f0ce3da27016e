// SPDX-License-Identifier: MIT
// The pictures shown whole: TITLE, WIN, and the WIN1 and LOSE panels.
#include <cmath>
#include <vector>

#include "aircraft.h"
#include "assets/art.h"
#include "lettering.h"
#include "pictures.h"
#include "scenery.h"

namespace cs::art {

namespace {

// Recolours the lettering's face row by row: `bands` lists a colour for each row
// from the top of the text, the last one repeated below.
void band_face(Canvas& c, const Mask& m, int top, std::initializer_list<Colour> bands) {
    for (int y = 0; y < m.h; ++y) {
        for (int x = 0; x < m.w; ++x) {
            if (m.at(x, y)) {
                const int i = std::min(static_cast<int>(bands.size()) - 1, std::max(0, y - top));
                c.set(x, y, bands.begin()[i]);
            }
        }
    }
}

// The gold of the headlines: bright at the top, deepening to bronze.
constexpr std::initializer_list<Colour> kGoldHeading = {65, 65, 66, 66, 66, 66, 66,
                                                        67, 67, 74, 74, 74, 73, 73};

// The strip along the bottom of a picture with its invitation.
void draw_bottom_line(Canvas& c, int x, int y, int w, int h, Colour band, Colour edge,
                      const char* text, Colour ink) {
    c.fill(x, y, w, h, band);
    c.fill(x, y, w, 1, edge);
    const Mask m =
        text_mask(c.w, c.h, FontId::caption, x + (w - text_width(FontId::caption, text)) / 2,
                  y + (h - 6) / 2, text);
    fill_mask(c, m.shifted(1, 1), 0);
    fill_mask(c, m, ink);
}

// A line of caption letters with a dark outline, readable over sky and clouds.
void draw_outlined(Canvas& c, int cx, int y, const char* text, Colour ink, Colour rim) {
    const Mask m =
        text_mask(c.w, c.h, FontId::caption, cx - text_width(FontId::caption, text) / 2, y, text);
    draw_lettering(c, m, {.face = ink, .outline = rim, .round_outline = true});
}

// The panels' bevelled frame: a steel rim raised around a sunken picture.
void draw_panel_frame(Canvas& c) {
    draw_frame(c, 0, 0, c.w, c.h, {{0, 0}, {29, 23}, {26, 26}, {23, 29}});
}

// A row of rolling hills standing on row `ground` + `height`; `phase` shifts them.
void draw_hills(Canvas& c, int ground, int height, Colour light, Colour base, Colour dark,
                int phase) {
    Mask hills(c.w, c.h);
    for (int i = 0; i < 7; ++i) {
        const double cx = i * c.w / 5.0 - 30 + phase + (i % 2) * 23;
        hills.add(disc_mask(c.w, c.h, cx, ground + height, c.w / 7.0 + (i % 3) * 10,
                            height * (0.8 + 0.35 * ((i + phase) % 3))));
    }
    hills.cut(rect_mask(c.w, c.h, 0, ground + height, c.w, c.h));
    outline(c, hills, 45);
    paint(c, hills, {light, base, dark}, 3);
}

// Smoke rising from (x, y) and drifting off to the left: a column of soft puffs,
// each one higher up smaller and fainter, melting into one another. Where the
// smoke is thick it is solid grey; each puff's upper-left side is lit where it
// stands in front of the one above, and the column's lower-right side is shaded.
// Where it thins (its rims, and all of it near the top) it is checkered with
// what lies behind, until it fades into the sky.
void draw_smoke(Canvas& c, int x, int y) {
    constexpr int kPuffs = 10;
    std::vector<double> thickness(c.px.size(), 0), most(c.px.size(), 0);
    std::vector<int> owner(c.px.size(), -1);  // the puff giving a pixel most smoke
    for (int i = 0; i < kPuffs; ++i) {
        const double t = i / (kPuffs - 1.0);  // 0 at the source, 1 at the top
        // billows to either side of a column that bends away downwind
        const double cx = x - 38 * t * t + (i % 2 ? 4 : -4) * (1 - t * t);
        const double cy = y - 6 - 62 * std::pow(t, 0.85);
        const double r = 10.5 - 6.5 * t;
        const double strength = 1 - 0.7 * t;
        for (int py = 0; py < c.h; ++py) {
            for (int px = 0; px < c.w; ++px) {
                const double dx = (px + 0.5 - cx) / r, dy = (py + 0.5 - cy) / (0.85 * r);
                const double fall = std::max(0.0, 1 - dx * dx - dy * dy);
                const int p = py * c.w + px;
                thickness[p] += strength * fall * fall;
                if (strength * fall > most[p]) {
                    most[p] = strength * fall;
                    owner[p] = i;
                }
            }
        }
    }
    // the two highest puffs are haze only
    const auto thick = [&](int px, int py) {
        const int p = py * c.w + px;
        return c.inside(px, py) && thickness[p] > 0.35 && owner[p] < kPuffs - 2;
    };
    // a puff higher up lies behind: the puffs nearer the fire billow in front
    const auto behind = [&](int px, int py, int puff) {
        return !thick(px, py) || owner[py * c.w + px] > puff;
    };
    for (int py = 0; py < c.h; ++py) {
        for (int px = 0; px < c.w; ++px) {
            const int p = py * c.w + px;
            const bool high = py < y - 30;
            if (thick(px, py)) {
                Colour col = high ? 29 : 18;
                if (behind(px - 1, py - 1, owner[p]) || behind(px - 1, py - 2, owner[p])) {
                    col = high ? 15 : 29;
                } else if (!thick(px + 1, py + 1) || !thick(px + 1, py + 2)) {
                    col = high ? 18 : 27;
                }
                c.set(px, py, col);
            } else if (thickness[p] > 0.03 && (px + py) % 2 == 0) {
                c.set(px, py, 29);
            }
        }
    }
}

}  // namespace

Canvas make_title() {
    Canvas c(320, 200, 16);
    draw_sky(c, 0, 184);
    draw_cloud(c, -10, 84, 120, 11);
    draw_cloud(c, 200, 72, 130, 12);
    draw_cloud(c, 128, 118, 60, 13);
    draw_cloud(c, 232, 140, 70, 14);
    draw_cloud(c, 18, 150, 84, 15);
    draw_hills(c, 150, 30, 43, 41, 39, 0);
    draw_hills(c, 166, 18, 36, 35, 34, 57);
    for (const int x : {24, 58, 262, 296}) {
        draw_tree(c, x, 180 - (x % 3), 22 + x % 5);
    }
    c.fill(0, 184, 320, 16, 0);
    // the logo
    const char* logo = "CLOUD SPELL 2";
    const int logo_w = text_width(FontId::caption, logo, 2);
    const int logo_x = (320 - logo_w) / 2;
    const int logo_y = 14;
    const Mask m = text_mask(c.w, c.h, FontId::caption, logo_x, logo_y, logo, 2);
    const Mask rim = m.grown(true);
    fill_mask(c, rim.shifted(3, 3), 33);
    fill_mask(c, rim, 5);
    band_face(c, m, logo_y, {65, 65, 15, 65, 65, 64, 64, 64, 64, 64, 64, 64, 64, 63,
                             74, 74, 74, 74, 74, 74, 74, 73, 73, 73, 73, 72, 72, 72});
    draw_outlined(c, 160, 52, "MADE WITH LOVE BY THE CLOUD SPELL CREW", 15, 5);
    draw_aircraft(c, Place{.x = 96, .y = 106, .scale = 1.5, .angle = -0.06},
                  {.propeller = Propeller::both});
    draw_bottom_line(c, 0, 184, 320, 16, 5, 9, "CLICK THE MOUSE OR PRESS A KEY", 63);
    return c;
}

Canvas make_win() {
    Canvas c(320, 200, 81);
    // purple night sky brightening towards the bottom, dithered between bands
    static constexpr Colour kBands[] = {81, 33, 86, 87, 88};
    for (int y = 0; y < 200; ++y) {
        const int band = std::min(4, y / 40);
        const bool edge = y % 40 >= 38 && band < 4;
        for (int x = 0; x < 320; ++x) {
            c.set(x, y, edge && (x + y) % 2 ? kBands[band + 1] : kBands[band]);
        }
    }
    struct Star {
        int x, y, size;
    };
    static constexpr Star kStars[] = {
        {18, 12, 2},  {52, 40, 1},   {300, 16, 2}, {276, 48, 1},  {30, 90, 2},   {290, 96, 2},
        {70, 150, 1}, {248, 150, 1}, {14, 140, 1}, {306, 134, 1}, {100, 60, 1},  {222, 62, 1},
        {160, 8, 1},  {120, 40, 1},  {200, 36, 1}, {40, 176, 1},  {282, 178, 1},
    };
    for (const Star& s : kStars) {
        draw_star(c, s.x, s.y, s.size, s.size > 1 ? 65 : 89);
    }
    // headline
    const char* head = "CONGRATULATIONS!";
    const Mask m = text_mask(c.w, c.h, FontId::caption,
                             (320 - text_width(FontId::caption, head, 1)) / 2, 18, head, 1);
    const Mask rim = m.grown(true);
    fill_mask(c, rim.shifted(2, 2), 81);
    fill_mask(c, rim, 75);
    band_face(c, m, 18, kGoldHeading);
    // the wings badge: gold feathers spreading from a round shield
    const int cx = 160, cy = 92;
    for (int side = -1; side <= 1; side += 2) {
        for (int f = 4; f >= 0; --f) {
            const double reach = 40 + 12 * f;
            const double lift = -18 + 6 * f;
            Polygon feather = {{cx + side * 16.0, cy - 10.0 + f * 3},
                               {cx + side * (reach - 7), cy + lift - 7},
                               {cx + side * reach, cy + lift - 2},
                               {cx + side * (reach - 5), cy + lift + 5},
                               {cx + side * 18.0, cy + 8.0 + f * 2}};
            Mask fm = polygon_mask(c.w, c.h, feather);
            outline(c, fm, 77);
            paint(c, fm, {65, static_cast<Colour>(f % 2 ? 66 : 63), 74}, 2);
        }
    }
    Mask shield = disc_mask(c.w, c.h, cx, cy, 27, 27);
    outline(c, shield, 77);
    paint(c, shield, {65, 66, 75}, 2);
    Mask field = disc_mask(c.w, c.h, cx, cy, 23, 23);
    paint(c, field, {22, 16, 5}, 1);
    const Mask name = text_mask(c.w, c.h, FontId::caption,
                                cx - text_width(FontId::caption, "ZAZEZO") / 2, cy - 3, "ZAZEZO");
    fill_mask(c, name.shifted(1, 1), 5);
    fill_mask(c, name, 65);
    draw_star(c, cx, cy - 13, 2, 65);
    draw_star(c, cx, cy + 13, 2, 65);
    // glints on the gold
    draw_star(c, cx - 22, cy - 22, 2, 65);
    draw_star(c, cx + 70, cy - 16, 2, 65);
    draw_outlined(c, 160, 140, "YOU HAVE EARNED YOUR PILOT'S WINGS!", 15, 81);
    draw_bottom_line(c, 0, 182, 320, 18, 81, 88, "PRESS ANY KEY TO PLAY AGAIN", 65);
    return c;
}

Canvas make_win1() {
    Canvas c(kPictureRects[WIN1].w, kPictureRects[WIN1].h, 16);
    draw_sky(c, 4, 70);
    // the evening sun over the hangar, half behind a cloud; the clouds keep clear
    // of the praise, which stands on open sky
    Mask sun = disc_mask(c.w, c.h, 200, 22, 9, 9);
    paint(c, sun, {65, 63, 66}, 2);
    draw_cloud(c, 11, 38, 42, 21);
    draw_cloud(c, 178, 36, 40, 22);
    // grass and the runway
    c.fill(4, 72, 218, 26, 35);
    for (int y = 72; y < 98; ++y) {
        for (int x = 4; x < 222; ++x) {
            if ((x * 7 + y * 3) % 23 == 0) {
                c.set(x, y, 34);
            }
        }
    }
    c.fill(4, 72, 218, 1, 36);
    Mask runway = polygon_mask(c.w, c.h, {{0, 80}, {200, 78}, {200, 88}, {0, 94}});
    outline(c, runway, 17);
    paint(c, runway, {26, 23, 20}, 1);
    for (int x = 10; x < 190; x += 18) {
        const int y = 86 - x / 60;
        c.fill(x, y, 9, 1, 15);
    }
    // the hangar at the end of the runway
    Mask walls = rect_mask(c.w, c.h, 160, 56, 56, 24);
    Mask roof = disc_mask(c.w, c.h, 188, 57, 32, 16);
    roof.cut(rect_mask(c.w, c.h, 0, 57, c.w, c.h));
    Mask hangar = walls;
    hangar.add(roof);
    outline(c, hangar, 0);
    paint(c, walls, {29, 27, 26}, 1);
    paint(c, roof, {49, 47, 46}, 2);
    for (int x = 164; x < 214; x += 6) {
        c.set(x, 50, 46);
    }
    Mask door = rect_mask(c.w, c.h, 172, 62, 32, 18);
    outline(c, door, 20);
    fill_mask(c, door, 17);
    c.fill(173, 63, 30, 1, 21);
    // windsock
    c.fill(146, 50, 1, 29, 0);
    Mask sock = polygon_mask(c.w, c.h, {{147, 50}, {158, 52}, {158, 55}, {147, 57}});
    outline(c, sock, 0);
    for (int x = 147; x < 159; ++x) {
        for (int y = 50; y < 58; ++y) {
            if (sock.at(x, y)) {
                c.set(x, y, (x - 147) / 3 % 2 ? 15 : 73);
            }
        }
    }
    draw_aircraft(c, Place{.x = 30, .y = 44, .scale = 1, .angle = 0.07},
                  {.propeller = Propeller::both});
    // the praise
    const char* praise = "WELL DONE!";
    const Mask m = text_mask(c.w, c.h, FontId::caption,
                             (c.w - text_width(FontId::caption, praise, 1)) / 2, 10, praise, 1);
    const Mask rim = m.grown(true);
    fill_mask(c, rim.shifted(1, 2), 5);
    fill_mask(c, rim, 75);
    band_face(c, m, 10, kGoldHeading);
    draw_bottom_line(c, 4, 98, 218, 12, 5, 9, "PRESS ANY KEY TO CONTINUE", 15);
    draw_panel_frame(c);
    return c;
}

Canvas make_lose() {
    Canvas c(kPictureRects[LOSE].w, kPictureRects[LOSE].h, 22);
    draw_sky(c, 4, 90);
    draw_cloud(c, 62, 17, 46, 31);
    draw_cloud(c, 24, 66, 40, 32);
    // grass
    c.fill(4, 90, 218, 8, 35);
    c.fill(4, 90, 218, 1, 36);
    for (int x = 6; x < 222; x += 5) {
        c.set(x, 89, 35);
    }
    draw_tree(c, 196, 92, 62);
    // the aircraft, nose down in the grass under the tree
    draw_aircraft(c, Place{.x = 124, .y = 36, .scale = 1, .angle = 0.52}, {.crashed = true});
    // earth thrown up around the nose
    const Mask earth = disc_mask(c.w, c.h, 186, 92, 10, 3.5);
    outline(c, earth, 45);
    paint(c, earth, {60, 56, 55}, 1);
    // its wheel, rolled away
    Mask wheel = disc_mask(c.w, c.h, 112, 92, 3, 3);
    outline(c, wheel, 0);
    paint(c, wheel, {23, 20, 0}, 1);
    c.set(112, 92, 29);
    draw_smoke(c, 184, 84);
    // the label the lost word is written on, after its caption
    draw_frame(c, 5, 21, 108, 18, {{0, 0}, {15, 62}});
    c.fill(7, 23, 104, 14, 65);
    draw_text(c, FontId::caption, 8, 27, "THE WORD:", 21);
    draw_outlined(c, 59, 44, "TRY AGAIN, PILOT!", 15, 5);
    draw_bottom_line(c, 4, 98, 218, 12, 5, 9, "PRESS ANY KEY TO CONTINUE", 15);
    draw_panel_frame(c);
    return c;
}

}  // namespace cs::art
