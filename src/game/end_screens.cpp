// SPDX-License-Identifier: MIT
#include "game/end_screens.h"

#include "assets/art.h"
#include "assets/screen_layout.h"
#include "assets/tunes.h"
#include "game/announce.h"
#include "game/scene.h"
#include "game/speech.h"
#include "game/state.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "gfx/text.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/speaker.h"
#include "platform/timer.h"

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

constexpr std::uint8_t kPanelPauseTicks = 3;
constexpr std::uint16_t kLostWordX = 104;
constexpr std::uint16_t kLostWordY = 103;
constexpr std::uint8_t kLostWordColour = 47;
constexpr std::uint8_t kShadowColour = 0;
constexpr std::uint8_t kAboutTextColour = 7;

// A keystroke or a click (a tap on a touch screen) ends these screens, so that a
// player without a keyboard is never stuck on them. Only input made once the screen
// stands waiting counts: keys and clicks made during the drop, the fly-away, the
// tune or the F1 key's hold were meant for what was showing then.
// On the win and loss screens F3 says the word again rather than leaving.
enum class F3 { leaves, says_the_word };
void wait_for_key_or_click(F3 f3) {
    forget_input();
    machine().waiting_for_any_key(true);
    KeyWord key = 0;
    for (;;) {
        if (poll_key(key)) {
            if (key != kKeyF3 || f3 == F3::leaves) {
                break;
            }
            say_word();
        } else if (click_pending()) {
            break;
        }
    }
    machine().waiting_for_any_key(false);
}

}  // namespace

void show_win_screen() {
    hide_pointer();
    fly_away();
    wait_ticks(kPanelPauseTicks);
    // The count starts again when the set's last mission is won.
    if (game.missions_left == kMissionsPerSet) {
        decode_picture(buffer_seg, WIN);
        present_frame();
        play_tune_ticks(final_win_tune);
    } else {
        decode_picture(buffer_seg, WIN1);
        present_frame();
        play_tune_ticks(mission_won_tune);
    }
    say_word();
    announce_any_key();
    wait_for_key_or_click(F3::says_the_word);
    stop_speech();
}

void show_loss_screen() {
    hide_pointer();
    fly_away();
    wait_ticks(kPanelPauseTicks);
    flip_propeller();
    decode_picture(buffer_seg, LOSE);
    present_frame();
    draw_text(screen_seg, kLostWordX + 1, kLostWordY, kShadowColour, game.word);
    draw_text(screen_seg, kLostWordX, kLostWordY, kLostWordColour, game.word);
    play_tune_ticks(loss_tune);
    say_word();
    announce_any_key();
    wait_for_key_or_click(F3::says_the_word);
    stop_speech();
}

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
    decode_picture(buffer_seg, ALPHA);
    copy_surface(buffer_seg, alpha_seg);
    decode_picture(buffer_seg, SKY);
    copy_surface(buffer_seg, sky_seg);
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
