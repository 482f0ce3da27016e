// SPDX-License-Identifier: MIT
// The compiled-in art: eight run-length pictures, sixteen raw pixel blocks and the
// program's icon.
// The build draws them from the sources in assets/art and links the result.
#pragma once

#include <array>
#include <cstddef>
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

// The rectangle of the work surface each picture is decoded into, by ImageIndex. The
// sheets leave rows of their surface undrawn: ALPHA the last 12, ZAZEZO and SKY the
// first 12.
inline constexpr std::array<Rect, 8> kPictureRects = {{
    {0, 0, 320, 200},    // WIN
    {47, 77, 226, 114},  // WIN1
    {47, 77, 226, 114},  // LOSE
    {0, 0, 320, 200},    // TITLE
    {0, 0, 320, 200},    // PLAY
    {0, 0, 320, 188},    // ALPHA
    {0, 12, 320, 188},   // ZAZEZO
    {0, 12, 320, 188},   // SKY
}};

// A raw block of W x H pixels, row after row. Its width and height are part of its
// type: a block defined at another size than it is declared with, or with the two
// swapped, does not compile.
template <std::uint16_t W, std::uint16_t H>
struct PixelBlock : std::array<std::uint8_t, std::size_t{W} * H> {
    static constexpr std::uint16_t w = W;
    static constexpr std::uint16_t h = H;
};
// The block that fills a place of the screen.
template <Rect At>
using BlockFor = PixelBlock<At.w, At.h>;

// The sixteen pixel blocks, each sized by the place it is drawn.
extern const BlockFor<kFuelGauge> fuel_full;
extern const BlockFor<fuel_unit(0)> fuel_empty;
extern const BlockFor<strip_letter(0)> letter_used_mark;
extern const BlockFor<kAlphabetStrip> alphabet_strip;
extern const BlockFor<kF1Key> key_f1_up;
extern const BlockFor<kF1Key> key_f1_down;
extern const BlockFor<kEscKey> key_esc_up;
extern const BlockFor<kEscKey> key_esc_down;
extern const BlockFor<kQuitYesKey> key_yes_down;
extern const BlockFor<kQuitNoKey> key_no_down;
extern const BlockFor<kDropKey> key_enter_up;
extern const BlockFor<kDropKey> key_enter_down;
extern const BlockFor<kQuitPanel> quit_panel;
// The F3 key and its caption, drawn over the play screen when words are said first.
extern const BlockFor<kSayKey> key_say_up;
extern const BlockFor<kSayKey> key_say_down;
extern const BlockFor<kSayLabel> say_label;

// The program's icon, drawn for each size desktops ask for: square, in the game's
// colours, TransparentColour outside the picture.
inline constexpr std::array<int, 7> kIconSizes = {16, 24, 32, 48, 64, 128, 256};
struct IconImage {
    int size;
    const std::uint8_t* pixels;  // size x size, row after row
};
extern const std::array<IconImage, kIconSizes.size()> IconSet;

}  // namespace cs
