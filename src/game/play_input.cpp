// SPDX-License-Identifier: MIT
#include "game/play_input.h"

#include "assets/art.h"
#include "assets/screen_layout.h"
#include "assets/word_table.h"
#include "game/about_screen.h"
#include "game/announce.h"
#include "game/play_screen.h"
#include "game/quit_panel.h"
#include "game/scene.h"
#include "game/scene_sounds.h"
#include "game/speech.h"
#include "game/state.h"
#include "gfx/surface.h"
#include "platform/key_words.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/timer.h"

namespace cs {

namespace {

// The two DROP zones make the key's L shape. A letter of the alphabet strip stands
// for its key, so that a player without a keyboard can load letters too.
constexpr auto kPlayZones = [] {
    // The four key zones take places 0 to 3 and the strip's letters 4 to 29. Another key zone
    // means raising the 4 here and in the loop below together.
    std::array<Zone, 4 + 26> zones{{
        {click_zone(kF1Key), kKeyF1},
        {click_zone(kEscKey), kCharEsc},
        {click_zone(kDropKeyUpper), kCharEnter},
        {click_zone(kDropKeyLowerLeft), kCharEnter},
    }};
    for (int i = 0; i < 26; ++i) {
        zones[4 + static_cast<std::size_t>(i)] = {strip_letter_zone(i), letter_key(i)};
    }
    return zones;
}();

// The F3 key is on the screen only while words are said first.
constexpr Zone kSayZone[] = {{click_zone(kSayKey), kKeyF3}};

constexpr int kKeyHoldFrames = 4;
constexpr std::uint8_t kEscHoldTicks = 3;

template <std::uint16_t W, std::uint16_t H>
void show_block(const Rect& at, const PixelBlock<W, H>& block) {
    put_data_block(buffer_seg, at, block);
    show_frame();
}

void scene_frames(int n) {
    for (int i = 0; i < n; ++i) {
        scene_frame();
    }
}

// The band with the still aircraft, composed but not yet shown.
void pause_plane() {
    flip_propeller();
    scroll_sky();
    blit_keyed(sprite_seg, kPauseFrame.x, kPauseFrame.y, buffer_seg, kPlaneX,
               static_cast<std::uint16_t>(game.plane_y), kPauseFrame.w, kPauseFrame.h);
}

void load_letter(std::uint8_t c) {
    // Clearing the case bit makes "c" and "C" load the same capital, which the tile index and the
    // comparisons with game.word rely on. The caller has already checked that c is a letter; C
    // gives tile 2.
    game.loaded_letter = static_cast<std::uint8_t>(c & ~kCaseBit);
    put_block_rect(buffer_seg, kLoadLetter, alpha_seg, load_letter_tile(game.loaded_letter - 'A'));
    show_frame();
    say_letter(game.loaded_letter);
    announce_loaded(game.loaded_letter);
}

void empty_load_box() {
    game.loaded_letter = 0;
    game.drop_armed = 0;
    put_block_rect(buffer_seg, kLoadBox, alpha_seg, kLoadBoxEmpty);
    show_frame();
    announce_emptied();
    scene_frame();
}

// Needs a letter in game.loaded_letter, since the strip position is worked out from it. The key is
// shown down for kKeyHoldFrames scene frames and let up before the drop is armed.
void confirm_loaded_letter() {
    show_block(kDropKey, key_enter_down);
    scene_frames(kKeyHoldFrames);
    show_block(kDropKey, key_enter_up);
    scene_frame();
    // run_pass looks at this flag as soon as handle_play_input returns, so the drop follows in the
    // same pass.
    game.drop_armed = 1;
    // Only the picture of the box is emptied. game.loaded_letter keeps the letter, because
    // drop_letter and run_pass still need it.
    put_block_rect(buffer_seg, kLoadBox, alpha_seg, kLoadBoxEmpty);
    put_data_block(buffer_seg, strip_letter(game.loaded_letter - 'A'), letter_used_mark);
    show_frame();
    scene_frame();
}

void f1_sequence() {
    show_block(kF1Key, key_f1_down);
    scene_frames(kKeyHoldFrames);
    pause_plane();
    // The key must be up again before the about page opens: that page saves the screen and later
    // puts it back, so a pressed key would return pressed.
    show_block(kF1Key, key_f1_up);
    show_about_screen();
}

// F3: the word said again, and the key pressed where it shows.
void f3_sequence() {
    say_word_again();
    // Without say-first the F3 key is not drawn on the play screen, so there is no key to show
    // pressed.
    if (!say_first_on()) {
        return;
    }
    show_block(kSayKey, key_say_down);
    scene_frames(kKeyHoldFrames);
    show_block(kSayKey, key_say_up);
    scene_frame();
}

bool esc_sequence() {
    pause_plane();
    hide_pointer();
    put_data_block(buffer_seg, kEscKey, key_esc_down);
    present_frame();
    // A plain wait, with no scene frames, so the picture stands still while the key is held.
    wait_ticks(kEscHoldTicks);
    put_data_block(buffer_seg, kEscKey, key_esc_up);
    present_frame();
    show_pointer();
    return confirm_quit();
}

}  // namespace

// Takes at most one input and returns true only when the player has confirmed the quit, which ends
// main_loop.
bool handle_play_input() {
    KeyWord key = 0;
    // Keys and presses are taken in the order they were made, whatever made them.
    const bool clicked = press_made_first() && play_screen_click(key);
    // A press outside the zones gives no key, so the keyboard still gets its turn in this pass.
    // When a zone was hit, poll_key is not called and a typed key waits for a later pass.
    if (!clicked && !poll_key(key)) {
        return false;
    }
    if (key == kKeyF1) {
        f1_sequence();
        return false;
    }
    if (key == kKeyF3) {
        f3_sequence();
        return false;
    }
    if (key == kKeyF2) {
        toggle_speech();
        announce_speech();
        return false;
    }
    // Asked before anything is loaded, so a used letter cannot replace the one in the LOAD box.
    // letter_used has then already made the click and the announcement.
    if (letter_used(key)) {
        return false;
    }
    const std::uint8_t c = char_code(key);
    if (c == kCharBackspace) {
        empty_load_box();
    } else if (c == kCharEsc) {
        return esc_sequence();
    } else if (c == kCharEnter && game.loaded_letter != 0) {
        confirm_loaded_letter();
    } else if (is_letter(c)) {
        load_letter(c);
    } else {
        // Enter also ends up here when the LOAD box is empty, because the branch above requires a
        // loaded letter.
        click_sound();
        if (c == kCharEnter) {
            announce_nothing_loaded();
        } else {
            announce_no_meaning();
        }
    }
    return false;
}

bool letter_used(KeyWord key) {
    const std::uint8_t c = char_code(key);
    if (!is_letter(c)) {
        return false;
    }
    const auto letter = static_cast<std::uint8_t>(c & ~kCaseBit);
    // The whole array is searched without used_count: new_round fills it with zeros, and no letter
    // has the code 0.
    for (const std::uint8_t used : game.used_letters) {
        if (used == letter) {
            click_sound();
            announce_used(letter);
            return true;
        }
    }
    return false;
}

void drop_letter() {
    // Starts as a miss, and any matching slot below turns it into a hit. A letter that occurs
    // twice fills both slots in one drop, each with its own animation and tune.
    game.letter_missed = 1;
    game.word_complete = 0;
    for (int k = 0; k < 6; ++k) {
        if (static_cast<std::uint8_t>(game.word[k]) != game.loaded_letter) {
            continue;
        }
        // Slot k owns bit 5 - k, as set by draw_word_slots. CAT starts at 32 + 16 + 8 = 56,
        // dropping A leaves 40, and the word is complete at 0.
        game.open_slots = static_cast<std::uint8_t>(game.open_slots & ~(1 << (5 - k)));
        put_block_rect(buffer_seg, slot_letter(k), alpha_seg,
                       slot_letter_tile(game.loaded_letter - 'A'));
        show_frame();
        drop_animation();
        play_tune_frames(hit_tune);
        game.letter_missed = 0;
        if (game.open_slots == 0) {
            game.word_complete = 1;
        }
    }
    // Disarmed whether it hit or missed, or the next pass would drop again. game.loaded_letter
    // stays set for run_pass to record.
    game.drop_armed = 0;
}

bool play_screen_click(KeyWord& key) {
    if (!click_pending()) {
        return false;
    }
    const std::uint16_t x = mouse_state.pointer_x, y = mouse_state.pointer_y;
    // Gives the key a zone stands for, so handle_play_input treats a click like typing. The F3
    // zone counts only while say-first has its key on the screen.
    return zone_key(kPlayZones, x, y, key) || (say_first_on() && zone_key(kSayZone, x, y, key));
}

}  // namespace cs
