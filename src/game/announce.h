// SPDX-License-Identifier: MIT
// What a child with a screen reader hears: where they are (the title, a new round
// and the length of its word, the about page, the quit panel, an end panel waiting
// for a key), each letter loaded or taken out, what each drop did (the places it
// filled, or a miss and the fuel left), each key refused and why, and the round won
// or lost with its word. The machine puts each line where a screen reader finds it;
// a machine without one ignores them.
#pragma once

#include <cstdint>
#include <string_view>

namespace cs {

void announce_title();
// Once the round's play screen stands, with its word's length and the missions left.
void announce_round();
void announce_loaded(std::uint8_t letter);
void announce_emptied();
// After a drop that did not end the round, with the fuel as it is now.
void announce_drop(std::uint8_t letter);
// A key refused with the click: a letter dropped before, Enter with nothing loaded,
// or a key that means nothing in play.
void announce_used(std::uint8_t letter);
void announce_nothing_loaded();
void announce_no_meaning();
void announce_speech();
void announce_won();
void announce_lost();
// An end panel waits for any key, once its tune is over.
void announce_any_key();
// A text screen: its lines as one sentence.
void announce_text(std::string_view text);
void announce_quit_panel();
void announce_play_again();

}  // namespace cs
