// SPDX-License-Identifier: MIT
#include "game/state.h"

namespace cs {

GameState game;

void reset_game_state() {
    game = GameState{};
}

}  // namespace cs
