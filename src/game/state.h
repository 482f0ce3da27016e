// The one global record of the game's state.
#pragma once

#include <cstdint>

namespace cs {

struct GameState {
    char word[7];                     // the round's six characters and a closing 0
    std::uint16_t rounds_since_fill;  // rounds since the word list was last refilled
};

extern GameState game;

}  // namespace cs
