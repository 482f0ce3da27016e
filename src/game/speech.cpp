// SPDX-License-Identifier: MIT
#include "game/speech.h"

#include <string>

#include "game/own_words.h"
#include "game/state.h"
#include "platform/pc/machine.h"

namespace cs {

namespace {
// The start choice is held apart from the current state: toggle_speech changes only speaking, so
// reset_speech can bring this value back after any number of F2 presses.
bool speech_at_start = true;
bool speaking = true;
bool word_said_first = false;
}  // namespace

void use_speech(bool on) {
    speech_at_start = on;
    speaking = on;
}

void reset_speech() {
    speaking = speech_at_start;
}

bool speech_on() {
    return speaking;
}

void use_say_first(bool on) {
    word_said_first = on;
}

bool say_first_on() {
    return word_said_first;
}

void toggle_speech() {
    // Only switching off has speech to cut short; the test reads the state before it is flipped
    // below.
    if (speaking) {
        machine().stop_saying();
    }
    speaking = !speaking;
    machine().speech_switched(speaking);
}

std::string word_as_said() {
    std::string text;
    for (const char c : game.word) {
        // Spaces and the closing 0 bytes fail this test, so the slots "CAT   " give "cat". A word
        // still all zeros gives an empty string, which say_word does not pass on.
        if (c >= 'A' && c <= 'Z') {
            text += static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

void say_word() {
    const std::string text = word_as_said();
    if (speaking && !text.empty()) {
        machine().say(text);
    }
}

void say_word_first() {
    std::string text = word_as_said();
    if (const std::string_view sentence = round_sentence(); !sentence.empty()) {
        text.append(". ").append(sentence);
    }
    if (speaking && !text.empty()) {
        machine().say(text);
    }
}

void say_word_again() {
    if (word_said_first) {
        say_word_first();
    }
}

void say_letter(std::uint8_t letter) {
    if (speaking) {
        const char text[] = {static_cast<char>(letter), '\0'};
        machine().say(text);
    }
}

void stop_speech() {
    if (speaking) {
        machine().stop_saying();
    }
}

}  // namespace cs
