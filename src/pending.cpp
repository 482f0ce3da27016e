// Placeholders for parts still being built on other branches.
#include "frame/startup.h"
#include "game/main_loop.h"
#include "game/state.h"

namespace cs {
GameState game{};
void main_loop() {
    shutdown();
}
void reset_game_state() {}
}  // namespace cs
