// The compiled-in art: eight run-length pictures and thirteen raw pixel blocks.
// The build draws them from the sources in assets/art and links the result.
#pragma once

#include <array>
#include <cstdint>

namespace cs {

// One run-length stream: its bytes and its length in bytes.
struct ImageRef {
    const std::uint8_t* bytes;
    std::uint16_t length;
};

// Indices of the ImageTable.
enum ImageIndex : int { WIN = 0, WIN1, LOSE, TITLE, PLAY, ALPHA, ZAZEZO, SKY };

extern const std::array<ImageRef, 8> ImageTable;

// The thirteen pixel blocks, w x h bytes each, row after row.
extern const std::array<std::uint8_t, 100 * 8> fuel_full;
extern const std::array<std::uint8_t, 10 * 8> fuel_empty;
extern const std::array<std::uint8_t, 8 * 5> letter_used_mark;
extern const std::array<std::uint8_t, 208 * 5> alphabet_strip;
extern const std::array<std::uint8_t, 28 * 23> key_f1_up;
extern const std::array<std::uint8_t, 28 * 23> key_f1_down;
extern const std::array<std::uint8_t, 28 * 23> key_esc_up;
extern const std::array<std::uint8_t, 28 * 23> key_esc_down;
extern const std::array<std::uint8_t, 28 * 23> key_yes_down;
extern const std::array<std::uint8_t, 28 * 23> key_no_down;
extern const std::array<std::uint8_t, 65 * 40> key_enter_up;
extern const std::array<std::uint8_t, 65 * 40> key_enter_down;
extern const std::array<std::uint8_t, 107 * 74> quit_panel;

}  // namespace cs
