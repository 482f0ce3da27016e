// SPDX-License-Identifier: MIT
// The one global record of the game: the round, the word, the input and the
// aircraft. Every field starts at its program-start value; new_round sets the rest.
#pragma once

#include <cstdint>

namespace cs {

// Missions in a set; the last of them won, the count starts again.
inline constexpr std::uint8_t kMissionsPerSet = 20;

struct GameState {
    // The round (main loop).
    std::uint8_t missions_left = kMissionsPerSet;  // missions still to fly in the current set
    std::uint8_t fuel_left = 10;                   // wrong letters still allowed in this round
    std::uint16_t fuel_edge_x = 0;                 // the column just right of the gauge's red part
    char word[7] = {};                             // "A" to "Z" or a space per slot, then a 0 byte
    std::uint8_t open_slots = 0;                   // bit 5 - k set while slot k awaits its letter
    std::uint8_t used_letters[26] = {};            // letters dropped this round, in order
    std::uint8_t used_count = 0;
    std::uint16_t rounds_since_fill = 0;  // rounds started since words_seg was filled
    std::uint16_t plane_rising = 0;       // 1 while plane_y decreases

    // The input.
    std::uint8_t loaded_letter = 0;  // the upper-case letter in the LOAD box, or 0
    std::uint8_t drop_armed = 0;     // the loaded letter is confirmed for dropping
    std::uint8_t letter_missed = 0;  // the last drop filled no slot
    std::uint8_t word_complete = 0;  // the last drop filled the last open slot

    // The scene.
    std::int16_t plane_x = 0;        // left edge of the aircraft picture
    std::int16_t plane_y = 0;        // top edge of the aircraft picture
    std::uint16_t plane_rows = 0;    // rows of the flight picture drawn
    std::uint16_t prop_phase = 0;    // 1: blade down (picture A), 0: blade up (picture B)
    std::uint16_t sky_scroll_1 = 0;  // window start in the first sky strip, 0 to 320
    std::uint16_t sky_scroll_2 = 0;  // window start in the second sky strip, 0 to 320
};

extern GameState game;

// Back to the values at program start.
void reset_game_state();

}  // namespace cs
