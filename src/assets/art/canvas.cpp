// SPDX-License-Identifier: MIT
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace cs::art {

Canvas::Canvas(int width, int height, Colour fill)
    : w(width), h(height), px(width * height, fill) {}

void Canvas::set(int x, int y, Colour c) {
    if (inside(x, y)) {
        px[y * w + x] = c;
    }
}

void Canvas::fill(int x, int y, int width, int height, Colour c) {
    for (int j = y; j < y + height; ++j) {
        for (int i = x; i < x + width; ++i) {
            set(i, j, c);
        }
    }
}

void Canvas::frame(int x, int y, int width, int height, Colour c) {
    fill(x, y, width, 1, c);
    fill(x, y + height - 1, width, 1, c);
    fill(x, y, 1, height, c);
    fill(x + width - 1, y, 1, height, c);
}

// Bresenham's algorithm: err tracks how far the pixels stray from the true line, and one pass may
// step in x, in y or in both. Both end points are drawn. Stretches off the canvas are walked too,
// with set dropping their pixels.
void Canvas::line(int x0, int y0, int x1, int y1, Colour c) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        set(x0, y0, c);
        if (x0 == x1 && y0 == y1) {
            return;
        }
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::paste(const Canvas& src, int x, int y, int key) {
    for (int j = 0; j < src.h; ++j) {
        for (int i = 0; i < src.w; ++i) {
            const Colour c = src.get(i, j);
            if (key < 0 || c != key) {
                set(x + i, y + j, c);
            }
        }
    }
}

// The rectangle has to lie wholly inside this canvas, because get indexes px without a bounds
// check; set and paste clip, this does not.
Canvas Canvas::crop(int x, int y, int width, int height) const {
    Canvas out(width, height, 0);
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            out.px[j * width + i] = get(x + i, y + j);
        }
    }
    return out;
}

void Mask::set(int x, int y, bool v) {
    if (x >= 0 && y >= 0 && x < w && y < h) {
        on[y * w + x] = v;
    }
}

void Mask::add(const Mask& other) {
    // Both masks are walked by one flat index, so they need the same width and height; cut relies
    // on this too.
    for (std::size_t i = 0; i < on.size(); ++i) {
        on[i] |= other.on[i];
    }
}

void Mask::cut(const Mask& other) {
    for (std::size_t i = 0; i < on.size(); ++i) {
        on[i] = on[i] && !other.on[i];
    }
}

Mask Mask::shifted(int dx, int dy) const {
    Mask out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            out.set(x + dx, y + dy, at(x, y));
        }
    }
    return out;
}

Mask Mask::grown(bool diagonal) const {
    Mask out = *this;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!at(x, y)) {
                continue;
            }
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (diagonal || dx == 0 || dy == 0) {
                        // Reads come from this mask and writes go to the copy, so growth stops
                        // after one pixel. A lone pixel becomes a plus of 5, or a 3 x 3 block with
                        // diagonal.
                        out.set(x + dx, y + dy);
                    }
                }
            }
        }
    }
    return out;
}

Mask polygon_mask(int w, int h, const Polygon& poly) {
    Mask m(w, h);
    for (int y = 0; y < h; ++y) {
        const double py = y + 0.5;
        std::vector<double> crossings;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const Point a = poly[i];
            const Point b = poly[(i + 1) % poly.size()];
            // One end of an edge counts as on the row and the other does not, so an outline
            // passing through a corner exactly on py crosses once there, and crossings pair up.
            // Horizontal edges fail both tests, which keeps b.y - a.y from being zero below.
            if ((a.y <= py && b.y > py) || (b.y <= py && a.y > py)) {
                crossings.push_back(a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // A pixel is covered when its centre x + 0.5 is at or past the left crossing and
            // before the right one: crossings 2.0 and 5.0 give from = 2 and to = 5, so pixels 2, 3
            // and 4.
            const int from = static_cast<int>(std::ceil(crossings[i] - 0.5));
            const int to = static_cast<int>(std::ceil(crossings[i + 1] - 0.5));
            for (int x = std::max(from, 0); x < std::min(to, w); ++x) {
                m.set(x, y);
            }
        }
    }
    return m;
}

Polygon ellipse(double cx, double cy, double rx, double ry, int steps) {
    Polygon p;
    for (int i = 0; i < steps; ++i) {
        const double a = 2 * M_PI * i / steps;
        p.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return p;
}

Polygon rect_poly(double x, double y, double w, double h) {
    return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

Mask disc_mask(int w, int h, double cx, double cy, double rx, double ry) {
    return polygon_mask(w, h, ellipse(cx, cy, rx, ry, 64));
}

Mask rect_mask(int w, int h, int x, int y, int width, int height) {
    Mask m(w, h);
    for (int j = y; j < y + height; ++j) {
        for (int i = x; i < x + width; ++i) {
            m.set(i, j);
        }
    }
    return m;
}

void paint(Canvas& c, const Mask& m, Ramp r, int dark_rows) {
    for (int y = 0; y < m.h; ++y) {
        for (int x = 0; x < m.w; ++x) {
            if (!m.at(x, y)) {
                continue;
            }
            bool near_bottom = false;
            // With dark_rows = 2 a pixel is near the bottom if either of the two below it is off,
            // which also holds above a hole. Past the mask's border at reads false, so a shape cut
            // off there gets edge shades.
            for (int k = 1; k <= dark_rows; ++k) {
                near_bottom = near_bottom || !m.at(x, y + k);
            }
            // Light along the top edge, dark along the bottom rows; the left and right
            // edges between them light and dark.
            const bool lit = !m.at(x, y - 1) || (!near_bottom && !m.at(x - 1, y));
            // Light wins over dark: in a shape one pixel high every pixel has nothing above it and
            // is painted light.
            const bool shaded = !lit && (near_bottom || !m.at(x + 1, y));
            c.set(x, y, lit ? r.light : shaded ? r.dark : r.base);
        }
    }
}

void fill_mask(Canvas& c, const Mask& m, Colour col) {
    for (int y = 0; y < m.h; ++y) {
        for (int x = 0; x < m.w; ++x) {
            if (m.at(x, y)) {
                c.set(x, y, col);
            }
        }
    }
}

void outline(Canvas& c, const Mask& m, Colour col, bool diagonal) {
    // The ring leaves out the mask's own pixels, so a shape may be outlined before or after it is
    // painted.
    Mask ring = m.grown(diagonal);
    ring.cut(m);
    fill_mask(c, ring, col);
}

Point Place::operator()(Point p) const {
    const double cs = std::cos(angle), sn = std::sin(angle);
    // With y pointing down a positive angle turns clockwise on the screen: at angle pi/2 and scale
    // 2 the point (1, 0) lands at (x, y + 2).
    return {x + scale * (p.x * cs - p.y * sn), y + scale * (p.x * sn + p.y * cs)};
}

Polygon Place::operator()(const Polygon& poly) const {
    Polygon out;
    for (const Point& p : poly) {
        out.push_back((*this)(p));
    }
    return out;
}

}  // namespace cs::art
