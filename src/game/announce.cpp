// SPDX-License-Identifier: MIT
#include "game/announce.h"

#include <string>

#include "game/speech.h"
#include "game/state.h"
#include "platform/pc/machine.h"

namespace cs {

namespace {

// The letter comes as a character code, so 65 gives "A" here, where std::to_string would give
// "65".
std::string letter_name(std::uint8_t letter) {
    return std::string(1, static_cast<char>(letter));
}

// "1", "1 and 4", "1, 3 and 5".
std::string listed(const std::string& so_far, int place, bool last) {
    if (so_far.empty()) {
        return std::to_string(place);
    }
    // The first place has returned above, so a lone place never gets an "and", even though it is
    // also the last.
    return so_far + (last ? " and " : ", ") + std::to_string(place);
}

}  // namespace

void announce_title() {
    machine().announce("Cloud Spell 2. Press any key to play.");
}

void announce_round() {
    // Counted from the word as said, because game.word is filled out with spaces to six places and
    // cannot give the length itself.
    const auto letters = word_as_said().size();
    machine().announce("A new word of " + std::to_string(letters) +
                       " letters. Missions left: " + std::to_string(game.missions_left) + ".");
}

void announce_loaded(std::uint8_t letter) {
    machine().announce(letter_name(letter) + " loaded");
}

void announce_emptied() {
    machine().announce("LOAD box empty");
}

// The letter is passed in because run_pass has already set game.loaded_letter to 0 by this point,
// and any fuel for a miss is already burnt.
void announce_drop(std::uint8_t letter) {
    // Counted before the places are listed, so that the loop below knows which place is the last
    // and the line can choose "letter" or "letters". With BANANA and A, filled is 3 and places
    // grows from "2" to "2, 4" to "2, 4 and 6".
    int filled = 0;
    for (const char c : game.word) {
        filled += static_cast<std::uint8_t>(c) == letter ? 1 : 0;
    }
    const std::string name = letter_name(letter);
    if (filled == 0) {
        machine().announce("No " + name + ". Fuel " + std::to_string(game.fuel_left) + " left");
        return;
    }
    std::string places;
    int seen = 0;
    for (int k = 0; k < 6; ++k) {
        if (static_cast<std::uint8_t>(game.word[k]) == letter) {
            ++seen;
            places = listed(places, k + 1, seen == filled);
        }
    }
    machine().announce(name + (filled == 1 ? ": letter " : ": letters ") + places);
}

void announce_used(std::uint8_t letter) {
    machine().announce(letter_name(letter) + " is used already");
}

void announce_nothing_loaded() {
    machine().announce("Nothing loaded. Type a letter first");
}

void announce_no_meaning() {
    machine().announce("Type a letter from A to Z");
}

void announce_speech() {
    machine().announce(speech_on() ? "Speech on" : "Speech off");
}

void announce_won() {
    machine().announce("Well done! The word was " + word_as_said() + ".");
}

void announce_lost() {
    machine().announce("Out of fuel. The word was " + word_as_said() + ".");
}

void announce_any_key() {
    machine().announce("Press any key for the next word.");
}

void announce_text(std::string_view text) {
    std::string said;
    bool space = false;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\r';
        if (blank) {
            // A run of blanks only marks one gap as owed, and none is owed before the first
            // visible character. The gap is written when the next visible character comes, so
            // blanks at the end are dropped too: "  A \n\r  B " becomes "A B".
            space = !said.empty();
        } else {
            if (space) {
                said += ' ';
            }
            said += c;
            space = false;
        }
    }
    machine().announce(said);
}

void announce_quit_panel() {
    machine().announce("Quit? Y or N");
}

void announce_play_again() {
    machine().announce("Back to the game");
}

}  // namespace cs
