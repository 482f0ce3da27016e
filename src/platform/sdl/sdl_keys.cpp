// SPDX-License-Identifier: MIT
#include "platform/sdl/sdl_keys.h"

#include <cstdint>

#include "platform/pc/bios_keys.h"

namespace cs {

namespace {

// Turns one SDL key press into the key word that the keyboard BIOS would queue. The scan code
// comes from the physical key and the character from the layout's symbol, through separate tables,
// so the two can disagree on a layout other than the US one. translate_key finds the scan code
// first and gives up without one, then picks at most one letter or character, and bios_key_word
// joins the parts. The tables are constant and nothing is kept between calls.
struct ScanEntry {
    SDL_Scancode key;
    std::uint8_t scan;
};

// The PC keyboard's scan code for each physical key.
constexpr ScanEntry kScanCodes[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},
    {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_HOME, 0x47},
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_UP, 0x48},
    {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_PAGEUP, 0x49},
    {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_LEFT, 0x4B},
    {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_RIGHT, 0x4D},
    {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_END, 0x4F},
    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_DOWN, 0x50},
    {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_PAGEDOWN, 0x51},
    {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_INSERT, 0x52},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_DELETE, 0x53},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_F11, 0x85},
    {SDL_SCANCODE_F12, 0x86},
    {SDL_SCANCODE_KP_ENTER, 0x1C},
    {SDL_SCANCODE_KP_DIVIDE, 0x35},
};

// Characters of the keys that are not letters, plain and with Shift.
struct CharEntry {
    SDL_Keycode sym;
    std::uint8_t plain;
    std::uint8_t shifted;
};
// The keypad's operators stand here, so they type with Num Lock on or off; its digits and point
// have a table of their own because they depend on it. The bare numbers are ASCII control codes,
// such as 13 for carriage return.
constexpr CharEntry kChars[] = {
    {SDLK_1, '1', '!'},
    {SDLK_2, '2', '@'},
    {SDLK_3, '3', '#'},
    {SDLK_4, '4', '$'},
    {SDLK_5, '5', '%'},
    {SDLK_6, '6', '^'},
    {SDLK_7, '7', '&'},
    {SDLK_8, '8', '*'},
    {SDLK_9, '9', '('},
    {SDLK_0, '0', ')'},
    {SDLK_MINUS, '-', '_'},
    {SDLK_EQUALS, '=', '+'},
    {SDLK_LEFTBRACKET, '[', '{'},
    {SDLK_RIGHTBRACKET, ']', '}'},
    {SDLK_BACKSLASH, '\\', '|'},
    {SDLK_SEMICOLON, ';', ':'},
    {SDLK_QUOTE, '\'', '"'},
    {SDLK_BACKQUOTE, '`', '~'},
    {SDLK_COMMA, ',', '<'},
    {SDLK_PERIOD, '.', '>'},
    {SDLK_SLASH, '/', '?'},
    {SDLK_SPACE, ' ', ' '},
    {SDLK_RETURN, 13, 13},
    {SDLK_KP_ENTER, 13, 13},
    {SDLK_BACKSPACE, 8, 8},
    {SDLK_ESCAPE, 27, 27},
    {SDLK_TAB, 9, 0},
    {SDLK_KP_DIVIDE, '/', '/'},
    {SDLK_KP_MULTIPLY, '*', '*'},
    {SDLK_KP_MINUS, '-', '-'},
    {SDLK_KP_PLUS, '+', '+'},
};

// Keypad keys that type digits while Num Lock is on.
constexpr CharEntry kKeypadDigits[] = {
    {SDLK_KP_0, '0', 0}, {SDLK_KP_1, '1', 0}, {SDLK_KP_2, '2', 0},      {SDLK_KP_3, '3', 0},
    {SDLK_KP_4, '4', 0}, {SDLK_KP_5, '5', 0}, {SDLK_KP_6, '6', 0},      {SDLK_KP_7, '7', 0},
    {SDLK_KP_8, '8', 0}, {SDLK_KP_9, '9', 0}, {SDLK_KP_PERIOD, '.', 0},
};

// Searches by physical key, so two keys may share a scan code: Home and keypad 7 both give 0x47. A
// key missing from the table gives nullopt, not zero.
std::optional<std::uint8_t> scan_code(SDL_Scancode key) {
    for (const ScanEntry& e : kScanCodes) {
        if (e.key == key) {
            return e.scan;
        }
    }
    return std::nullopt;
}

// Serves both character tables, whose array lengths differ. The pointer returned leads into the
// table passed in, and is null when the symbol is not there.
template <typename Table>
const auto* find_sym(const Table& table, SDL_Keycode sym) {
    for (const auto& e : table) {
        if (e.sym == sym) {
            return &e;
        }
    }
    // The cast gives this return the same pointer type as the one in the loop; a bare nullptr
    // would leave the deduced return type in conflict.
    return static_cast<decltype(&table[0])>(nullptr);
}

}  // namespace

std::optional<KeyWord> translate_key(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod) {
    const std::optional<std::uint8_t> scan = scan_code(scancode);
    if (!scan) {
        return std::nullopt;  // modifiers alone and keys a PC keyboard does not have
    }
    const bool shift = mod & KMOD_SHIFT;
    // Each mask covers the left and the right key, so either one counts.
    TypedKey typed{*scan, shift, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0};
    // Letters follow the layout: the letter printed on the key, in the case Shift
    // and Caps Lock give it.
    if (sym >= SDLK_a && sym <= SDLK_z) {
        // Caps Lock reverses Shift, for letters only: with both on, SDLK_c gives 'a' + 2, a small
        // 'c'.
        const bool upper = shift != ((mod & KMOD_CAPS) != 0);
        typed.letter = static_cast<char>((upper ? 'A' : 'a') + (sym - SDLK_a));
    } else if (const auto* d = find_sym(kKeypadDigits, sym); d && (mod & KMOD_NUM) && !shift) {
        // Keypad 7 with Num Lock gives scan code 0x47 and '7'. With Shift held or Num Lock off the
        // search goes on to kChars, which has no keypad digits, so only the scan code and
        // modifiers are passed on.
        typed.character = d->plain;
    } else if (const auto* c = find_sym(kChars, sym)) {
        // The shifted character comes from the table, not from the layout: SDLK_2 with Shift gives
        // '@'.
        typed.character = shift ? c->shifted : c->plain;
    }
    return bios_key_word(typed);  // cursor keys and the keypad without Num Lock type nothing
}

}  // namespace cs
