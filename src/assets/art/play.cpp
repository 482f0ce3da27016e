// The play screen, its keys and gauges, and the quit panel.
#include <string>

#include "lettering.h"
#include "pictures.h"
#include "scenery.h"

namespace cs::art {

namespace {

constexpr Colour kPanel = 33;
constexpr Colour kTeal = 30;
constexpr Colour kCaption = 29;

// A sunken well around the rectangle: dark upper-left rim, light lower-right.
void draw_well(Canvas& c, int x, int y, int w, int h) {
    draw_frame(c, x - 2, y - 2, w + 4, h + 4, {{32, 28}, {0, 32}});
}

void draw_rivet(Canvas& c, int x, int y) {
    c.set(x, y, 28);
    c.set(x + 1, y, 32);
    c.set(x, y + 1, 32);
    c.set(x + 1, y + 1, 0);
}

struct KeyPlace {
    int x, y;
    const char* label;
};
constexpr KeyPlace kEsc{10, 146, "ESC"};
constexpr KeyPlace kF1{10, 170, "F1"};

}  // namespace

Canvas make_play_base() {
    Canvas c(320, 200, kPanel);
    c.paste(make_sky_loop().crop(0, 0, 320, 77), 0, 0);
    c.fill(0, 77, 320, 1, 0);
    c.fill(0, 78, 320, 1, 15);
    c.fill(0, 79, 320, 2, 28);
    c.fill(0, 81, 320, 1, 0);
    for (int x : {2, 316}) {
        for (int y : {85, 195}) {
            draw_rivet(c, x, y);
        }
    }
    // the six word slots
    const Canvas alpha = make_alpha_sheet();
    const Canvas slot = alpha.crop(38, 117, 38, 33);
    for (int k = 0; k < 6; ++k) {
        c.paste(slot, 9 + 39 * k, 86);
    }
    // LOAD box
    draw_text_centred(c, FontId::caption, 282, 91, "LOAD", kCaption);
    draw_well(c, 265, 103, 34, 29);
    c.fill(265, 103, 34, 29, kTeal);
    // alphabet strip
    draw_well(c, 19, 123, 216, 11);
    c.fill(19, 123, 216, 11, kTeal);
    for (int i = 0; i < 26; ++i) {
        const std::string s(1, static_cast<char>('A' + i));
        const int w = text_width(FontId::strip, s);
        draw_text(c, FontId::strip, 23 + 8 * i + (8 - w) / 2, 126, s, 15);
    }
    // key captions
    draw_text(c, FontId::caption, 43, 154, "QUIT", kCaption);
    draw_text(c, FontId::caption, 43, 178, "INFO", kCaption);
    // FUEL gauge
    draw_text_centred(c, FontId::caption, 149, 148, "FUEL", kCaption);
    draw_well(c, 99, 160, 100, 8);
    for (int i = 0; i < 10; ++i) {
        const int x = 99 + 10 * i;
        c.fill(x, 160, 10, 1, 49);
        c.fill(x, 161, 10, 5, 40);
        c.fill(x, 166, 10, 2, 47);
        c.fill(x + 9, 160, 1, 8, 46);
    }
    draw_text(c, FontId::caption, 89, 161, "E", kCaption);
    draw_text(c, FontId::caption, 205, 161, "F", kCaption);
    // MISSIONS counter
    draw_text(c, FontId::caption, 128, 180, "MISSIONS", kCaption);
    draw_well(c, 178, 177, 18, 13);
    c.fill(178, 177, 18, 13, kTeal);
    // DROP caption over the Enter key
    draw_text_centred(c, FontId::caption, 285, 140, "DROP", kCaption);
    return c;
}

void draw_play_key(Canvas& play, PlayKey key, bool pressed) {
    switch (key) {
        case PlayKey::esc:
            draw_key(play, kEsc.x, kEsc.y, 28, 23, kEsc.label, pressed);
            break;
        case PlayKey::f1:
            draw_key(play, kF1.x, kF1.y, 28, 23, kF1.label, pressed);
            break;
        case PlayKey::enter:
            draw_enter_key(play, 242, 149, pressed);
            break;
    }
}

Canvas make_play() {
    Canvas c = make_play_base();
    for (PlayKey k : {PlayKey::esc, PlayKey::f1, PlayKey::enter}) {
        draw_play_key(c, k, false);
    }
    return c;
}

Canvas make_fuel_empty() {
    Canvas c(10, 8, 15);
    c.fill(0, 0, 10, 1, 29);
    c.fill(9, 0, 1, 8, 29);
    return c;
}

Canvas make_quit_base() {
    Canvas c(107, 74, 28);
    draw_frame(c, 0, 0, 107, 74, {{0, 0}, {29, 23}, {26, 26}, {23, 29}});
    const int title_w = text_width(FontId::caption, "QUIT?", 1);
    draw_lettering(c, text_mask(c.w, c.h, FontId::caption, (107 - title_w) / 2, 7, "QUIT?", 1),
                   {.face = 15, .shade = 29, .shade_rows = 2, .outline = 5, .shadow = 5});
    draw_text_centred(c, FontId::caption, 32, 54, "YES", 15);
    draw_text_centred(c, FontId::caption, 76, 54, "NO", 15);
    return c;
}

void draw_quit_key(Canvas& panel, bool yes, bool pressed) {
    draw_key(panel, yes ? 18 : 62, 27, 28, 23, yes ? "Y" : "N", pressed);
}

Canvas make_quit_panel() {
    Canvas c = make_quit_base();
    draw_quit_key(c, true, false);
    draw_quit_key(c, false, false);
    return c;
}

}  // namespace cs::art
