// SPDX-License-Identifier: MIT
#include "scenery.h"

#include <cmath>

#include "lettering.h"

namespace cs::art {

namespace {

// A small repeatable sequence of numbers in [0, 1).
struct Dice {
    unsigned state;
    double next() {
        state = state * 1103515245u + 12345u;
        // Bits 16 to 30 of the state give 0 to 32767, so the result stays below 1. Overflow in the
        // step above simply wraps, as the state is unsigned.
        return ((state >> 16) & 0x7FFF) / 32768.0;
    }
};

// The colours a cloud is painted in: white, its pale shade and its grey underside.
bool is_cloud(Colour c) {
    // These must match the colours draw_cloud writes: it finds earlier clouds by looking at the
    // canvas, so anything else painted in them counts as cloud too.
    return c == 15 || c == 25 || c == 18;
}

}  // namespace

void draw_sky(Canvas& c, int top, int height) {
    // For top = 0 and height = 77, first is 23 and second is 50: rows 0 to 21 are 16, rows 22 and
    // 23 a checkerboard of 16 and 22, rows 24 to 48 are 22, rows 49 and 50 mix 22 and 19, and the
    // rest is 19.
    const int first = top + height * 3 / 10;
    const int second = top + height * 65 / 100;
    for (int y = top; y < top + height; ++y) {
        for (int x = 0; x < c.w; ++x) {
            Colour col = 19;
            if (y < first - 1) {
                col = 16;
            } else if (y <= first) {
                col = (x + y) % 2 ? 16 : 22;
            } else if (y < second - 1) {
                col = 22;
            } else if (y <= second) {
                col = (x + y) % 2 ? 22 : 19;
            }
            c.set(x, y, col);
        }
    }
}

void draw_cloud(Canvas& c, int x, int base, int size, int seed, bool loops) {
    Dice dice{static_cast<unsigned>(seed) * 7919u + 17u};
    // On a looping canvas a puff hanging over one side comes back in at the other,
    // and every look at a neighbour goes across the join.
    const auto at = [&](const Mask& m, int px, int y) {
        return m.at(loops ? (px % c.w + c.w) % c.w : px, y);
    };
    // a pixel of a cloud drawn before this one
    const auto shows_cloud = [&](int px, int y) {
        const int wx = loops ? (px % c.w + c.w) % c.w : px;
        return c.inside(wx, y) && is_cloud(c.get(wx, y));
    };
    const Mask below = rect_mask(c.w, c.h, 0, base + 1, c.w, c.h);
    Mask cloud(c.w, c.h);
    const int puffs = 3 + size / 18;
    for (int i = 0; i < puffs; ++i) {
        const double t = (i + 0.5) / puffs;
        // The sine makes puffs swell towards the middle of the cloud, and the dice vary each by up
        // to 15 per cent. Two numbers are drawn per puff, radius first; an extra draw or another
        // order would reshape every cloud of a given seed.
        const double r = size * (0.13 + 0.13 * std::sin(M_PI * t)) * (0.85 + 0.3 * dice.next());
        const double cx = x + t * size;
        const double cy = base - r * 0.45 - dice.next() * size * 0.05;
        Mask puff(c.w, c.h);
        for (int k = -1; k <= 1; ++k) {
            if (k == 0 || loops) {
                puff.add(disc_mask(c.w, c.h, cx + k * c.w, cy, r, r * 0.9));
            }
        }
        puff.cut(below);
        // each puff is white with a pale shade along its lower right where it stands
        // against the sky; over a cloud drawn before it the shade would draw a line
        // through the white, so there the puff's edge is left white
        const auto covered = [&](int px, int y) { return at(puff, px, y) || shows_cloud(px, y); };
        for (int y = 0; y < c.h; ++y) {
            for (int px = 0; px < c.w; ++px) {
                if (puff.at(px, y)) {
                    const bool rim = !covered(px + 1, y + 1) || !covered(px + 2, y + 1);
                    // The shade needs puff below it as well, so a puff's bottom row stays white
                    // here; the underside pass decides about it once all puffs are in cloud.
                    c.set(px, y, rim && puff.at(px, y + 1) ? 25 : 15);
                }
            }
        }
        cloud.add(puff);
    }
    // the flat underside, where sky shows below (not where this cloud hangs in
    // front of another one)
    const Canvas painted = c;
    const auto clear_below = [&](int px, int y) {
        const int wx = loops ? (px % c.w + c.w) % c.w : px;
        return !cloud.at(px, y) && !(painted.inside(wx, y) && is_cloud(painted.get(wx, y)));
    };
    for (int y = 0; y < c.h; ++y) {
        for (int px = 0; px < c.w; ++px) {
            // A pixel with sky straight under it gets the grey, the one above it the pale shade.
            // Rows past the canvas bottom count as clear, so a cloud resting on that border has an
            // underside too.
            if (cloud.at(px, y) && clear_below(px, y + 1)) {
                c.set(px, y, 18);
            } else if (cloud.at(px, y) && clear_below(px, y + 2)) {
                c.set(px, y, 25);
            }
        }
    }
}

// The upper half of an ellipse is the canopy, with x and y at its top left. Open, it is 21 wide
// with its hem on row y + 8 and the box on rows y + 16 to y + 21; closed, 11 wide, hem y + 6, box
// y + 11 to y + 15.
void draw_parachute(Canvas& c, int x, int y, bool open) {
    const double rx = open ? 10.5 : 5.5;
    const double ry = open ? 9 : 7;
    const double cx = x + rx;
    const double cy = y + ry;
    Mask canopy = disc_mask(c.w, c.h, cx, cy, rx, ry);
    canopy.cut(rect_mask(c.w, c.h, 0, static_cast<int>(cy), c.w, c.h));
    // scallops between the gores along the hem
    const int gores = open ? 5 : 3;
    for (int g = 1; g < gores; ++g) {
        canopy.set(static_cast<int>(x + 2 * rx * g / gores), static_cast<int>(cy) - 1, false);
    }
    const int hem = static_cast<int>(cy) - 1;
    const int box_w = open ? 7 : 5;
    const int box_h = open ? 6 : 5;
    const int box_x = static_cast<int>(cx) - box_w / 2;
    const int box_y = hem + (open ? 8 : 5);
    // rigging lines from the hem to the box
    for (int g = 0; g <= gores; ++g) {
        // The last line is pulled in one pixel because x + 2 * rx is already past the canopy:
        // open, its columns run from x to x + 20.
        const int hx = static_cast<int>(x + 2 * rx * g / gores + (g == gores ? -1 : 0));
        const int bx = box_x + (box_w - 1) * g / gores;
        c.line(hx, hem + 1, bx, box_y - 1, 23);
    }
    Mask box = rect_mask(c.w, c.h, box_x, box_y, box_w, box_h);
    // The box comes after the lines so that its outline covers their lower ends, which stop on the
    // row above it.
    outline(c, box, 0);
    paint(c, box, {62, 56, 55}, 1);
    c.line(box_x + 1, box_y + box_h / 2, box_x + box_w - 2, box_y + box_h / 2, 54);
    outline(c, canopy, 0);
    for (int py = 0; py < c.h; ++py) {
        for (int px = 0; px < c.w; ++px) {
            if (!canopy.at(px, py)) {
                continue;
            }
            // Open, the columns 0 to 4 from x are gore 0 and 5 to 8 gore 1. Both gore counts are
            // odd, so the two outer gores are red.
            const int gore = std::min(gores - 1, static_cast<int>((px - x) * gores / (2 * rx)));
            const bool red = gore % 2 == 0;
            Colour col = red ? 48 : 15;
            if (!canopy.at(px, py - 1) || !canopy.at(px - 1, py)) {
                col = red ? 52 : 15;
            } else if (!canopy.at(px, py + 1) || !canopy.at(px + 1, py)) {
                col = red ? 46 : 18;
            }
            c.set(px, py, col);
        }
    }
}

void draw_tree(Canvas& c, int x, int ground, int size) {
    const int trunk_w = std::max(3, size / 6);
    const int crown_r = size / 2;
    const int crown_y = ground - size + crown_r / 2;
    Mask trunk(c.w, c.h);
    trunk.add(polygon_mask(c.w, c.h,
                           {{x - trunk_w / 2.0 - 1.5, ground + 1.0},
                            {x - trunk_w / 2.0, crown_y + 0.0},
                            {x + trunk_w / 2.0, crown_y + 0.0},
                            {x + trunk_w / 2.0 + 1.5, ground + 1.0}}));
    Mask crown(c.w, c.h);
    struct Blob {
        // Offset from the crown's centre and radius, as fractions of crown_r. The table's order is
        // also the painting order.
        double dx, dy, r;
    };
    const Blob blobs[] = {{-0.55, 0.25, 0.5},   {0.55, 0.25, 0.5}, {0, 0.35, 0.55},
                          {-0.35, -0.35, 0.55}, {0.4, -0.3, 0.55}, {0, -0.65, 0.5},
                          {0.05, 0.0, 0.55}};
    for (const Blob& b : blobs) {
        crown.add(disc_mask(c.w, c.h, x + b.dx * crown_r, crown_y + b.dy * crown_r, b.r * crown_r,
                            b.r * crown_r * 0.85));
    }
    // Outlining trunk and crown as one shape leaves no dark line where they meet.
    Mask all = trunk;
    all.add(crown);
    outline(c, all, 45);
    paint(c, trunk, {56, 55, 58}, 1);
    Mask so_far(c.w, c.h);
    for (const Blob& b : blobs) {
        const Mask m = disc_mask(c.w, c.h, x + b.dx * crown_r, crown_y + b.dy * crown_r,
                                 b.r * crown_r, b.r * crown_r * 0.85);
        Mask edge = m.grown(false);
        edge.cut(m);
        // The dark ring around a blob is kept where it falls on blobs already painted, which sets
        // the two apart. The first blob finds so_far empty and gets no ring; m is added after its
        // own ring is done.
        for (std::size_t i = 0; i < edge.on.size(); ++i) {
            edge.on[i] = edge.on[i] && so_far.on[i];
        }
        fill_mask(c, edge, 34);
        paint(c, m, {36, 35, 34}, 2);
        so_far.add(m);
    }
}

void draw_frame(Canvas& c, int x, int y, int w, int h, std::initializer_list<Ring> rings) {
    int k = 0;
    for (const Ring& r : rings) {
        // The top_left colour takes the top right and bottom left corners, since the bottom row
        // and right column start one pixel in. Pixels inside the last ring are left alone.
        c.fill(x + k, y + k, w - 2 * k, 1, r.top_left);
        c.fill(x + k, y + k, 1, h - 2 * k, r.top_left);
        c.fill(x + k + 1, y + h - 1 - k, w - 2 * k - 1, 1, r.bottom_right);
        c.fill(x + w - 1 - k, y + k + 1, 1, h - 2 * k - 1, r.bottom_right);
        ++k;
    }
}

namespace {

// Paints a key cap over `shape`: outline, a top face over the rows above `lip_top`
// and a front lip below; the label is centred on the face.
void paint_key(Canvas& c, const Mask& shape, int lip_top) {
    Mask inner(c.w, c.h);
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            // A pixel is inner when its four neighbours are in the shape too, so the rim of colour
            // 0 lies inside the shape and adds nothing to the key's size.
            inner.set(x, y,
                      shape.at(x, y) && shape.at(x - 1, y) && shape.at(x + 1, y) &&
                          shape.at(x, y - 1) && shape.at(x, y + 1));
        }
    }
    fill_mask(c, shape, 0);
    Mask face = inner, lip = inner;
    face.cut(rect_mask(c.w, c.h, 0, lip_top, c.w, c.h));
    lip.cut(face);
    paint(c, face, {15, 29, 27}, 1);
    paint(c, lip, {26, 23, 20}, 1);
}

Mask rounded_rect(int cw, int ch, int x, int y, int w, int h) {
    Mask m = rect_mask(cw, ch, x, y, w, h);
    m.set(x, y, false);
    m.set(x + w - 1, y, false);
    m.set(x, y + h - 1, false);
    m.set(x + w - 1, y + h - 1, false);
    return m;
}

}  // namespace

// A pressed cap drops its top by two rows and loses two lip rows, so the face keeps its height and
// the bottom stays put. With r.y = 150 and r.h = 20 the face covers rows 151 to 163 released and
// 153 to 165 pressed. The two rows left free at the top are not repainted.
void draw_key(Canvas& c, const Rect& r, std::string_view label, bool pressed) {
    const int drop = pressed ? 2 : 0;
    const int lip_rows = pressed ? 3 : 5;
    const Mask shape = rounded_rect(c.w, c.h, r.x, r.y + drop, r.w, r.h - drop);
    paint_key(c, shape, r.y + r.h - 1 - lip_rows);
    const int face_top = r.y + drop + 1;
    const int face_bottom = r.y + r.h - 2 - lip_rows;
    // Caption letters are 7 rows high, so 3 go above the middle: face rows 151 to 163 give 154,
    // with 3 rows free on either side.
    const int text_y = (face_top + face_bottom + 1) / 2 - 3;
    draw_text_centred(c, FontId::caption, r.x + r.w / 2, text_y, label, 20);
}

void draw_enter_key(Canvas& c, const Rect& upper, const Rect& lower_left, bool pressed) {
    const int drop = pressed ? 2 : 0;
    const int lip_rows = pressed ? 3 : 5;
    Mask shape = rounded_rect(c.w, c.h, upper.x, upper.y + drop, upper.w, upper.h - drop);
    shape.add(rounded_rect(c.w, c.h, lower_left.x, lower_left.y + drop, lower_left.w,
                           lower_left.h - drop));
    const Rect box = bounding_box(upper, lower_left);
    const int x = box.x;
    const int y = box.y;
    paint_key(c, shape, y + box.h - 1 - lip_rows);
    draw_text_centred(c, FontId::caption, x + 44, y + drop + 7, "ENTER", 20);
    // the return arrow
    const int ay = y + drop + 27;
    const int right = x + 53;
    const int left = x + 9;
    c.fill(right, y + drop + 19, 2, ay - (y + drop + 19) + 2, 20);
    c.fill(left + 2, ay, right - left - 1, 2, 20);
    for (int i = 0; i < 4; ++i) {
        // From the tip rightwards the head's columns are 2, 4, 6 and 8 rows high, centred on the
        // two-row shaft.
        c.fill(left + i, ay - i, 1, 2 + 2 * i, 20);
    }
}

void draw_star(Canvas& c, int x, int y, int size, Colour col) {
    for (int i = 1; i <= size; ++i) {
        // At size 3 the arms are 15 at distances 1 and 2 and col at the tips; size 0 leaves the
        // centre pixel alone.
        const Colour arm = i == size ? col : 15;
        c.set(x - i, y, arm);
        c.set(x + i, y, arm);
        c.set(x, y - i, arm);
        c.set(x, y + i, arm);
    }
    c.set(x, y, 15);
}

}  // namespace cs::art
