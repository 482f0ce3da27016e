// SPDX-License-Identifier: MIT
#include "platform/web/dom_keys.h"

#include <cstdint>

#include "assets/word_table.h"
#include "platform/pc/bios_keys.h"

namespace cs {

namespace {

// Pairs a KeyboardEvent.code name, which stands for a physical key whatever the layout, with its
// scan code. Several names may share one code: Home and Numpad7 both give 0x47.
struct ScanEntry {
    std::string_view code;
    std::uint8_t scan;
};

// The PC keyboard's scan code for each physical key.
constexpr ScanEntry kScanCodes[] = {
    {"Escape", 0x01},       {"Digit1", 0x02},
    {"Digit2", 0x03},       {"Digit3", 0x04},
    {"Digit4", 0x05},       {"Digit5", 0x06},
    {"Digit6", 0x07},       {"Digit7", 0x08},
    {"Digit8", 0x09},       {"Digit9", 0x0A},
    {"Digit0", 0x0B},       {"Minus", 0x0C},
    {"Equal", 0x0D},        {"Backspace", 0x0E},
    {"Tab", 0x0F},          {"KeyQ", 0x10},
    {"KeyW", 0x11},         {"KeyE", 0x12},
    {"KeyR", 0x13},         {"KeyT", 0x14},
    {"KeyY", 0x15},         {"KeyU", 0x16},
    {"KeyI", 0x17},         {"KeyO", 0x18},
    {"KeyP", 0x19},         {"BracketLeft", 0x1A},
    {"BracketRight", 0x1B}, {"Enter", 0x1C},
    {"KeyA", 0x1E},         {"KeyS", 0x1F},
    {"KeyD", 0x20},         {"KeyF", 0x21},
    {"KeyG", 0x22},         {"KeyH", 0x23},
    {"KeyJ", 0x24},         {"KeyK", 0x25},
    {"KeyL", 0x26},         {"Semicolon", 0x27},
    {"Quote", 0x28},        {"Backquote", 0x29},
    {"Backslash", 0x2B},    {"KeyZ", 0x2C},
    {"KeyX", 0x2D},         {"KeyC", 0x2E},
    {"KeyV", 0x2F},         {"KeyB", 0x30},
    {"KeyN", 0x31},         {"KeyM", 0x32},
    {"Comma", 0x33},        {"Period", 0x34},
    {"Slash", 0x35},        {"NumpadMultiply", 0x37},
    {"Space", 0x39},        {"F1", 0x3B},
    {"F2", 0x3C},           {"F3", 0x3D},
    {"F4", 0x3E},           {"F5", 0x3F},
    {"F6", 0x40},           {"F7", 0x41},
    {"F8", 0x42},           {"F9", 0x43},
    {"F10", 0x44},          {"Home", 0x47},
    {"Numpad7", 0x47},      {"ArrowUp", 0x48},
    {"Numpad8", 0x48},      {"PageUp", 0x49},
    {"Numpad9", 0x49},      {"NumpadSubtract", 0x4A},
    {"ArrowLeft", 0x4B},    {"Numpad4", 0x4B},
    {"Numpad5", 0x4C},      {"ArrowRight", 0x4D},
    {"Numpad6", 0x4D},      {"NumpadAdd", 0x4E},
    {"End", 0x4F},          {"Numpad1", 0x4F},
    {"ArrowDown", 0x50},    {"Numpad2", 0x50},
    {"PageDown", 0x51},     {"Numpad3", 0x51},
    {"Insert", 0x52},       {"Numpad0", 0x52},
    {"Delete", 0x53},       {"NumpadDecimal", 0x53},
    {"F11", 0x85},          {"F12", 0x86},
    {"NumpadEnter", 0x1C},  {"NumpadDivide", 0x35},
};

// Characters of the named keys (KeyboardEvent.key longer than one character).
struct NamedEntry {
    std::string_view key;
    std::uint8_t plain;
    // Used while Shift is held; 0 means the combination has no character, as for Shift+Tab.
    std::uint8_t shifted;
};
constexpr NamedEntry kNamedChars[] = {
    {"Enter", 13, 13},
    {"Backspace", 8, 8},
    {"Escape", 27, 27},
    {"Tab", 9, 0},
};

// The match is exact and case-sensitive. An empty result marks a key missing from the table, which
// translate_dom_key() turns into no key word at all.
std::optional<std::uint8_t> scan_code(std::string_view code) {
    for (const ScanEntry& e : kScanCodes) {
        if (e.code == code) {
            return e.scan;
        }
    }
    return std::nullopt;
}

}  // namespace

// Joins two views of one key press: code gives the scan code by position, key gives the character
// by layout. On a US layout Shift+1 arrives as Digit1 and "!", so scan 0x02 goes with character
// 0x21; on a French one the KeyQ position types "a", so scan 0x10 goes with that letter.
std::optional<KeyWord> translate_dom_key(std::string_view code, std::string_view key,
                                         DomModifiers mods) {
    const std::optional<std::uint8_t> scan = scan_code(code);
    if (!scan) {
        return std::nullopt;  // modifiers alone and keys a PC keyboard does not have
    }
    // A key that matches none of the branches below, such as ArrowUp, goes on with just its scan
    // code and the modifiers.
    TypedKey typed{*scan, mods.shift, mods.ctrl, mods.alt};
    // The typed text already follows the layout, Shift, Caps Lock and Num Lock.
    if (key.size() == 1 && is_letter(key[0])) {
        // Letters have a field of their own and keep the case they were typed in.
        typed.letter = key[0];
    } else if (key.size() == 1 && key[0] >= ' ' && key[0] <= '~') {
        // The length test comes first, so an empty key is never indexed. It also turns away
        // characters outside ASCII: "é" is two bytes in UTF-8, matches no named key either, and
        // leaves the character unset.
        typed.character = static_cast<std::uint8_t>(key[0]);
    } else {
        for (const NamedEntry& n : kNamedChars) {
            if (n.key == key) {
                // Shift has to be applied here, unlike for typed text, because the name is the
                // same either way: "Tab" gives 9 alone and 0 with Shift.
                typed.character = mods.shift ? n.shifted : n.plain;
            }
        }
    }
    return bios_key_word(typed);
}

}  // namespace cs
