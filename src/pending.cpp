// Placeholders for parts still being built on other branches.
#include "assets/art.h"
#include "frame/startup.h"
#include "game/main_loop.h"
#include "game/state.h"

namespace cs {
namespace {
const std::uint8_t kNoStream[2] = {0, 0};
}
const std::array<ImageRef, 8> ImageTable = {{{kNoStream, 0},
                                             {kNoStream, 0},
                                             {kNoStream, 0},
                                             {kNoStream, 0},
                                             {kNoStream, 0},
                                             {kNoStream, 0},
                                             {kNoStream, 0},
                                             {kNoStream, 0}}};
const std::array<std::uint8_t, 100 * 8> fuel_full{};
const std::array<std::uint8_t, 10 * 8> fuel_empty{};
const std::array<std::uint8_t, 8 * 5> letter_used_mark{};
const std::array<std::uint8_t, 208 * 5> alphabet_strip{};
const std::array<std::uint8_t, 28 * 23> key_f1_up{};
const std::array<std::uint8_t, 28 * 23> key_f1_down{};
const std::array<std::uint8_t, 28 * 23> key_esc_up{};
const std::array<std::uint8_t, 28 * 23> key_esc_down{};
const std::array<std::uint8_t, 28 * 23> key_yes_down{};
const std::array<std::uint8_t, 28 * 23> key_no_down{};
const std::array<std::uint8_t, 65 * 40> key_enter_up{};
const std::array<std::uint8_t, 65 * 40> key_enter_down{};
const std::array<std::uint8_t, 107 * 74> quit_panel{};
GameState game{};
void main_loop() {
    shutdown();
}
void reset_game_state() {}
}  // namespace cs
