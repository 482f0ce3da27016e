// SPDX-License-Identifier: MIT
// Drawing on an indexed pixel canvas: the tools the art generator paints with.
// Shapes are rasterised into masks, masks are painted with a ramp of shades (light
// from the upper left) and outlined, the way a pixel artist works by hand.
#pragma once

#include <cstdint>
#include <vector>

#include "assets/palette_table.h"
#include "assets/screen_layout.h"

namespace cs::art {

using Colour = std::uint8_t;
inline constexpr Colour kClear = TransparentColour;

struct Point {
    double x, y;
};
using Polygon = std::vector<Point>;

// An indexed picture; writes outside it are dropped, so shapes may hang over edges.
struct Canvas {
    int w, h;
    std::vector<Colour> px;

    Canvas(int width, int height, Colour fill);
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    Colour get(int x, int y) const { return px[y * w + x]; }
    void set(int x, int y, Colour c);
    void fill(int x, int y, int width, int height, Colour c);
    void fill(const Rect& r, Colour c) { fill(r.x, r.y, r.w, r.h, c); }
    void frame(int x, int y, int width, int height, Colour c);
    void line(int x0, int y0, int x1, int y1, Colour c);
    // Copies src to (x, y), skipping pixels of colour `key` when key >= 0.
    void paste(const Canvas& src, int x, int y, int key = -1);
    Canvas crop(int x, int y, int width, int height) const;
    Canvas crop(const Rect& r) const { return crop(r.x, r.y, r.w, r.h); }
};

// Which pixels a shape covers.
struct Mask {
    int w, h;
    std::vector<std::uint8_t> on;

    Mask(int width, int height) : w(width), h(height), on(width * height, 0) {}
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && on[y * w + x]; }
    void set(int x, int y, bool v = true);
    void add(const Mask& other);
    void cut(const Mask& other);
    Mask shifted(int dx, int dy) const;
    Mask grown(bool diagonal) const;  // one pixel wider on every side
};

// Pixel centres inside the polygon (even-odd rule).
Mask polygon_mask(int w, int h, const Polygon& poly);
Polygon ellipse(double cx, double cy, double rx, double ry, int steps = 40);
Polygon rect_poly(double x, double y, double w, double h);
Mask disc_mask(int w, int h, double cx, double cy, double rx, double ry);
Mask rect_mask(int w, int h, int x, int y, int width, int height);

// Shades of one surface, lit from the upper left.
struct Ramp {
    Colour light, base, dark;
};

// Paints the mask: upper and left edge pixels light, the lowest `dark_rows` rows of
// every column and the right edge dark, the rest base.
void paint(Canvas& c, const Mask& m, Ramp r, int dark_rows = 1);
void fill_mask(Canvas& c, const Mask& m, Colour col);
// A one-pixel line around the mask, outside it.
void outline(Canvas& c, const Mask& m, Colour col, bool diagonal = false);

// Affine placement of design coordinates: scale, rotate (radians, about the
// origin), then translate.
struct Place {
    double x = 0, y = 0, scale = 1, angle = 0;
    Point operator()(Point p) const;
    Polygon operator()(const Polygon& poly) const;
};

}  // namespace cs::art
