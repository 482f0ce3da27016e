// SPDX-License-Identifier: MIT
#include "game/quit_panel.h"

#include "assets/art.h"
#include "assets/screen_layout.h"
#include "game/announce.h"
#include "game/play_screen.h"
#include "game/scene.h"
#include "gfx/surface.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/pc/machine.h"
#include "platform/timer.h"

namespace cs {

namespace {

constexpr std::uint8_t kAnswerHoldTicks = 5;

constexpr Zone kPanelZones[] = {
    {click_zone(kQuitYesKey), 'Y'},
    {click_zone(kQuitNoKey), 'N'},
};

enum class Answer { none, yes, no };

Answer answer_of(KeyWord key) {
    const std::uint8_t c = char_code(key);
    const auto upper = static_cast<std::uint8_t>(c & ~kCaseBit);
    if (c == kCharEnter || upper == 'Y') {
        return Answer::yes;
    }
    if (upper == 'N') {
        return Answer::no;
    }
    return Answer::none;
}

Answer wait_for_answer() {
    for (;;) {
        KeyWord key = 0;
        // The answer is the first key or press made once the panel stood.
        const bool clicked = press_made_first() && quit_panel_click(key);
        if (!clicked && !poll_key(key)) {
            continue;
        }
        const Answer answer = answer_of(key);
        if (answer != Answer::none) {
            return answer;
        }
    }
}

// The answer's key shown pressed, held for a moment.
template <std::uint16_t W, std::uint16_t H>
void press_answer_key(const Rect& key, const PixelBlock<W, H>& block) {
    put_data_block(buffer_seg, key, block);
    show_frame();
    wait_ticks(kAnswerHoldTicks);
}

}  // namespace

bool confirm_quit() {
    hide_pointer();
    copy_surface(screen_seg, save_seg);
    put_data_block(buffer_seg, kQuitPanel, quit_panel);
    present_frame();
    show_pointer();
    forget_input();  // a click during the Esc key's hold was aimed at the play screen
    announce_quit_panel();
    machine().waiting_for_answer(true);
    const Answer answer = wait_for_answer();
    machine().waiting_for_answer(false);
    if (answer == Answer::yes) {
        press_answer_key(kQuitYesKey, key_yes_down);
        return true;
    }
    press_answer_key(kQuitNoKey, key_no_down);
    scene_frame();
    copy_surface(save_seg, buffer_seg);
    show_frame();
    forget_input();  // input during the N key's hold was aimed at the panel
    announce_play_again();
    return false;
}

bool quit_panel_click(KeyWord& key) {
    if (!click_pending()) {
        return false;
    }
    key = 0;
    zone_key(kPanelZones, mouse_state.pointer_x, mouse_state.pointer_y, key);
    return true;
}

}  // namespace cs
