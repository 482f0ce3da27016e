// SPDX-License-Identifier: MIT
// A key press, as SDL and as the browser report it, becomes the keyboard BIOS's key
// word: the same word on the desktop and in the browser.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/sdl/sdl_keys.h"
#include "platform/web/dom_keys.h"
#include "support/named_case.h"

namespace cs {
namespace {

using test::PrintTo;

// One press seen from both sides, with the single word both must give. Rows fill the fields by
// position, and nothing checks that the two halves describe the same press, so a new row must pair
// them with care.
struct KeyCase {
    const char* name;
    // The press as the browser reports it.
    const char* code;
    // The layout, Shift and locks are already applied here: Numpad7 reports "7" with Num Lock on
    // and "Home" with it off.
    const char* key;
    DomModifiers dom_mods;
    // The same press as SDL reports it.
    SDL_Keycode sym;
    // The key's position, whatever letter the layout puts there. AzertyA pairs SDL_SCANCODE_Q with
    // SDLK_a and expects 0x1061: 0x10 for the position, 0x61 for the letter.
    SDL_Scancode scancode;
    // The sym stays SDLK_a under Shift, so the letter's case comes from here: KMOD_CAPS alone
    // gives 0x41, and with KMOD_RSHIFT added it is back to 0x61. KMOD_SHIFT holds the bits of both
    // Shift keys and KMOD_LSHIFT only one, so either side must be enough.
    Uint16 sdl_mod;
    // Scan code in the high byte, character in the low byte, 0 where there is none, as in 0x3B00
    // for F1. std::nullopt means no word at all, which is not the same as a word of 0.
    std::optional<KeyWord> expected;
};

// The flags go by position: Shift, Ctrl, Alt. Caps Lock has none, so CapsLockA passes kPlain and
// shows the lock only through its key, "A".
constexpr DomModifiers kPlain{};
constexpr DomModifiers kShift{true, false, false};
constexpr DomModifiers kCtrl{false, true, false};
constexpr DomModifiers kAlt{false, false, true};

// Ctrl keeps the low five bits of a letter or bracket: E is 0x45, which leaves 0x05, and [ is
// 0x5B, which leaves 0x1B. F12 does not continue the run of F1 to F10: counting on from Ctrl+F1's
// 0x5E would give 0x69, but Ctrl+F12 is 0x8A.
const KeyCase kCases[] = {
    {"LowerA", "KeyA", "a", kPlain, SDLK_a, SDL_SCANCODE_A, KMOD_NONE, 0x1E61},
    {"ShiftA", "KeyA", "A", kShift, SDLK_a, SDL_SCANCODE_A, KMOD_SHIFT, 0x1E41},
    {"CapsLockA", "KeyA", "A", kPlain, SDLK_a, SDL_SCANCODE_A, KMOD_CAPS, 0x1E41},
    {"CtrlE", "KeyE", "e", kCtrl, SDLK_e, SDL_SCANCODE_E, KMOD_CTRL, 0x1205},
    {"AltE", "KeyE", "e", kAlt, SDLK_e, SDL_SCANCODE_E, KMOD_ALT, 0x1200},
    {"AzertyA", "KeyQ", "a", kPlain, SDLK_a, SDL_SCANCODE_Q, KMOD_NONE, 0x1061},
    {"Enter", "Enter", "Enter", kPlain, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, 0x1C0D},
    {"KeypadEnter", "NumpadEnter", "Enter", kPlain, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NONE,
     0x1C0D},
    {"CtrlEnter", "Enter", "Enter", kCtrl, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_CTRL, 0x1C0A},
    {"Backspace", "Backspace", "Backspace", kPlain, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE,
     KMOD_NONE, 0x0E08},
    {"Escape", "Escape", "Escape", kPlain, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, 0x011B},
    {"Space", "Space", " ", kPlain, SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, 0x3920},
    {"Tab", "Tab", "Tab", kPlain, SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, 0x0F09},
    {"ShiftTab", "Tab", "Tab", kShift, SDLK_TAB, SDL_SCANCODE_TAB, KMOD_SHIFT, 0x0F00},
    {"F1", "F1", "F1", kPlain, SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, 0x3B00},
    {"ShiftF1", "F1", "F1", kShift, SDLK_F1, SDL_SCANCODE_F1, KMOD_SHIFT, 0x5400},
    {"CtrlF12", "F12", "F12", kCtrl, SDLK_F12, SDL_SCANCODE_F12, KMOD_CTRL, 0x8A00},
    {"Digit", "Digit7", "7", kPlain, SDLK_7, SDL_SCANCODE_7, KMOD_NONE, 0x0837},
    {"ShiftDigit", "Digit7", "&", kShift, SDLK_7, SDL_SCANCODE_7, KMOD_SHIFT, 0x0826},
    {"CtrlBracket", "BracketLeft", "[", kCtrl, SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET,
     KMOD_CTRL, 0x1A1B},
    {"CtrlDigitQueuesNothing", "Digit7", "7", kCtrl, SDLK_7, SDL_SCANCODE_7, KMOD_CTRL,
     std::nullopt},
    {"KeypadNumLock", "Numpad7", "7", kPlain, SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NUM, 0x4737},
    {"KeypadHome", "Numpad7", "Home", kPlain, SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NONE, 0x4700},
    {"KeypadStar", "NumpadMultiply", "*", kPlain, SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY,
     KMOD_NONE, 0x372A},
    {"ArrowLeft", "ArrowLeft", "ArrowLeft", kPlain, SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE,
     0x4B00},
    {"ShiftAlone", "ShiftLeft", "Shift", kShift, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_SHIFT,
     std::nullopt},
    {"CapsLockShiftA", "KeyA", "a", kShift, SDLK_a, SDL_SCANCODE_A, KMOD_CAPS | KMOD_RSHIFT,
     0x1E61},
    {"CtrlA", "KeyA", "a", kCtrl, SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, 0x1E01},
    {"CtrlHIsBackspacesCode", "KeyH", "h", kCtrl, SDLK_h, SDL_SCANCODE_H, KMOD_RCTRL, 0x2308},
    {"CtrlZ", "KeyZ", "z", kCtrl, SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL, 0x2C1A},
    {"ShiftDigit1", "Digit1", "!", kShift, SDLK_1, SDL_SCANCODE_1, KMOD_LSHIFT, 0x0221},
    {"Slash", "Slash", "/", kPlain, SDLK_SLASH, SDL_SCANCODE_SLASH, KMOD_NONE, 0x352F},
    {"ShiftSlash", "Slash", "?", kShift, SDLK_SLASH, SDL_SCANCODE_SLASH, KMOD_LSHIFT, 0x353F},
    {"CtrlF1", "F1", "F1", kCtrl, SDLK_F1, SDL_SCANCODE_F1, KMOD_LCTRL, 0x5E00},
    {"AltF1", "F1", "F1", kAlt, SDLK_F1, SDL_SCANCODE_F1, KMOD_LALT, 0x6800},
    {"F10", "F10", "F10", kPlain, SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, 0x4400},
    {"F12", "F12", "F12", kPlain, SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, 0x8600},
    {"ArrowUp", "ArrowUp", "ArrowUp", kPlain, SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, 0x4800},
    {"Delete", "Delete", "Delete", kPlain, SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, 0x5300},
    {"KeypadMinus", "NumpadSubtract", "-", kPlain, SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, KMOD_NONE,
     0x4A2D},
    {"CtrlAlone", "ControlRight", "Control", kCtrl, SDLK_RCTRL, SDL_SCANCODE_RCTRL, KMOD_RCTRL,
     std::nullopt},
    {"AKeyThePcLacks", "MediaPlayPause", "MediaPlayPause", kPlain, SDLK_AUDIOPLAY,
     SDL_SCANCODE_AUDIOPLAY, KMOD_NONE, std::nullopt},
    {"CtrlWithAKeyWithoutAControlCode", "Digit5", "5", kCtrl, SDLK_5, SDL_SCANCODE_5, KMOD_LCTRL,
     std::nullopt},
};

class KeyWords : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyWords, TheDesktopAndTheBrowserDeliverTheBiosWord) {
    const KeyCase& c = GetParam();
    // Both checks are EXPECT, so a wrong browser word does not hide the desktop's result. Each
    // side is held to the table, since two translations that agree could still both be wrong.
    EXPECT_EQ(translate_dom_key(c.code, c.key, c.dom_mods), c.expected);
    EXPECT_EQ(translate_key(c.sym, c.scancode, c.sdl_mod), c.expected);
}

// GoogleTest accepts only letters, digits and underscores in a generated test name, and no name
// twice in a suite.
INSTANTIATE_TEST_SUITE_P(Keys, KeyWords, testing::ValuesIn(kCases), test::CaseName());

}  // namespace
}  // namespace cs
