// SPDX-License-Identifier: MIT
#include "aircraft.h"

#include <vector>

namespace cs::art {

namespace {

constexpr Colour kOutline = 45;
constexpr Ramp kBody{37, 35, 34};
constexpr Ramp kBodyFar{35, 34, 11};
constexpr Ramp kWing{38, 36, 34};
constexpr Ramp kStripe{63, 66, 67};
constexpr Ramp kSteel{29, 26, 23};
constexpr Ramp kTyre{23, 20, 0};
constexpr Ramp kRed{49, 40, 46};
constexpr Ramp kGlass{25, 19, 22};
constexpr Ramp kHelmet{56, 55, 54};
constexpr Ramp kSkin{80, 79, 78};

struct Part {
    Polygon shape;
    Ramp ramp;
    int dark_rows;
    bool edged;  // a dark line where it lies over the parts before it
};

Polygon mirrored_blade(const Polygon& blade) {
    Polygon out;
    for (const Point& p : blade) {
        out.push_back({p.x, 29 - p.y});
    }
    return out;
}

std::vector<Part> parts_of(const AircraftLook& look) {
    const Polygon blade_down = {{84.2, 15}, {86.3, 15}, {86.6, 26.5}, {85.4, 27.2}, {84, 26.5}};
    const Polygon tip_down = {{84, 24.4}, {86.6, 24.4}, {86.6, 26.5}, {85.4, 27.2}, {84, 26.5}};
    std::vector<Part> parts = {
        // tailplane, on the far side
        {{{1, 11.5}, {15, 11.5}, {17.5, 13.6}, {2, 14}}, kBodyFar, 1, false},
        // fin
        {{{2.2, 12}, {1.5, 2.5}, {3, 1}, {6.5, 1}, {10.5, 4}, {20, 11}, {3, 12}}, kBody, 0, false},
        // fuselage
        {{{2, 8.5},
          {12, 9.5},
          {24, 10},
          {40, 8.6},
          {52, 6.4},
          {66, 5.6},
          {74, 6.8},
          {79, 10},
          {80.6, 13},
          {80.2, 17},
          {78, 19.6},
          {70, 21.4},
          {56, 21.8},
          {40, 20.8},
          {24, 18},
          {10, 15.4},
          {2, 13.6}},
         kBody,
         4,
         false},
        // the engine cowling's seam
        {rect_poly(71.6, 7.6, 1, 12.4), {34, 34, 34}, 0, false},
        // cheat line along the body and up the fin
        {{{3, 10.6}, {40, 12.4}, {79, 12.8}, {79.6, 14.6}, {40, 14.2}, {3, 12.4}},
         kStripe,
         1,
         false},
        {{{2.4, 4}, {8.2, 3.2}, {9.6, 4.4}, {2.6, 5.6}}, kStripe, 1, false},
        // wing
        {{{35, 19.2}, {40, 17.2}, {56, 16.7}, {64, 17.4}, {66.4, 18.6}, {64, 20.2}, {38, 20.4}},
         kWing,
         1,
         true},
        // tail wheel
        {ellipse(8.6, 16.4, 0.9, 2.2), kSteel, 0, false},
        {ellipse(9.2, 18.4, 1.6, 1.6), kTyre, 1, true},
    };
    if (!look.crashed) {  // a crash tears the main wheel off
        parts.push_back({{{54.6, 20}, {57, 20}, {59.8, 24.6}, {58.2, 25.4}}, kSteel, 0, false});
        parts.push_back({ellipse(58.6, 24.9, 3.0, 3.0), kTyre, 1, true});
        parts.push_back({ellipse(58.6, 24.9, 1.1, 1.1), {29, 29, 26}, 0, false});
    }
    // round window with its frame
    parts.push_back({ellipse(65, 12.2, 3.7, 3.7), {15, 29, 26}, 1, true});
    if (look.window_closed) {
        parts.push_back({ellipse(65, 12.2, 2.6, 2.6), kBody, 1, false});
    } else {
        parts.push_back({ellipse(65, 12.2, 2.6, 2.6), kGlass, 1, false});
        parts.push_back({ellipse(64.6, 11.4, 1.9, 1.4), kHelmet, 0, false});
        parts.push_back({rect_poly(63.6, 12, 2.6, 2.0), kSkin, 0, false});
    }
    // nose cone
    parts.push_back({{{79.4, 9.4}, {82, 10.4}, {84.6, 13}, {84.6, 16}, {82, 18.6}, {79.4, 19.6}},
                     kRed,
                     2,
                     true});
    if (look.crashed) {
        // what is left of one blade, bent back
        parts.push_back({{{84, 14}, {86, 14.6}, {84, 20}, {82.4, 19.4}}, kSteel, 0, false});
    } else {
        if (look.propeller != Propeller::up) {
            parts.push_back({blade_down, kSteel, 0, false});
            parts.push_back({tip_down, kStripe, 0, false});
        }
        if (look.propeller != Propeller::down) {
            parts.push_back({mirrored_blade(blade_down), kSteel, 0, false});
            parts.push_back({mirrored_blade(tip_down), kStripe, 0, false});
        }
    }
    parts.push_back({ellipse(85.2, 14.5, 1.3, 1.3), kSteel, 0, false});
    return parts;
}

// Paints the parts in order onto `art`, each edged where it lies over the ones
// before it if it asks for that; returns the pixels they cover.
Mask paint_parts(Canvas& art, const Place& place, const std::vector<Part>& parts) {
    Mask all(art.w, art.h);
    for (const Part& part : parts) {
        const Mask m = polygon_mask(art.w, art.h, place(part.shape));
        if (part.edged) {
            Mask edge = m.grown(false);
            edge.cut(m);
            Mask under = edge;
            for (std::size_t i = 0; i < under.on.size(); ++i) {
                under.on[i] = edge.on[i] && all.on[i];
            }
            fill_mask(art, under, kOutline);
        }
        paint(art, m, part.ramp, part.dark_rows);
        all.add(m);
    }
    return all;
}

// Copies the outlined drawing from `art` to `c`: the parts and the ring around them.
void put_outlined(Canvas& c, Canvas& art, const Mask& all) {
    outline(art, all, kOutline);
    Mask ring = all.grown(false);
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            if (ring.at(x, y)) {
                c.set(x, y, art.get(x, y));
            }
        }
    }
}

}  // namespace

void draw_aircraft(Canvas& c, const Place& place, const AircraftLook& look) {
    Canvas art = c;
    const Mask all = paint_parts(art, place, parts_of(look));
    if (look.crashed) {
        // a crack across the body behind the wing
        const Point a = place({30, 10.2}), b = place({33, 14}), d = place({29.5, 18.5});
        art.line(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x),
                 static_cast<int>(b.y), kOutline);
        art.line(static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(d.x),
                 static_cast<int>(d.y), kOutline);
    }
    put_outlined(c, art, all);
}

Canvas aircraft_sprite(const AircraftLook& look) {
    Canvas c(kAircraftW, kAircraftH, kClear);
    draw_aircraft(c, Place{}, look);
    return c;
}

}  // namespace cs::art
