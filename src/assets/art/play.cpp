// SPDX-License-Identifier: MIT
// The play screen, its keys and gauges, and the quit panel.
#include <string>
#include <utility>

#include "lettering.h"
#include "pictures.h"
#include "scenery.h"

namespace cs::art {

namespace {

constexpr Colour kPanel = 33;
constexpr Colour kTeal = 30;
constexpr Colour kCaption = 29;

// A sunken well around the rectangle: dark upper-left rim, light lower-right.
void draw_well(Canvas& c, const Rect& r) {
    draw_frame(c, r.x - 2, r.y - 2, r.w + 4, r.h + 4, {{32, 28}, {0, 32}});
}

// The MISSIONS box's well has a single light row along its bottom: the end panels
// over the play screen reach down to row 190, and a second row would peek out
// under them as a thin line.
void draw_missions_well(Canvas& c) {
    const Rect& r = kMissionsBox;
    draw_frame(c, r.x - 2, r.y - 2, r.w + 4, r.h + 3, {{32, 28}, {0, 32}});
}

void draw_rivet(Canvas& c, int x, int y) {
    c.set(x, y, 28);
    c.set(x + 1, y, 32);
    c.set(x, y + 1, 32);
    c.set(x + 1, y + 1, 0);
}

}  // namespace

Rect on_quit_panel(const Rect& r) {
    return {static_cast<std::uint16_t>(r.x - kQuitPanel.x),
            static_cast<std::uint16_t>(r.y - kQuitPanel.y), r.w, r.h};
}

Canvas make_play_base() {
    Canvas c(320, 200, kPanel);
    c.paste(make_sky_loop().crop(0, 0, 320, kSkyBandRows), 0, 0);
    c.fill(0, kSkyBandRows, 320, 1, 0);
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
        c.paste(slot, slot_box(k).x, slot_box(k).y);
    }
    // LOAD box
    draw_text_centred(c, FontId::caption, 282, 91, "LOAD", kCaption);
    draw_well(c, kLoadBox);
    c.fill(kLoadBox, kTeal);
    // alphabet strip
    draw_well(c, kStripGround);
    c.fill(kStripGround, kTeal);
    for (int i = 0; i < 26; ++i) {
        const std::string s(1, static_cast<char>('A' + i));
        const Rect at = strip_letter(i);
        draw_text(c, FontId::strip, at.x + (at.w - text_width(FontId::strip, s)) / 2, at.y, s, 15);
    }
    // key captions
    draw_text(c, FontId::caption, 43, 154, "QUIT", kCaption);
    draw_text(c, FontId::caption, 43, 178, "INFO", kCaption);
    // FUEL gauge; its caption stands wholly under the quit panel, which reaches
    // down to row 150, so Esc never cuts it in half
    draw_text_centred(c, FontId::caption, 149, 144, "FUEL", kCaption);
    draw_well(c, kFuelGauge);
    for (int i = 0; i < kFuelUnits; ++i) {
        const Rect u = fuel_unit(i);
        c.fill(u.x, u.y, u.w, 1, 49);
        c.fill(u.x, u.y + 1, u.w, 5, 40);
        c.fill(u.x, u.y + 6, u.w, 2, 47);
        c.fill(u.x + u.w - 1, u.y, 1, u.h, 46);
    }
    draw_text(c, FontId::caption, 89, 161, "E", kCaption);
    draw_text(c, FontId::caption, 205, 161, "F", kCaption);
    // MISSIONS counter
    draw_text(c, FontId::caption, 128, 180, "MISSIONS", kCaption);
    draw_missions_well(c);
    c.fill(kMissionsBox, kTeal);
    // DROP caption over the Enter key
    draw_text_centred(c, FontId::caption, 285, 140, "DROP", kCaption);
    return c;
}

void draw_play_key(Canvas& play, PlayKey key, bool pressed) {
    switch (key) {
        case PlayKey::esc:
            draw_key(play, kEscKey, "ESC", pressed);
            break;
        case PlayKey::f1:
            draw_key(play, kF1Key, "F1", pressed);
            break;
        case PlayKey::enter:
            draw_enter_key(play, kDropKeyUpper, kDropKeyLowerLeft, pressed);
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

Canvas make_play_with_say_key(bool pressed) {
    Canvas c = make_play();
    draw_key(c, kSayKey, "F3", pressed);
    draw_text(c, FontId::caption, kSayLabel.x + 2, 178, "SAY", kCaption);
    return c;
}

Canvas make_fuel_empty() {
    Canvas c(kFuelUnitWidth, kFuelGauge.h, 15);
    c.fill(0, 0, c.w, 1, 29);
    c.fill(c.w - 1, 0, 1, c.h, 29);
    return c;
}

Canvas make_quit_base() {
    Canvas c(kQuitPanel.w, kQuitPanel.h, 28);
    draw_frame(c, 0, 0, c.w, c.h, {{0, 0}, {29, 23}, {26, 26}, {23, 29}});
    const int title_w = text_width(FontId::caption, "QUIT?", 1);
    draw_lettering(c, text_mask(c.w, c.h, FontId::caption, (c.w - title_w) / 2, 7, "QUIT?", 1),
                   {.face = 15, .shade = 29, .shade_rows = 2, .outline = 5, .shadow = 5});
    // the answers' words under their keys
    for (const auto& [key, word] : {std::pair{kQuitYesKey, "YES"}, std::pair{kQuitNoKey, "NO"}}) {
        const Rect at = on_quit_panel(key);
        draw_text_centred(c, FontId::caption, at.x + at.w / 2, 54, word, 15);
    }
    return c;
}

void draw_quit_key(Canvas& panel, bool yes, bool pressed) {
    draw_key(panel, on_quit_panel(yes ? kQuitYesKey : kQuitNoKey), yes ? "Y" : "N", pressed);
}

Canvas make_quit_panel() {
    Canvas c = make_quit_base();
    draw_quit_key(c, true, false);
    draw_quit_key(c, false, false);
    return c;
}

}  // namespace cs::art
