// The game: one round after another until the player confirms the quit.
#pragma once

namespace cs {

[[noreturn]] void main_loop();
// Back to the values at program start.
void reset_game_state();

}  // namespace cs
