// SPDX-License-Identifier: MIT
// The compiled-in art: eight run-length pictures, thirteen raw pixel blocks and the
// program's icon.
// The build draws them from the sources in assets/art and links the result.
#pragma once

#include <array>
#include <cstdint>

#include "assets/screen_layout.h"

namespace cs {

// One run-length stream: its bytes and its length in bytes.
struct ImageRef {
    const std::uint8_t* bytes;
    std::uint16_t length;
};

// Indices of the ImageTable.
enum ImageIndex : int { WIN = 0, WIN1, LOSE, TITLE, PLAY, ALPHA, ZAZEZO, SKY };

extern const std::array<ImageRef, 8> ImageTable;

// The thirteen pixel blocks, row after row, each sized by the place it is drawn.
extern const std::array<std::uint8_t, kFuelGauge.area()> fuel_full;
extern const std::array<std::uint8_t, fuel_unit(0).area()> fuel_empty;
extern const std::array<std::uint8_t, strip_letter(0).area()> letter_used_mark;
extern const std::array<std::uint8_t, kAlphabetStrip.area()> alphabet_strip;
extern const std::array<std::uint8_t, kF1Key.area()> key_f1_up;
extern const std::array<std::uint8_t, kF1Key.area()> key_f1_down;
extern const std::array<std::uint8_t, kEscKey.area()> key_esc_up;
extern const std::array<std::uint8_t, kEscKey.area()> key_esc_down;
extern const std::array<std::uint8_t, kQuitYesKey.area()> key_yes_down;
extern const std::array<std::uint8_t, kQuitNoKey.area()> key_no_down;
extern const std::array<std::uint8_t, kDropKey.area()> key_enter_up;
extern const std::array<std::uint8_t, kDropKey.area()> key_enter_down;
extern const std::array<std::uint8_t, kQuitPanel.area()> quit_panel;

// The program's icon, drawn for each size desktops ask for: square, in the game's
// colours, the sprite sheets' see-through colour outside the picture.
inline constexpr std::array<int, 7> kIconSizes = {16, 24, 32, 48, 64, 128, 256};
inline constexpr std::uint8_t kIconSeeThrough = 31;
struct IconImage {
    int size;
    const std::uint8_t* pixels;  // size x size, row after row
};
extern const std::array<IconImage, kIconSizes.size()> IconSet;

}  // namespace cs
