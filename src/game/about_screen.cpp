// SPDX-License-Identifier: MIT
#include "game/about_screen.h"

#include <cstdint>

#include "assets/art.h"
#include "assets/screen_layout.h"
#include "game/announce.h"
#include "game/any_key.h"
#include "game/scene.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "platform/input.h"
#include "platform/mouse.h"
#include "platform/pc/machine.h"

namespace cs {

// Written from text row 1, so line n lands on row n.
const char about_text[] =
    "  \n\r"
    "            CLOUD SPELL 2\n\r"
    "  \n\r"
    "             Version 1.0\n\r"
    " \n\r"
    "  Fly the missions: each one hides a\n\r"
    "  word of up to six letters.\n\r"
    " \n\r"
    "  Type a letter to load it, then press\n\r"
    "  Enter or click DROP to drop it.\n\r"
    "  Backspace clears the LOAD box.\n\r"
    "  F2 turns the voice off and on.\n\r"
    "  F1 shows this page. Esc asks before\n\r"
    "  quitting: Y quits, N plays on.\n\r"
    " \n\r"
    "  Made by the Cloud Spell crew. Enjoy!\n\r"
    " \n\r"
    " \n\r"
    " \n\r"
    "       PRESS ANY KEY TO CONTINUE";

namespace {
constexpr std::uint8_t kAboutTextColour = 7;
}  // namespace

void show_about_screen() {
    hide_pointer();
    copy_surface(screen_seg, save_seg);
    if (mouse_state.has_mouse != 0) {
        set_pointer_range(kFullPointerRange);
    }
    hide_pointer();
    fill_screen(screen_seg, 0);
    machine().write_graphics_text(1, 0, kAboutTextColour, about_text);
    announce_text(about_text);
    wait_for_key_or_click(F3::leaves);
    show_pointer();
    // The sheets are rebuilt as start-up builds them.
    build_sheet(buffer_seg, ALPHA, alpha_seg);
    build_sheet(buffer_seg, SKY, sky_seg);
    flip_propeller();
    copy_surface(save_seg, buffer_seg);
    scene_frame();
    present_frame();
    if (mouse_state.has_mouse != 0) {
        set_pointer_range(kPlayPointerRange);
    }
    show_pointer();
    forget_input();  // a second press that left the page meanwhile was meant for it
    announce_play_again();
}

}  // namespace cs
