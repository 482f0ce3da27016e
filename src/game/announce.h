// SPDX-License-Identifier: MIT
// What a child with a screen reader hears of the round: each letter loaded, what
// each drop did (the slots it filled, or a miss and the fuel left), and the round
// won or lost with its word. The machine puts each line where a screen reader
// finds it; a machine without one ignores them.
#pragma once

#include <cstdint>

namespace cs {

void announce_loaded(std::uint8_t letter);
// After a drop that did not end the round, with the fuel as it is now.
void announce_drop(std::uint8_t letter);
void announce_won();
void announce_lost();

}  // namespace cs
