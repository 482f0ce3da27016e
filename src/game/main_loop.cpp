// SPDX-License-Identifier: MIT
#include "game/main_loop.h"

#include <cstdint>
#include <cstring>

#include "assets/art.h"
#include "assets/screen_layout.h"
#include "assets/tunes.h"
#include "game/announce.h"
#include "game/end_screens.h"
#include "game/own_words.h"
#include "game/play_input.h"
#include "game/play_screen.h"
#include "game/round_record.h"
#include "game/scene.h"
#include "game/scene_sounds.h"
#include "game/speech.h"
#include "game/state.h"
#include "game/word_choice.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "platform/input.h"
#include "platform/mouse.h"

namespace cs {

namespace {

constexpr std::uint16_t kFuelFullEdgeX = kFuelGauge.x + kFuelGauge.w;  // just right of the gauge
constexpr std::uint16_t kRoundsPerFill = 1024;
constexpr int kBobStepFrames = 4;
constexpr std::int16_t kBobLowest = 31;  // the largest plane_y

void start_round() {
    decode_picture(buffer_seg, PLAY);
    if (say_first_on()) {
        put_data_block(buffer_seg, kSayKey, key_say_up);
        put_data_block(buffer_seg, kSayLabel, say_label);
    }
    new_round();
    scene_frame();
    present_frame();
    show_pointer();
    begin_round_record();
    announce_round();
    if (say_first_on()) {
        say_word_first();
    }
}

void burn_fuel() {
    --game.fuel_left;
    game.fuel_edge_x = static_cast<std::uint16_t>(game.fuel_edge_x - kFuelUnitWidth);
    put_data_block(buffer_seg, Rect{game.fuel_edge_x, kFuelGauge.y, kFuelUnitWidth, kFuelGauge.h},
                   fuel_empty);
    show_frame();
    play_tune_frames(miss_tune);
}

// How a pass ended.
enum class Pass { go_on, round_over, quit };

// One pass: at most one input, a confirmed drop and its outcome, one scene frame.
Pass run_pass() {
    if (handle_play_input()) {
        return Pass::quit;
    }
    if (game.drop_armed == 1) {
        drop_letter();
        record_drop(game.loaded_letter, game.letter_missed == 0);
        if (game.word_complete == 1) {
            keep_round_record(true);
            announce_won();
            --game.missions_left;
            if (game.missions_left < 1) {
                game.missions_left = kMissionsPerSet;
            }
            show_win_screen();
            return Pass::round_over;
        }
        const std::uint8_t dropped = game.loaded_letter;
        game.used_letters[game.used_count] = dropped;
        ++game.used_count;
        game.loaded_letter = 0;
        if (game.letter_missed == 1) {
            burn_fuel();
        }
        if (game.fuel_left == 0) {
            keep_round_record(false);
            announce_lost();
            show_loss_screen();
            return Pass::round_over;
        }
        announce_drop(dropped);
    }
    scene_frame();
    return Pass::go_on;
}

// The aircraft moves one row, turning at rows 21 and 31.
void bob_step() {
    game.plane_y = static_cast<std::int16_t>(game.plane_y + (game.plane_rising == 1 ? -1 : 1));
    if (game.plane_y == kBobLowest) {
        game.plane_rising = 1;
    } else if (game.plane_y == kPlaneStartY) {
        game.plane_rising = 0;
    }
}

// Passes until the round ends on its win or loss screen, or the player quits.
Pass play_round() {
    for (;;) {
        for (int pass = 0; pass < kBobStepFrames; ++pass) {
            const Pass end = run_pass();
            if (end != Pass::go_on) {
                return end;
            }
        }
        bob_step();
    }
}

}  // namespace

void main_loop() {
    set_pointer_range(kPlayPointerRange);
    start_round();
    // Keys typed ahead on the title play in the first round; a click made on it, or
    // the rest of the double click that left it, was the title's.
    forget_clicks();
    while (play_round() != Pass::quit) {
        start_round();
        // Nothing made on the end screen, up to the moment the new word shows, acts on it.
        forget_input();
    }
}

void new_round() {
    ++game.rounds_since_fill;
    if (game.rounds_since_fill == kRoundsPerFill) {
        fill_words();
        game.rounds_since_fill = 1;
    }
    put_data_block(buffer_seg, kAlphabetStrip, alphabet_strip);
    put_data_block(buffer_seg, kFuelGauge, fuel_full);
    game.fuel_left = kFuelUnits;
    game.fuel_edge_x = kFuelFullEdgeX;
    draw_missions_number();
    if (own_words_in_use()) {
        take_own_word();
    } else {
        take_word(pick_word_index());
        took_game_word();
    }
    draw_word_slots();
    std::memset(game.used_letters, 0, sizeof game.used_letters);
    game.used_count = 0;
    game.plane_y = kPlaneStartY;
    game.plane_x = kPlaneX;
    game.plane_rising = 0;
    game.plane_rows = kPlaneHeight;
    flip_propeller();
}

void draw_word_slots() {
    put_block_rect(buffer_seg, kLoadBox, alpha_seg, kLoadBoxEmpty);
    game.loaded_letter = 0;
    game.open_slots = 0;
    for (int k = 0; k < 6; ++k) {
        if (game.word[k] == ' ') {
            put_block_rect(buffer_seg, slot_box(k), alpha_seg, kSlotBoxBlank);
        } else {
            put_block_rect(buffer_seg, slot_box(k), alpha_seg, kSlotBoxLetter);
            game.open_slots = static_cast<std::uint8_t>(game.open_slots | (1 << (5 - k)));
        }
    }
    game.drop_armed = 0;
}

void draw_missions_number() {
    const int n = game.missions_left;
    if (n < 1 || n > kMissionTiles) {
        return;
    }
    put_block_rect(buffer_seg, kMissionsBox, alpha_seg, mission_number_tile(n));
}

}  // namespace cs
