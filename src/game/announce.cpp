// SPDX-License-Identifier: MIT
#include "game/announce.h"

#include <string>

#include "game/speech.h"
#include "game/state.h"
#include "platform/machine.h"

namespace cs {

void announce_loaded(std::uint8_t letter) {
    machine().announce(std::string(1, static_cast<char>(letter)) + " loaded");
}

void announce_drop(std::uint8_t letter) {
    int filled = 0;
    for (const char c : game.word) {
        filled += static_cast<std::uint8_t>(c) == letter ? 1 : 0;
    }
    const std::string name(1, static_cast<char>(letter));
    if (filled > 0) {
        machine().announce(name + " fills " + std::to_string(filled) +
                           (filled == 1 ? " slot" : " slots"));
    } else {
        machine().announce("No " + name + ". Fuel " + std::to_string(game.fuel_left) + " left");
    }
}

void announce_won() {
    machine().announce("Well done! The word was " + word_as_said() + ".");
}

void announce_lost() {
    machine().announce("Out of fuel. The word was " + word_as_said() + ".");
}

}  // namespace cs
