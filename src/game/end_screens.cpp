// SPDX-License-Identifier: MIT
#include "game/end_screens.h"

#include "assets/art.h"
#include "assets/screen_layout.h"
#include "assets/tunes.h"
#include "game/announce.h"
#include "game/any_key.h"
#include "game/scene.h"
#include "game/speech.h"
#include "game/state.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "gfx/text.h"
#include "platform/mouse.h"
#include "platform/speaker.h"
#include "platform/timer.h"

namespace cs {

namespace {

constexpr std::uint8_t kPanelPauseTicks = 3;
constexpr std::uint16_t kLostWordX = 104;
constexpr std::uint16_t kLostWordY = 103;
constexpr std::uint8_t kLostWordColour = 47;
constexpr std::uint8_t kShadowColour = 0;

}  // namespace

// Expects run_pass to have counted the won mission off already. A win with 1 mission left goes to
// 0 and is put back to kMissionsPerSet before this call, which is what picks the final picture and
// tune.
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
    // The key or click may come while the word is still being said, and the next round starts soon
    // after this returns.
    stop_speech();
}

void show_loss_screen() {
    hide_pointer();
    fly_away();
    wait_ticks(kPanelPauseTicks);
    flip_propeller();
    decode_picture(buffer_seg, LOSE);
    present_frame();
    // Drawn straight on the screen, after the panel is presented, so buffer_seg holds the panel
    // without the word. The shadow goes first, at x 105, and the word then covers it at x 104,
    // leaving one column showing on the right.
    draw_text(screen_seg, kLostWordX + 1, kLostWordY, kShadowColour, game.word);
    draw_text(screen_seg, kLostWordX, kLostWordY, kLostWordColour, game.word);
    play_tune_ticks(loss_tune);
    say_word();
    announce_any_key();
    wait_for_key_or_click(F3::says_the_word);
    stop_speech();
}

}  // namespace cs
