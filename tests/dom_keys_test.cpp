// The browser's keys must deliver the same key words as the desktop program's.
#include "platform/dom_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/sdl/sdl_keys.h"

namespace cs {
namespace {

// One key press described twice, as the browser and as SDL report it, with the single result both
// translators must give. Rows fill the fields by position, so a new field or a changed order
// touches the whole table.
struct KeyCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    // The press as the browser reports it.
    const char* code;
    // The text after layout, Shift and locks have acted. Caps Lock shows only here on the
    // browser's side: CapsLockA has "A" with kPlain, while SDL gets KMOD_CAPS.
    const char* key;
    DomModifiers dom_mods;
    // The same press as SDL reports it.
    SDL_Keycode sym;
    SDL_Scancode scancode;
    Uint16 sdl_mod;
    // The high byte follows the key's place and the low byte the character: AzertyA has the place
    // of Q (0x10) and the letter a (0x61), hence 0x1061. Empty means that the press delivers no
    // word, as with Shift alone.
    std::optional<KeyWord> expected;
};

// The three flags are Shift, Ctrl and Alt in that order; all are bools, so a swap would still
// compile.
constexpr DomModifiers kPlain{};
constexpr DomModifiers kShift{true, false, false};
constexpr DomModifiers kCtrl{false, true, false};
constexpr DomModifiers kAlt{false, false, true};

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
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in KeyCase's namespace; a
// failure then shows the case's name instead of raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class DomKeys : public testing::TestWithParam<KeyCase> {};

// Each translator is held to the written word, not to the other's answer, so a mistake they share
// fails too.
TEST_P(DomKeys, DeliverTheDesktopKeyWord) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(translate_dom_key(c.code, c.key, c.dom_mods), c.expected);
    EXPECT_EQ(translate_key(c.sym, c.scancode, c.sdl_mod), c.expected);
}

// Makes one test per row, such as Keys/DomKeys.DeliverTheDesktopKeyWord/LowerA.
INSTANTIATE_TEST_SUITE_P(Keys, DomKeys, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace cs
