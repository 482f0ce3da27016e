// SPDX-License-Identifier: MIT
// What a screen reader is told of a round, in order: each letter loaded, what each
// drop did (the slots it filled, or a miss with the fuel left), and the round won or
// lost with its word. Told whether or not speech is on.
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

INSTANTIATE_TEST_SUITE_P(
    Round, Announcements,
    ::testing::Values(
        AnnounceCase{"WonWithAMissAndATwoSlotLetter",
                     {"ADD", "DOG"},
                     "q\nd\na\n",
                     "",
                     true,
                     {"Q loaded", "No Q. Fuel 9 left", "D loaded", "D fills 2 slots", "A loaded",
                      "Well done! The word was add."}},
        AnnounceCase{
            "TakenBackLettersAreToldAsLoaded",
            {"OX", "DOG"},
            "q\bo\nx\n",
            "",
            true,
            {"Q loaded", "O loaded", "O fills 1 slot", "X loaded", "Well done! The word was ox."}},
        AnnounceCase{
            "LostWithSpeechOff",
            {"CAB", "DOG"},
            "d\ne\nf\ng\nh\n",
            "i\nj\nk\nl\nm\n",
            false,
            {"D loaded", "No D. Fuel 9 left", "E loaded", "No E. Fuel 8 left",
             "F loaded", "No F. Fuel 7 left", "G loaded", "No G. Fuel 6 left",
             "H loaded", "No H. Fuel 5 left", "I loaded", "No I. Fuel 4 left",
             "J loaded", "No J. Fuel 3 left", "K loaded", "No K. Fuel 2 left",
             "L loaded", "No L. Fuel 1 left", "M loaded", "Out of fuel. The word was cab."}}),
    CaseName());

}  // namespace
}  // namespace cs::test
