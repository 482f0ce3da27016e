// SPDX-License-Identifier: MIT
// The game's voice: the round's word, said once the end tune is over, and the name
// of each letter loaded into the LOAD box. F2 turns it off and on during play.
// Said first (--say-first), the word is also said, with its sentence, as its round
// starts, and again on F3, so that the round practises spelling a word heard.
// The machine does the speaking; a newer request cuts an older one short.
#pragma once

#include <cstdint>
#include <string>

namespace cs {

// Whether the program starts with speech on (off with --no-speech, or by the
// page's Speech button). Kept from one start of the program to the next.
void use_speech(bool on);
// Speech as the program starts: the choice of use_speech.
void reset_speech();
bool speech_on();
// Whether each round's word is said as it starts (off unless asked for). Kept from
// one start of the program to the next.
void use_say_first(bool on);
bool say_first_on();
// F2: off, cutting short what is being said, or on again; the machine is told.
void toggle_speech();
// The round's word, without its blank slots, in lower case so that it is read as
// a word and not spelt out.
std::string word_as_said();
void say_word();
// The word, then the sentence given with it: "there. Put it over there."
void say_word_first();
// F3 in play: the word again when it is said first; nothing otherwise, for then
// the word is the puzzle.
void say_word_again();
// The name of the letter, "A" to "Z".
void say_letter(std::uint8_t letter);
// The screen that was speaking has ended: what is still being said stops.
void stop_speech();

}  // namespace cs
