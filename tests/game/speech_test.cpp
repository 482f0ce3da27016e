// SPDX-License-Identifier: MIT
// What the game says and when, as the simulated machine records its requests: the
// round's word once the end tune's last note is over, cut short by the key or
// click that ends the screen; a letter's name on the pass that loads it; F2 and
// the start-up choice that turn speech off, and F2 told to the display.
#include "game/speech.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/state.h"
#include "support/game_run.h"
#include "support/named_case.h"

namespace cs::test {
namespace {

using test::PrintTo;

// A request as (tick, text); an empty text stops what is being said.
using Said = std::vector<std::pair<std::uint64_t, std::string>>;

Said said_from(const SimMachine& pc, std::uint64_t from_tick) {
    Said out;
    for (const SpeechEvent& e : pc.spoken()) {
        if (e.tick >= from_tick) {
            out.emplace_back(e.tick, e.text);
        }
    }
    return out;
}

// The start-up choice for one test, put back afterwards.
class SpeechAtStart {
  public:
    explicit SpeechAtStart(bool on) { use_speech(on); }
    ~SpeechAtStart() { use_speech(true); }
    SpeechAtStart(const SpeechAtStart&) = delete;
    SpeechAtStart& operator=(const SpeechAtStart&) = delete;
};

struct Typing {
    std::uint64_t tick;
    const char* keys;
};

struct EndCase {
    const char* name;
    std::vector<std::string> words;
    std::vector<Typing> play;   // leaves the title and ends the round
    const Melody* tune;         // the end tune
    bool last_of_twenty;        // the round is the twentieth won: the full WIN picture
    bool speech;                // speech at start
    std::uint64_t ending_tick;  // a key, or a click when `click`, ends the screen
    bool click;
    std::string word;           // as said; empty: nothing at all is said from the tune on
    std::uint64_t f2_tick = 0;  // F2 pressed during play; 0: never
};

class EndScreens : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndScreens, TheWordFollowsTheTuneUntilTheScreenEnds) {
    const EndCase& c = GetParam();
    const SpeechAtStart choice(c.speech);
    GameRun r;
    r.words = c.words;
    for (const Typing& t : c.play) {
        r.type(t.tick, t.keys);
    }
    if (c.f2_tick != 0) {
        r.key(c.f2_tick, kKeyF2);
    }
    if (c.click) {
        r.pc.click_at(c.ending_tick, 160, 100);
    } else {
        r.type(c.ending_tick, "k");
    }
    if (c.last_of_twenty) {
        // Nineteen missions flown: the round's win is the twentieth.
        r.probe = [set = false](GameRun&) mutable {
            if (!set && game.rounds_since_fill == 1) {
                game.missions_left = 1;
                set = true;
            }
        };
    }
    r.pc.stop_at(c.ending_tick + 20);
    r.run();

    const auto notes = notes_of(r.pc.speaker_events());
    const auto found = find_tune(notes, *c.tune);
    ASSERT_EQ(found.size(), 1u);
    const std::uint64_t tune_start = notes[found[0]].start;
    const std::uint64_t last_note_end = notes[found[0] + c.tune->size() - 1].end;
    ASSERT_LT(last_note_end, c.ending_tick) << "the screen must wait before it ends";
    const Said expected =
        c.word.empty() ? Said{} : Said{{last_note_end, c.word}, {c.ending_tick, ""}};
    EXPECT_EQ(said_from(r.pc, tune_start), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Speech, EndScreens,
    ::testing::Values(EndCase{"Lose",
                              {"CAB", "DOG"},
                              {{1, "xd\ne\nf\ng\nh\n"}, {200, "i\nj\nk\nl\nm\n"}},
                              &kLossTune,
                              false,
                              true,
                              450,
                              false,
                              "cab"},
                      EndCase{"LoseEndedByAClick",
                              {"CAB", "DOG"},
                              {{1, "xd\ne\nf\ng\nh\n"}, {200, "i\nj\nk\nl\nm\n"}},
                              &kLossTune,
                              false,
                              true,
                              460,
                              true,
                              "cab"},
                      EndCase{"Win1",
                              {"CAT", "DOG"},
                              {{1, "xc\na\nt\n"}},
                              &kMissionWonTune,
                              false,
                              true,
                              250,
                              false,
                              "cat"},
                      EndCase{"Win1WithBlankSlots",
                              {"OX", "DOG"},
                              {{1, "xo\nx\n"}},
                              &kMissionWonTune,
                              false,
                              true,
                              250,
                              false,
                              "ox"},
                      EndCase{"FullWinPicture",
                              {"BISON", "DOG"},
                              {{1, "x"}, {20, "b\ni\ns\no\nn\n"}},
                              &kFinalWinTune,
                              true,
                              true,
                              600,
                              false,
                              "bison"},
                      EndCase{"NoSpeechSaysNoWord",
                              {"CAB", "DOG"},
                              {{1, "xd\ne\nf\ng\nh\n"}, {200, "i\nj\nk\nl\nm\n"}},
                              &kLossTune,
                              false,
                              false,
                              450,
                              false,
                              ""},
                      EndCase{"SpeechTurnedOffByF2",
                              {"CAT", "DOG"},
                              {{1, "x"}, {10, "c\na\nt\n"}},
                              &kMissionWonTune,
                              false,
                              true,
                              260,
                              false,
                              "",
                              5}),
    CaseName());

// An input of a letters case: a key, or a click on letter `strip` of the alphabet
// strip when the key is 0.
struct Press {
    KeyWord key;
    int strip = -1;
};

struct LetterCase {
    const char* name;
    bool speech;                // speech at start
    std::vector<Press> inputs;  // one a pass after the title, from tick 1
    Said said;                  // the texts, ticks left 0: each letter's is checked below
};

class Letters : public ::testing::TestWithParam<LetterCase> {};

// Each letter is said on the pass that loads it: the pass that ran during the tick
// before the LOAD box is first seen holding it.
TEST_P(Letters, TheLetterIsSaidOnThePassThatLoadsIt) {
    const LetterCase& c = GetParam();
    const SpeechAtStart choice(c.speech);
    GameRun r;
    r.words = {"CAT"};
    r.type(1, "x");
    std::uint64_t tick = 1;
    for (const Press& p : c.inputs) {
        if (p.strip >= 0) {
            // Clicks are taken one a pass too, but only after the title has gone.
            tick += 10;
            r.pc.click_at(tick, 23 + 8 * p.strip + 3, 128);
        } else {
            r.key(tick, p.key);
        }
    }
    r.pc.stop_at(tick + 60);
    r.run();

    Said texts_only = said_from(r.pc, 0);
    for (auto& [when, text] : texts_only) {
        if (text.size() == 1) {
            const TickRecord* before = r.first([&](const TickRecord& t) { return t.tick == when; });
            const TickRecord* after =
                r.first([&](const TickRecord& t) { return t.tick == when + 1; });
            ASSERT_NE(before, nullptr);
            ASSERT_NE(after, nullptr);
            EXPECT_NE(before->state.loaded_letter, text[0]) << text << " said before it was loaded";
            EXPECT_EQ(after->state.loaded_letter, text[0]) << text << " not said as it was loaded";
        }
        when = 0;
    }
    EXPECT_EQ(texts_only, c.said);
    EXPECT_EQ(game.fuel_left, 10) << "nothing was dropped";
}

INSTANTIATE_TEST_SUITE_P(
    Speech, Letters,
    ::testing::Values(
        LetterCase{"Typed", true, {{letter_key('e')}}, {{0, "E"}}},
        LetterCase{"TypedWithShift", true, {{letter_key('E')}}, {{0, "E"}}},
        LetterCase{"ANewerLetterAfterAnOlder",
                   true,
                   {{letter_key('q')}, {letter_key('z')}, {letter_key('b')}},
                   {{0, "Q"}, {0, "Z"}, {0, "B"}}},
        LetterCase{"ClickedOnTheStrip", true, {{0, 12}, {0, 25}}, {{0, "M"}, {0, "Z"}}},
        LetterCase{"UsedLetterIsRefusedUnsaid",
                   true,
                   {{letter_key('a')}, {kKeyEnter}, {letter_key('A')}},
                   {{0, "A"}}},
        LetterCase{"BackspaceEnterAndOtherKeysSayNothing",
                   true,
                   {{letter_key('q')}, {kKeyBackspace}, {kKeyEnter}, {kKeySpace}, {0x0231}},
                   {{0, "Q"}}},
        LetterCase{"F2StopsAndSilences", true, {{kKeyF2}, {letter_key('q')}}, {{0, ""}}},
        LetterCase{"F2TwiceSpeaksAgain",
                   true,
                   {{kKeyF2}, {kKeyF2}, {letter_key('q')}},
                   {{0, ""}, {0, "Q"}}},
        LetterCase{"NoSpeechAtStart", false, {{letter_key('q')}, {letter_key('z')}}, {}},
        LetterCase{"NoSpeechAtStartThenF2", false, {{kKeyF2}, {letter_key('q')}}, {{0, "Q"}}}),
    CaseName());

struct SwitchCase {
    const char* name;
    bool speech;                 // speech at start
    int f2_presses;              // one a pass after the title
    std::vector<bool> switches;  // what the display is told, in order: on (true) or off
};

class Switches : public ::testing::TestWithParam<SwitchCase> {};

// The display learns each F2 with the state it leaves, so that a switch of its own
// (the page's Speech button) shows the same.
TEST_P(Switches, EachF2TellsTheDisplay) {
    const SwitchCase& c = GetParam();
    const SpeechAtStart choice(c.speech);
    GameRun r;
    r.words = {"CAT"};
    r.type(1, "x");
    for (int i = 0; i < c.f2_presses; ++i) {
        r.key(11 + 10 * static_cast<std::uint64_t>(i), kKeyF2);
    }
    r.pc.stop_at(100);
    r.run();
    EXPECT_EQ(r.pc.speech_switches(), c.switches);
}

INSTANTIATE_TEST_SUITE_P(Speech, Switches,
                         ::testing::Values(SwitchCase{"NoF2", true, 0, {}},
                                           SwitchCase{"F2Off", true, 1, {false}},
                                           SwitchCase{"F2OffAndOn", true, 2, {false, true}},
                                           SwitchCase{"OffAtStartF2On", false, 1, {true}}),
                         CaseName());

}  // namespace
}  // namespace cs::test
