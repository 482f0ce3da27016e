#include "game/state.h"

#include "game/main_loop.h"

namespace cs {

GameState game;

void reset_game_state() {
    game = GameState{};
}

}  // namespace cs
