// SPDX-License-Identifier: MIT
// What a screen reader is told, in order: the title, each round's start with its
// word's length, each letter loaded or taken out, what each drop did (the places it
// filled, or a miss with the fuel left), each refused key, the quit panel and the
// about page, and the round won or lost with its word. Told whether or not speech
// is on.
#include "game/announce.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/speech.h"
#include "support/game_run.h"
#include "support/named_case.h"

namespace cs::test {
namespace {

using test::PrintTo;

struct AnnounceCase {
    const char* name;
    std::vector<std::string> words;
    const char* keys;   // after the title's key
    const char* later;  // once those have played (the keyboard buffer holds 15)
    bool speech;
    std::vector<std::string> told;
};

class Announcements : public ::testing::TestWithParam<AnnounceCase> {};

TEST_P(Announcements, EachEventOfTheRoundIsToldInOrder) {
    const AnnounceCase& c = GetParam();
    use_speech(c.speech);
    GameRun r;
    r.words = c.words;
    r.type(1, "x");
    r.type(10, c.keys);
    r.type(300, c.later);
    r.pc.stop_at(900);
    r.run();
    use_speech(true);

    std::vector<std::string> told;
    for (const SpeechEvent& e : r.pc.announced()) {
        told.push_back(e.text);
    }
    EXPECT_EQ(told, c.told);
}

const std::string kTitle = "Cloud Spell 2. Press any key to play.";
const std::string kAnyKey = "Press any key for the next word.";

INSTANTIATE_TEST_SUITE_P(
    Round, Announcements,
    ::testing::Values(
        AnnounceCase{"WonWithAMissAndATwoSlotLetter",
                     {"ADD", "DOG"},
                     "q\nd\na\n",
                     "",
                     true,
                     {kTitle, "A new word of 3 letters. Missions left: 20.", "Q loaded",
                      "No Q. Fuel 9 left", "D loaded", "D: letters 2 and 3", "A loaded",
                      "Well done! The word was add.", kAnyKey}},
        AnnounceCase{"ThreePlacesOfOneLetter",
                     {"BANANA", "DOG"},
                     "a\n",
                     "",
                     true,
                     {kTitle, "A new word of 6 letters. Missions left: 20.", "A loaded",
                      "A: letters 2, 4 and 6"}},
        AnnounceCase{
            "AnEmptiedBoxAndRefusedKeys",
            {"OX", "DOG"},
            "q\bo\no \n\nx\n",
            "",
            true,
            {kTitle, "A new word of 2 letters. Missions left: 20.", "Q loaded", "LOAD box empty",
             "O loaded", "O: letter 1", "O is used already", "Type a letter from A to Z",
             "Nothing loaded. Type a letter first", "Nothing loaded. Type a letter first",
             "X loaded", "Well done! The word was ox.", kAnyKey}},
        AnnounceCase{"LostWithSpeechOff",
                     {"CAB", "DOG"},
                     "d\ne\nf\ng\nh\n",
                     "i\nj\nk\nl\nm\n",
                     false,
                     {kTitle,     "A new word of 3 letters. Missions left: 20.",
                      "D loaded", "No D. Fuel 9 left",
                      "E loaded", "No E. Fuel 8 left",
                      "F loaded", "No F. Fuel 7 left",
                      "G loaded", "No G. Fuel 6 left",
                      "H loaded", "No H. Fuel 5 left",
                      "I loaded", "No I. Fuel 4 left",
                      "J loaded", "No J. Fuel 3 left",
                      "K loaded", "No K. Fuel 2 left",
                      "L loaded", "No L. Fuel 1 left",
                      "M loaded", "Out of fuel. The word was cab.",
                      kAnyKey}}),
    CaseName());

// A child who presses Esc or F1 by accident hears where they are, and where they
// are once back; F2 says whether the voice is now off or on; the next round tells
// its word's length and the missions left.
TEST(Announcements, EachScreenSaysWhereTheChildIs) {
    GameRun r;
    r.words = {"OX", "CAT"};
    r.type(1, "x");
    r.key(10, kKeyEsc);
    r.type(40, "n");
    r.key(60, kKeyF1);
    r.key(90, kKeySpace);
    r.key(110, kKeyF2);
    r.key(120, kKeyF2);
    r.type(130, "o\nx\n");
    r.key(400, kKeySpace);
    r.pc.stop_at(500);
    r.run();
    std::vector<std::string> told;
    for (const SpeechEvent& e : r.pc.announced()) {
        told.push_back(e.text);
    }
    const std::vector<std::string> expected = {
        kTitle,
        "A new word of 2 letters. Missions left: 20.",
        "Quit? Y or N",
        "Back to the game",
        "CLOUD SPELL 2 Version 1.0 Fly the missions: each one hides a word of up to six "
        "letters. Type a letter to load it, then press Enter or click DROP to drop it. "
        "Backspace clears the LOAD box. F2 turns the voice off and on. F1 shows this page. "
        "Esc asks before quitting: Y quits, N plays on. Made by the Cloud Spell crew. Enjoy! "
        "PRESS ANY KEY TO CONTINUE",
        "Back to the game",
        "Speech off",
        "Speech on",
        "O loaded",
        "O: letter 1",
        "X loaded",
        "Well done! The word was ox.",
        kAnyKey,
        "A new word of 3 letters. Missions left: 19."};
    EXPECT_EQ(told, expected);
}

}  // namespace
}  // namespace cs::test
