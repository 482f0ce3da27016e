// SPDX-License-Identifier: MIT
// art_review: renders all of the compiled-in art at twice its size into one PNG
// contact sheet: the five pictures (WIN1 and LOSE over the play screen), the three
// sheets with each piece the game takes from them outlined, the sixteen blocks,
// and the capitals and digits of the 8 x 8 character set twice: as the LOSE
// screen writes its lost word (black one pixel right, then dark red, on the
// label's pale yellow) and as the about screen writes its text (grey on black);
// last, the plain aircraft next to every size of the program's icon.
// The pictures go through decode_image and the text through draw_text, as in
// the game.
//
// Usage: cloudspell_art_review OUTPUT.png

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "assets/art.h"
#include "assets/font.h"
#include "assets/palette_table.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "gfx/text.h"
#include "platform/pc/dac_colours.h"
#include "png.h"

namespace {

constexpr int kScale = 2;
constexpr int kGap = 12;
constexpr int kSheetW = 3 * 320 + 4 * kGap;
constexpr int kTextH = 28;
constexpr int kIconRowH = 256;
constexpr int kSheetH = 200 + 200 + 200 + 74 + kTextH + kIconRowH + 7 * kGap;

struct Rect {
    int x, y, w, h;
};

struct Sheet {
    std::vector<std::uint32_t> rgb =
        std::vector<std::uint32_t>(kSheetW * kSheetH * kScale * kScale, 0x303030);
    std::array<std::uint32_t, 256> palette{};

    void put(int x, int y, std::uint8_t index) {
        for (int j = 0; j < kScale; ++j) {
            for (int i = 0; i < kScale; ++i) {
                rgb[(y * kScale + j) * kSheetW * kScale + x * kScale + i] = palette[index];
            }
        }
    }
    // Draws the pixels at (x, y); with `key` >= 0, pixels of that colour are left out.
    void block(int x, int y, int w, int h, const std::uint8_t* pixels, int key = -1) {
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i) {
                if (pixels[j * w + i] != key) {
                    put(x + i, y + j, pixels[j * w + i]);
                }
            }
        }
    }
    // A marker line around a piece, on the outermost half-pixels of its border.
    void mark(int x, int y, const Rect& r) {
        const std::uint32_t col = 0xFF00FF;
        const int left = (x + r.x) * kScale, top = (y + r.y) * kScale;
        const int right = (x + r.x + r.w) * kScale - 1, bottom = (y + r.y + r.h) * kScale - 1;
        for (int i = left; i <= right; ++i) {
            rgb[top * kSheetW * kScale + i] = col;
            rgb[bottom * kSheetW * kScale + i] = col;
        }
        for (int j = top; j <= bottom; ++j) {
            rgb[j * kSheetW * kScale + left] = col;
            rgb[j * kSheetW * kScale + right] = col;
        }
    }
};

std::array<std::uint8_t, cs::kSurfaceBytes> surface;

// Decodes a picture into a fresh surface whose background is `under`.
void decode(cs::ImageIndex index, const std::uint8_t* under) {
    if (under != nullptr) {
        std::copy(under, under + cs::kSurfaceBytes, surface.begin());
    } else {
        surface.fill(0);
    }
    cs::decode_picture(surface.data(), index);
}

bool write_png(const char* path, const Sheet& s) {
    std::vector<std::uint32_t> pixels(s.rgb.begin(), s.rgb.end());
    for (std::uint32_t& p : pixels) {
        p |= 0xFF000000u;
    }
    return cs::tools::write_png(path, kSheetW * kScale, kSheetH * kScale, pixels);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cloudspell_art_review OUTPUT.png\n");
        return 2;
    }
    Sheet s;
    for (int i = 0; i < 256; ++i) {
        s.palette[i] = cs::dac_argb(cs::game_dac_palette(), i) & 0x00FFFFFFu;
    }

    // Row 1: TITLE, PLAY, WIN.
    int x = kGap, y = kGap;
    for (cs::ImageIndex index : {cs::TITLE, cs::PLAY, cs::WIN}) {
        decode(index, nullptr);
        s.block(x, y, 320, 200, surface.data());
        x += 320 + kGap;
    }
    // Row 2: WIN1 and LOSE over the play screen, and the quit panel over it too.
    decode(cs::PLAY, nullptr);
    const std::array<std::uint8_t, cs::kSurfaceBytes> play = surface;
    x = kGap;
    y += 200 + kGap;
    for (cs::ImageIndex index : {cs::WIN1, cs::LOSE}) {
        decode(index, play.data());
        s.block(x, y, 320, 200, surface.data());
        x += 320 + kGap;
    }
    surface = play;
    cs::put_data_block(surface.data(), 106, 77, 107, 74, cs::quit_panel.data());
    s.block(x, y, 320, 200, surface.data());
    s.mark(x, y, {124, 104, 28, 24});
    s.mark(x, y, {168, 104, 28, 24});

    // Row 3: the sheets with their pieces outlined.
    x = kGap;
    y += 200 + kGap;
    decode(cs::ALPHA, nullptr);
    s.block(x, y, 320, 200, surface.data());
    for (int i = 0; i < 26; ++i) {
        s.mark(x, y, {15 * (i % 21), 22 * (i / 21), 15, 22});
        s.mark(x, y, {15 * (i % 21), 44 + 22 * (i / 21), 15, 22});
    }
    s.mark(x, y, {34, 88, 34, 29});
    s.mark(x, y, {0, 117, 38, 33});
    s.mark(x, y, {38, 117, 38, 33});
    for (int n = 1; n <= 20; ++n) {
        s.mark(x, y, {18 * ((n - 1) % 10), 150 + 13 * ((n - 1) / 10), 18, 13});
    }
    x += 320 + kGap;
    decode(cs::ZAZEZO, nullptr);
    s.block(x, y, 320, 200, surface.data());
    for (int row : {12, 41, 70}) {
        s.mark(x, y, {0, row, 88, 29});
    }
    for (int column : {96, 200}) {
        s.mark(x, y, {column, 12, 104, 41});
        s.mark(x, y, {column, 57, 104, 49});
        s.mark(x, y, {column, 111, 104, 57});
    }
    x += 320 + kGap;
    decode(cs::SKY, nullptr);
    s.block(x, y, 320, 200, surface.data());
    s.mark(x, y, {0, 12, 320, 77});
    s.mark(x, y, {0, 123, 320, 77});

    // Row 4: the sixteen blocks.
    struct Piece {
        int w, h;
        const std::uint8_t* pixels;
    };
    const Piece pieces[] = {
        {100, 8, cs::fuel_full.data()},      {10, 8, cs::fuel_empty.data()},
        {8, 5, cs::letter_used_mark.data()}, {208, 5, cs::alphabet_strip.data()},
        {28, 23, cs::key_f1_up.data()},      {28, 23, cs::key_f1_down.data()},
        {28, 23, cs::key_esc_up.data()},     {28, 23, cs::key_esc_down.data()},
        {28, 23, cs::key_yes_down.data()},   {28, 23, cs::key_no_down.data()},
        {65, 40, cs::key_enter_up.data()},   {65, 40, cs::key_enter_down.data()},
        {107, 74, cs::quit_panel.data()},    {28, 23, cs::key_say_up.data()},
        {28, 23, cs::key_say_down.data()},   {26, 23, cs::say_label.data()},
    };
    x = kGap;
    y += 200 + kGap;
    for (const Piece& p : pieces) {
        s.block(x, y, p.w, p.h, p.pixels);
        x += p.w + kGap;
    }

    // Row 5: the capitals and digits as the lost word and as the about text.
    const char* const characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    surface.fill(0);
    cs::font_table = cs::kFont8x8.data();
    for (int row = 0; row < 14; ++row) {
        std::fill_n(surface.begin() + row * 320, 296, std::uint8_t{65});
    }
    cs::draw_text(surface.data(), 5, 3, 0, characters);
    cs::draw_text(surface.data(), 4, 3, 47, characters);
    cs::draw_text(surface.data(), 4, 18, 7, characters);
    y += 74 + kGap;
    s.block(kGap, y, 320, kTextH, surface.data());

    // Row 6: the first flight picture of the sprite sheet, then the icon set.
    y += kTextH + kGap;
    decode(cs::ZAZEZO, nullptr);
    std::array<std::uint8_t, 88 * 29> aircraft{};
    for (int j = 0; j < 29; ++j) {
        std::copy_n(surface.begin() + (12 + j) * 320, 88, aircraft.begin() + j * 88);
    }
    s.block(kGap, y, 88, 29, aircraft.data(), cs::TransparentColour);
    x = kGap + 88 + kGap;
    for (const cs::IconImage& icon : cs::IconSet) {
        s.block(x, y, icon.size, icon.size, icon.pixels, cs::TransparentColour);
        x += icon.size + kGap;
    }

    if (!write_png(argv[1], s)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
