#include "game/play_input.h"

#include "assets/art.h"
#include "game/end_screens.h"
#include "game/play_screen.h"
#include "game/quit_panel.h"
#include "game/scene.h"
#include "game/scene_sounds.h"
#include "game/state.h"
#include "gfx/surface.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/timer.h"

namespace cs {

namespace {

constexpr std::uint8_t kCaseBit = 0x20;

struct Zone {
    std::uint16_t x, y, w, h;
    KeyWord key;
};
// One row taller than the key pictures; the two DROP zones make the key's L shape.
constexpr Zone kPlayZones[] = {
    {10, 170, 28, 24, kKeyF1},
    {10, 146, 28, 24, kCharEsc},
    {264, 149, 43, 41, kCharEnter},
    {242, 169, 24, 21, kCharEnter},
};

struct KeyPicture {
    std::uint16_t x, y, w, h;
    const std::uint8_t* up;
    const std::uint8_t* down;
};
const KeyPicture kF1Key = {10, 170, 28, 23, key_f1_up.data(), key_f1_down.data()};
const KeyPicture kEscKey = {10, 146, 28, 23, key_esc_up.data(), key_esc_down.data()};
const KeyPicture kDropKey = {242, 149, 65, 40, key_enter_up.data(), key_enter_down.data()};

constexpr std::uint16_t kLoadLetterX = 274;
constexpr std::uint16_t kLoadLetterY = 108;
constexpr std::uint16_t kSlotLetterX = 20;  // slot k's letter at (20 + 39 k, 93)
constexpr std::uint16_t kSlotLetterY = 93;
constexpr std::uint16_t kSlotPitch = 39;
constexpr std::uint16_t kTileW = 15;
constexpr std::uint16_t kTileH = 22;

constexpr int kKeyHoldFrames = 4;
constexpr std::uint8_t kEscHoldTicks = 3;

bool is_letter(std::uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

void show_block(const std::uint8_t* block, const KeyPicture& at) {
    hide_pointer();
    put_data_block(at.x, at.y, at.w, at.h, block);
    present_frame();
    show_pointer();
}

void scene_frames(int n) {
    for (int i = 0; i < n; ++i) {
        scene_frame();
    }
}

// The band with the still aircraft, composed but not yet shown.
void pause_plane() {
    game.prop_phase = static_cast<std::uint16_t>(1 - game.prop_phase);
    scroll_sky();
    blit_keyed(sprite_seg, kPauseFrameX, kPauseFrameY, buffer_seg, kPlaneX,
               static_cast<std::uint16_t>(game.plane_y), kPlaneWidth, kPlaneHeight);
}

void load_letter(std::uint8_t c) {
    game.loaded_letter = static_cast<std::uint8_t>(c & ~kCaseBit);
    hide_pointer();
    put_block_rect(kLoadLetterX, kLoadLetterY, kTileW, kTileH,
                   letter_tiles(game.loaded_letter).load);
    present_frame();
    show_pointer();
}

void empty_load_box() {
    game.loaded_letter = 0;
    game.drop_armed = 0;
    hide_pointer();
    put_block_rect(kLoadBoxX, kLoadBoxY, kLoadBoxW, kLoadBoxH, kLoadBoxEmpty);
    present_frame();
    show_pointer();
    scene_frame();
}

void confirm_loaded_letter() {
    show_block(kDropKey.down, kDropKey);
    scene_frames(kKeyHoldFrames);
    show_block(kDropKey.up, kDropKey);
    scene_frame();
    game.drop_armed = 1;
    hide_pointer();
    put_block_rect(kLoadBoxX, kLoadBoxY, kLoadBoxW, kLoadBoxH, kLoadBoxEmpty);
    put_data_block(static_cast<std::uint16_t>(kAlphabetX + 8 * (game.loaded_letter - 'A')),
                   kAlphabetY, 8, 5, letter_used_mark.data());
    present_frame();
    show_pointer();
    scene_frame();
}

void f1_sequence() {
    show_block(kF1Key.down, kF1Key);
    scene_frames(kKeyHoldFrames);
    pause_plane();
    show_block(kF1Key.up, kF1Key);
    show_about_screen();
}

bool esc_sequence() {
    pause_plane();
    hide_pointer();
    put_data_block(kEscKey.x, kEscKey.y, kEscKey.w, kEscKey.h, kEscKey.down);
    present_frame();
    wait_ticks(kEscHoldTicks);
    put_data_block(kEscKey.x, kEscKey.y, kEscKey.w, kEscKey.h, kEscKey.up);
    present_frame();
    show_pointer();
    return confirm_quit();
}

}  // namespace

bool handle_play_input() {
    KeyWord key = 0;
    if (!play_screen_click(key) && !poll_key(key)) {
        return false;
    }
    if (key == kKeyF1) {
        f1_sequence();
        return false;
    }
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
        click_sound();
    }
    return false;
}

bool letter_used(KeyWord key) {
    const std::uint8_t c = char_code(key);
    if (!is_letter(c)) {
        return false;
    }
    const auto letter = static_cast<std::uint8_t>(c & ~kCaseBit);
    for (const std::uint8_t used : game.used_letters) {
        if (used == letter) {
            click_sound();
            return true;
        }
    }
    return false;
}

LetterTiles letter_tiles(std::uint8_t letter) {
    const int i = letter - 'A';
    const int x = 15 * (i % 21);
    const int row = 22 * (i / 21);
    return {sheet_at(x, row), sheet_at(x, 44 + row)};
}

void drop_letter() {
    game.letter_missed = 1;
    game.word_complete = 0;
    for (int k = 0; k < 6; ++k) {
        if (static_cast<std::uint8_t>(game.word[k]) != game.loaded_letter) {
            continue;
        }
        game.open_slots = static_cast<std::uint8_t>(game.open_slots & ~(1 << (5 - k)));
        hide_pointer();
        put_block_rect(static_cast<std::uint16_t>(kSlotLetterX + kSlotPitch * k), kSlotLetterY,
                       kTileW, kTileH, letter_tiles(game.loaded_letter).slot);
        present_frame();
        show_pointer();
        drop_animation();
        play_tune_frames(hit_tune);
        game.letter_missed = 0;
        if (game.open_slots == 0) {
            game.word_complete = 1;
        }
    }
    game.drop_armed = 0;
}

bool play_screen_click(KeyWord& key) {
    if (!click_pending()) {
        return false;
    }
    for (const Zone& zone : kPlayZones) {
        if (point_in_rect(zone.x, zone.y, zone.w, zone.h)) {
            key = zone.key;
            return true;
        }
    }
    return false;
}

bool point_in_rect(std::uint16_t x, std::uint16_t y, std::uint16_t w, std::uint16_t h) {
    const std::uint16_t px = mouse_state.pointer_x;
    const std::uint16_t py = mouse_state.pointer_y;
    return x <= px && px < static_cast<std::uint16_t>(x + w) && y <= py &&
           py < static_cast<std::uint16_t>(y + h);
}

}  // namespace cs
