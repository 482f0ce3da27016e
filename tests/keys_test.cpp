// SDL key events become the keyboard BIOS's key words.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_keys.h"

namespace cs {
namespace {

// Each row describes one SDL key press: the key symbol, the scancode, the modifiers and the word
// that should come out. The single test passes the first three to translate_key and compares what
// it returns with the last. A word carries a scan code in its high byte and a character code, or
// 0, in its low byte. The expected value is an int so that -1 can stand beside the 16-bit words
// and mean an empty result.
struct KeyCase {
    const char* name;
    SDL_Keycode sym;
    SDL_Scancode scancode;
    Uint16 mod;
    int expected;  // -1: the key is not queued
};

// The layout row shows where the two bytes come from: symbol a on the scancode of Q gives 0x1061,
// Q's scan code 0x10 with the character 0x61. Ctrl keeps the low five bits of the character, so [
// (0x5B) becomes 0x1B. Shift and Caps Lock cancel out on a letter.
const KeyCase kCases[] = {
    {"a", SDLK_a, SDL_SCANCODE_A, KMOD_NONE, 0x1E61},
    {"Shift+a", SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, 0x1E41},
    {"Caps Lock a", SDLK_a, SDL_SCANCODE_A, KMOD_CAPS, 0x1E41},
    {"Caps Lock Shift+a", SDLK_a, SDL_SCANCODE_A, KMOD_CAPS | KMOD_RSHIFT, 0x1E61},
    {"layout letter follows the printed key", SDLK_a, SDL_SCANCODE_Q, KMOD_NONE, 0x1061},
    {"Ctrl+a", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, 0x1E01},
    {"Ctrl+h is Backspace's code", SDLK_h, SDL_SCANCODE_H, KMOD_RCTRL, 0x2308},
    {"Ctrl+z", SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL, 0x2C1A},
    {"Ctrl+[ is Esc's code", SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, KMOD_LCTRL, 0x1A1B},
    {"Alt+e", SDLK_e, SDL_SCANCODE_E, KMOD_LALT, 0x1200},
    {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, 0x1C0D},
    {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NONE, 0x1C0D},
    {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, 0x0E08},
    {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, 0x011B},
    {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, 0x0F09},
    {"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, 0x3920},
    {"digit", SDLK_7, SDL_SCANCODE_7, KMOD_NONE, 0x0837},
    {"Shift+digit", SDLK_1, SDL_SCANCODE_1, KMOD_LSHIFT, 0x0221},
    {"punctuation", SDLK_SLASH, SDL_SCANCODE_SLASH, KMOD_NONE, 0x352F},
    {"Shift+punctuation", SDLK_SLASH, SDL_SCANCODE_SLASH, KMOD_LSHIFT, 0x353F},
    {"F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, 0x3B00},
    {"Shift+F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_LSHIFT, 0x5400},
    {"Ctrl+F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_LCTRL, 0x5E00},
    {"Alt+F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_LALT, 0x6800},
    {"F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, 0x4400},
    {"F12", SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, 0x8600},
    {"cursor up", SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, 0x4800},
    {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, 0x5300},
    {"keypad 7 with Num Lock", SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NUM, 0x4737},
    {"keypad 7 without Num Lock", SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NONE, 0x4700},
    {"keypad minus", SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, KMOD_NONE, 0x4A2D},
    {"Shift alone", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, -1},
    {"Ctrl alone", SDLK_RCTRL, SDL_SCANCODE_RCTRL, KMOD_RCTRL, -1},
    {"a key the PC lacks", SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, KMOD_NONE, -1},
    {"Ctrl with a key without a control code", SDLK_5, SDL_SCANCODE_5, KMOD_LCTRL, -1},
};

TEST(KeyTable, SdlKeysGiveTheBiosWords) {
    for (const KeyCase& c : kCases) {
        const std::optional<KeyWord> word = translate_key(c.sym, c.scancode, c.mod);
        // The sign has to be tested first: -1 is no word to compare with, only a call for an empty
        // optional.
        if (c.expected < 0) {
            EXPECT_FALSE(word.has_value()) << c.name;
        } else {
            // ASSERT ends the whole test here, since reading an empty optional in the next line
            // would be undefined; the remaining rows are then not tried.
            ASSERT_TRUE(word.has_value()) << c.name;
            EXPECT_EQ(*word, c.expected) << c.name << std::hex << " got " << *word;
        }
    }
}

}  // namespace
}  // namespace cs
