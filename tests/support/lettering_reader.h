// SPDX-License-Identifier: MIT
// Reads the letters and numbers a player sees in a tile: the ink (pixels lighter
// than the tile's ground; outlines and shadows are darker) is cut into glyphs at
// empty columns, and each glyph is laid over the grid of every reference shape
// (plain 5 x 7 letters A-Z, bold 7 x 11 digits 0-9) and read as the shape it
// matches. A glyph that no shape matches clearly reads as '?'.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/dac_colours.h"

namespace cs::test {

using Dac = std::array<std::uint8_t, 256 * 3>;

// The display's palette once the game has loaded its colours.
inline Dac game_palette() {
    return game_dac_palette();
}

struct Shape {
    char name;
    std::vector<std::string_view> rows;
};

// clang-format off
// Letters on a 5 x 7 grid.
inline const Shape kLetterShapes[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
};
// The MISSIONS digits are bold: strokes two pixels wide, 7 x 11.
inline const Shape kDigitShapes[] = {
    {'0', {".#####.", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##",
           "##...##", "##...##", ".#####."}},
    {'1', {"...##..", "..###..", ".####..", "...##..", "...##..", "...##..", "...##..", "...##..",
           "...##..", "...##..", ".######"}},
    {'2', {".#####.", "##...##", ".....##", ".....##", "....##.", "...##..", "..##...", ".##....",
           "##.....", "##.....", "#######"}},
    {'3', {".#####.", "##...##", ".....##", ".....##", "..####.", ".....##", ".....##", ".....##",
           ".....##", "##...##", ".#####."}},
    {'4', {"....##.", "...###.", "..####.", ".##.##.", "##..##.", "#######", "....##.", "....##.",
           "....##.", "....##.", "....##."}},
    {'5', {"#######", "##.....", "##.....", "######.", ".....##", ".....##", ".....##", ".....##",
           ".....##", "##...##", ".#####."}},
    {'6', {"..####.", ".##....", "##.....", "##.....", "######.", "##...##", "##...##", "##...##",
           "##...##", "##...##", ".#####."}},
    {'7', {"#######", ".....##", ".....##", "....##.", "....##.", "...##..", "...##..", "..##...",
           "..##...", "..##...", "..##..."}},
    {'8', {".#####.", "##...##", "##...##", "##...##", ".#####.", "##...##", "##...##", "##...##",
           "##...##", "##...##", ".#####."}},
    {'9', {".#####.", "##...##", "##...##", "##...##", "##...##", ".######", ".....##", ".....##",
           ".....##", "....##.", ".####.."}},
};
// clang-format on

enum class Glyphs { letters, digits };

// A bitmap of ink, row after row.
struct Ink {
    int w = 0, h = 0;
    std::vector<bool> bits;
    bool at(int x, int y) const { return bits[static_cast<std::size_t>(y * w + x)]; }
};

inline Ink shape_ink(const Shape& s) {
    const int w = static_cast<int>(s.rows[0].size());
    int left = w, right = -1;
    for (const std::string_view row : s.rows) {
        for (int x = 0; x < w; ++x) {
            if (row[x] == '#') {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    Ink ink{right - left + 1, static_cast<int>(s.rows.size()), {}};
    for (const std::string_view row : s.rows) {
        for (int x = left; x <= right; ++x) {
            ink.bits.push_back(row[x] == '#');
        }
    }
    return ink;
}

// Cells of the shape that disagree with the glyph laid over the same grid: a cell
// is inked when ink covers at least half of the part of the glyph it stands for.
inline int mismatch(const Ink& glyph, const Ink& shape) {
    int wrong = 0;
    const double cw = static_cast<double>(glyph.w) / shape.w;
    const double ch = static_cast<double>(glyph.h) / shape.h;
    for (int sy = 0; sy < shape.h; ++sy) {
        for (int sx = 0; sx < shape.w; ++sx) {
            double covered = 0;
            for (int y = static_cast<int>(sy * ch); y < glyph.h && y < (sy + 1) * ch; ++y) {
                for (int x = static_cast<int>(sx * cw); x < glyph.w && x < (sx + 1) * cw; ++x) {
                    if (glyph.at(x, y)) {
                        const double ox =
                            std::min(x + 1.0, (sx + 1) * cw) - std::max(x + 0.0, sx * cw);
                        const double oy =
                            std::min(y + 1.0, (sy + 1) * ch) - std::max(y + 0.0, sy * ch);
                        covered += ox * oy;
                    }
                }
            }
            wrong += (covered * 2 >= cw * ch) != shape.at(sx, sy);
        }
    }
    return wrong;
}

// The best shape for a glyph when it fits closely and no other comes near; '?'
// otherwise. Scores are the share of a shape's cells that disagree.
inline char read_glyph(const Ink& glyph, Glyphs set) {
    const Shape* shapes = set == Glyphs::letters ? kLetterShapes : kDigitShapes;
    const int count = set == Glyphs::letters ? 26 : 10;
    double best = 1, second = 1;
    char name = '?';
    for (int i = 0; i < count; ++i) {
        const Ink shape = shape_ink(shapes[i]);
        const double score = static_cast<double>(mismatch(glyph, shape)) / (shape.w * shape.h);
        if (score < best) {
            second = best;
            best = score;
            name = shapes[i].name;
        } else if (score < second) {
            second = score;
        }
    }
    return best <= 0.12 && second - best >= 0.05 ? name : '?';
}

inline int luminance(const Dac& dac, std::uint8_t colour) {
    return 30 * dac[colour * 3] + 59 * dac[colour * 3 + 1] + 11 * dac[colour * 3 + 2];
}

// The text shown in the w x h tile at (x, y) of a 320-wide surface: its ground is
// the colour of its top-left pixel.
inline std::string read_tile(const std::uint8_t* surface, int x, int y, int w, int h,
                             const Dac& dac, Glyphs set) {
    const std::uint8_t ground = surface[y * 320 + x];
    auto ink = [&](int column, int row) {
        const std::uint8_t c = surface[(y + row) * 320 + x + column];
        return c != ground && luminance(dac, c) >= luminance(dac, ground);
    };
    std::string text;
    int column = 0;
    while (column < w) {
        auto inked = [&](int c) {
            for (int row = 0; row < h; ++row) {
                if (ink(c, row)) {
                    return true;
                }
            }
            return false;
        };
        if (!inked(column)) {
            ++column;
            continue;
        }
        const int left = column;
        while (column < w && inked(column)) {
            ++column;
        }
        int top = h, bottom = -1;
        for (int row = 0; row < h; ++row) {
            for (int c = left; c < column; ++c) {
                if (ink(c, row)) {
                    top = std::min(top, row);
                    bottom = std::max(bottom, row);
                }
            }
        }
        Ink glyph{column - left, bottom - top + 1, {}};
        for (int row = top; row <= bottom; ++row) {
            for (int c = left; c < column; ++c) {
                glyph.bits.push_back(ink(c, row));
            }
        }
        text += read_glyph(glyph, set);
    }
    return text;
}

}  // namespace cs::test
