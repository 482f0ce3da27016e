// SPDX-License-Identifier: MIT
// Input acts only on the screen that was showing, and waiting, when it was made:
// the quit panel, the about page and the end screens answer only what comes after
// they appear, nothing made before a round's end reaches the next round, and play
// takes back over after the quit panel or the about page with nothing left over.
// Within play, clicks wait in order as keys do.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "assets/art.h"
#include "game/state.h"
#include "platform/mouse.h"
#include "screen_checks.h"
#include "support/game_run.h"
#include "support/named_case.h"

namespace cs::test {
namespace {

using test::PrintTo;

// Places on the play screen, in pixels.
constexpr int kEscX = 20, kEscY = 155;     // the ESC key
constexpr int kF1X = 20, kF1Y = 180;       // the F1 key
constexpr int kDropX = 250, kDropY = 180;  // the DROP key's lower-left block
constexpr int kYesX = 137, kYesY = 115;    // the panel's Y key; on play, word slot 3
constexpr int kNoX = 180, kNoY = 115;      // the panel's N key

// The middle of strip letter c.
int strip_x(char c) {
    return 23 + 8 * (c - 'a') + 4;
}
constexpr int kStripY = 128;

// The key at (x, y), 28 x 23, is shown as the pressed picture.
bool shown_as(GameRun& g, int x, int y, const std::uint8_t* pressed) {
    for (int row = 0; row < 23; ++row) {
        if (std::memcmp(g.screen() + (y + row) * 320 + x, pressed + row * 28, 28) != 0) {
            return false;
        }
    }
    return true;
}

// Input a test makes at one tick: a key word, keys typed, taps made, in this order.
struct Input {
    std::string keys;  // a typing script (GameRun::type)
    std::vector<std::pair<int, int>> taps;
    KeyWord key = 0;  // 0 for none
};

void make(GameRun& g, std::uint64_t tick, const Input& input) {
    if (input.key != 0) {
        g.key(tick, input.key);
    }
    g.type(tick, input.keys);
    for (const auto& [x, y] : input.taps) {
        g.pc.click_at(tick, x, y);
    }
}

// Makes `input` on the tick after the key at (x, y) is first shown pressed, and notes
// whether the key still showed pressed on that tick: the input fell within its hold.
struct DuringHold {
    int x, y;
    const std::uint8_t* pressed;
    Input input;
    std::uint64_t made_at = 0;
    bool still_pressed = false;

    void watch(GameRun& g) {
        const bool down = shown_as(g, x, y, pressed);
        if (made_at == 0 && down) {
            made_at = g.pc.now() + 1;
            make(g, made_at, input);
        }
        if (made_at != 0 && g.pc.now() == made_at) {
            still_pressed = down;
        }
    }
};

// --- The quit panel ------------------------------------------------------------

struct EscHoldCase {
    const char* name;
    Input opens;   // the Esc key or a click on ESC
    Input during;  // made while ESC is shown pressed, before the panel stands
};

class InputDuringTheEscHold : public ::testing::TestWithParam<EscHoldCase> {};

// The Y key sits over word slot 3: a second click meant for the play screen, or a
// Y or Enter typed in a hurry, must not answer the question that was not yet asked.
TEST_P(InputDuringTheEscHold, IsNotAnAnswer) {
    const EscHoldCase c = GetParam();
    GameRun r;
    r.words = {"CAT"};
    r.type(1, "xe");
    make(r, 10, c.opens);
    DuringHold hold{10, 146, key_esc_down.data(), c.during};
    r.probe = [&](GameRun& g) { hold.watch(g); };
    r.pc.stop_at(100);
    const RunResult result = r.run();
    ASSERT_NE(hold.made_at, 0u) << "ESC never shown pressed";
    EXPECT_TRUE(hold.still_pressed) << "the input came after the hold";
    EXPECT_FALSE(result.exited) << "the program quit";
    EXPECT_TRUE(checks::quit_panel_shown(r.screen())) << "the panel no longer waits";
    EXPECT_EQ(game.loaded_letter, 'E');
    EXPECT_EQ(game.used_count, 0);
}

INSTANTIATE_TEST_SUITE_P(
    QuitPanel, InputDuringTheEscHold,
    ::testing::Values(
        EscHoldCase{"EscKeyThenClickOnTheSlotUnderY", {"\x1b", {}}, {"", {{kYesX, kYesY}}}},
        EscHoldCase{
            "EscClickThenClickOnTheSlotUnderY", {"", {{kEscX, kEscY}}}, {"", {{kYesX, kYesY}}}},
        EscHoldCase{"EscClickThenY", {"", {{kEscX, kEscY}}}, {"y", {}}},
        EscHoldCase{"EscKeyThenEnter", {"\x1b", {}}, {"\n", {}}}),
    test::CaseName());

// A quick second click after the click on ESC, within the hold, is forgotten; a
// click made once the panel stands is its answer.
TEST(InputDuringTheEscHold, AClickOnceThePanelStandsAnswers) {
    GameRun r;
    r.type(1, "x");
    r.pc.click_at(10, kEscX, kEscY);
    r.pc.click_at(11, kYesX, kYesY);  // during the hold
    r.pc.click_at(30, kYesX, kYesY);  // on the panel
    r.pc.stop_at(80);
    const RunResult result = r.run();
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.tick, 35u) << "the Y key held 5 ticks after the click at 30";
}

struct NoHoldCase {
    const char* name;
    Input during;  // made while the N key is shown pressed
};

class InputDuringTheNHold : public ::testing::TestWithParam<NoHoldCase> {};

// E is loaded (not in CAT) when the panel opens. Input made while N is shown pressed
// was aimed at the panel: once play is back, it neither drops E (burning fuel) nor
// loads another letter.
TEST_P(InputDuringTheNHold, DoesNotActOnPlay) {
    const NoHoldCase c = GetParam();
    GameRun r;
    r.words = {"CAT"};
    r.type(1, "xe\x1b");
    r.type(30, "n");
    DuringHold hold{168, 104, key_no_down.data(), c.during};
    r.probe = [&](GameRun& g) { hold.watch(g); };
    r.pc.stop_at(120);
    const RunResult result = r.run();
    ASSERT_NE(hold.made_at, 0u) << "N never shown pressed";
    EXPECT_TRUE(hold.still_pressed) << "the input came after the hold";
    EXPECT_FALSE(result.exited);
    EXPECT_FALSE(checks::quit_panel_shown(r.screen())) << "the panel did not close";
    EXPECT_EQ(game.loaded_letter, 'E');
    EXPECT_EQ(game.used_count, 0) << "a letter was dropped";
    EXPECT_EQ(game.fuel_left, 10) << "fuel was burnt";
}

INSTANTIATE_TEST_SUITE_P(
    QuitPanel, InputDuringTheNHold,
    ::testing::Values(NoHoldCase{"ClickOnDrop", {"", {{kDropX, kDropY}}}},
                      NoHoldCase{"ClickOnTheStripsC", {"", {{strip_x('c'), kStripY}}}},
                      NoHoldCase{"Enter", {"\n", {}}}, NoHoldCase{"LetterC", {"c", {}}},
                      NoHoldCase{"ClickOnEsc", {"", {{kEscX, kEscY}}}}),
    test::CaseName());

// --- The about page -----------------------------------------------------------------

struct AboutCase {
    const char* name;
    Input opens;   // F1 pressed or clicked
    Input during;  // made while the F1 key is shown pressed
};

class InputDuringTheF1Hold : public ::testing::TestWithParam<AboutCase> {};

// A double-click on F1 (or F1 pressed twice): the page stays until a press made
// once it is up, here a space at tick 60.
TEST_P(InputDuringTheF1Hold, DoesNotEndTheAboutPage) {
    const AboutCase c = GetParam();
    GameRun r;
    r.words = {"CAT"};
    r.type(1, "xe");
    make(r, 10, c.opens);
    r.key(60, kKeySpace);
    DuringHold hold{10, 170, key_f1_down.data(), c.during};
    std::uint64_t up_at = 0, left_at = 0;
    r.probe = [&](GameRun& g) {
        hold.watch(g);
        if (up_at == 0 && about_page_up()) {
            up_at = g.pc.now();
        }
        if (up_at != 0 && left_at == 0 && !about_page_up()) {
            left_at = g.pc.now();
        }
    };
    r.pc.stop_at(120);
    r.run();
    ASSERT_NE(hold.made_at, 0u) << "F1 never shown pressed";
    EXPECT_TRUE(hold.still_pressed) << "the input came after the hold";
    ASSERT_NE(up_at, 0u) << "no about page";
    EXPECT_GE(left_at, 60u) << "the page ended before the space";
    EXPECT_LE(left_at, 63u) << "the space did not end the page";
    EXPECT_EQ(game.loaded_letter, 'E');
    EXPECT_EQ(game.used_count, 0);
}

INSTANTIATE_TEST_SUITE_P(
    About, InputDuringTheF1Hold,
    ::testing::Values(AboutCase{"DoubleClick", {"", {{kF1X, kF1Y}}}, {"", {{kF1X, kF1Y}}}},
                      AboutCase{"F1Twice", {"", {}, kKeyF1}, {"", {}, kKeyF1}},
                      AboutCase{"F1ThenClickOnDrop", {"", {}, kKeyF1}, {"", {{kDropX, kDropY}}}},
                      AboutCase{"ClickThenEnter", {"", {{kF1X, kF1Y}}}, {"\n", {}}}),
    test::CaseName());

// Keys and clicks made together with the press that leaves the page were made on
// the page: play takes back over with none of them.
TEST(AboutPage, InputMadeWithThePressThatLeavesItStaysOnIt) {
    GameRun r;
    r.words = {"CAT"};
    r.type(1, "xe");
    r.key(10, kKeyF1);
    r.key(40, kKeySpace);
    r.type(40, "\nc");
    r.pc.click_at(40, kDropX, kDropY);
    r.pc.stop_at(100);
    r.run();
    EXPECT_FALSE(about_page_up());
    EXPECT_EQ(game.loaded_letter, 'E');
    EXPECT_EQ(game.used_count, 0);
    EXPECT_EQ(game.fuel_left, 10);
}

// --- Screens that wait for any key ---------------------------------------------------

// The title ("CLICK THE MOUSE OR PRESS A KEY"), the about page and the end panels
// ("PRESS ANY KEY") tell the machine while they stand waiting, and only then (the
// page then says beside the picture that a tap will do): the waiting starts once the
// screen stands, for a panel after its tune, and ends on the tick of the key that
// leaves it. The quit panel asks Y or N, not any key.
TEST(AnyKey, EachScreenThatAsksForAnyKeyTellsTheMachineWhileItWaits) {
    struct Told {
        std::uint64_t tick;
        bool waiting;
        std::string screen;
        bool speaker_on;
    };
    std::vector<Told> told;
    GameRun r;
    r.words = {"CAT", "DOG"};
    r.type(1, "x");
    r.key(20, kKeyF1);
    r.key(60, kKeySpace);
    r.key(80, kKeyEsc);
    r.type(120, "n");
    r.type(160, "c\na\nt\n");
    r.call_probe = [&](GameRun& g, SimCall call) {
        if (call != SimCall::waiting_for_any_key && call != SimCall::done_waiting_for_any_key) {
            return;
        }
        const bool waiting = call == SimCall::waiting_for_any_key;
        const std::string screen = game.rounds_since_fill == 0 ? "title"
                                   : about_page_up()           ? "about"
                                   : game.fuel_left == 0       ? "lost"
                                   : game.word_complete == 1   ? "won"
                                                               : "play";
        told.push_back({g.pc.now(), waiting, screen, g.pc.speaker_on()});
        if (waiting && (screen == "won" || screen == "lost")) {
            g.key(g.pc.now() + 10, kKeySpace);
        }
        if (!waiting && screen == "won") {
            g.type(g.pc.now() + 5, "b\ne\nf\nh\ni\n");  // DOG has none of them
            g.type(g.pc.now() + 200, "j\nk\nl\nm\nn\n");
        }
    };
    r.pc.stop_at(1200);
    r.run();
    ASSERT_EQ(told.size(), 8u);
    const char* const kScreens[] = {"title", "about", "won", "lost"};
    for (std::size_t i = 0; i < told.size(); ++i) {
        const Told& t = told[i];
        EXPECT_EQ(t.screen, kScreens[i / 2]) << "call " << i;
        EXPECT_EQ(t.waiting, i % 2 == 0) << t.screen;
        EXPECT_FALSE(t.speaker_on) << t.screen << ": told during a tune";
    }
    EXPECT_EQ(told[1].tick, 1u) << "the x leaves the title";
    EXPECT_EQ(told[3].tick, 60u) << "the space leaves the about page";
    EXPECT_EQ(told[5].tick, told[4].tick + 10) << "the space leaves the won panel";
    EXPECT_EQ(told[7].tick, told[6].tick + 10) << "the space leaves the lost panel";
}

// --- The end screens ---------------------------------------------------------------

enum class Phase { last_drop, fly_away, tune, with_the_ending_press };

struct EndCase {
    const char* name;
    bool won;  // else the round is lost
    Phase phase;
    bool taps;  // else keys
};

class InputAtARoundsEnd : public ::testing::TestWithParam<EndCase> {};

// The next word is DOG. The input would end the panel and then load and drop Z
// (not in DOG): "zz\n", or taps on Z, Z and DROP. Made before the panel waits (or
// together with the press that ends it), none of it may count: the panel stands
// until the space at the ending tick, and the next round starts untouched.
TEST_P(InputAtARoundsEnd, NeitherEndsThePanelNorReachesTheNextWord) {
    const EndCase c = GetParam();
    GameRun r;
    r.words = {"CAT", "DOG"};
    if (c.won) {
        r.type(1, "xc\na\nt\n");
    } else {
        r.type(1, "xb\nd\ne\nf\ng\n");  // the keyboard holds 15 keys
        r.type(200, "h\ni\nj\nk\nl\n");
    }
    const Input input =
        c.taps ? Input{"", {{strip_x('z'), kStripY}, {strip_x('z'), kStripY}, {kDropX, kDropY}}}
               : Input{"zz\n", {}};
    bool flown = false;
    std::uint64_t made_at = 0, ending_at = 0, next_round_at = 0;
    r.probe = [&](GameRun& g) {
        const bool over = game.word_complete == 1 || game.fuel_left == 0;
        flown |= game.plane_x > 112;  // the aircraft only moves right when it flies away
        bool now = false;
        switch (c.phase) {
            case Phase::last_drop:
                // The T's parachute, or the miss tune of the tenth wrong letter.
                now = c.won ? game.drop_armed == 1 && game.loaded_letter == 'T'
                            : game.fuel_left == 0 && g.pc.speaker_on() && !flown;
                break;
            case Phase::fly_away:
                now = over && game.plane_x > 112;
                break;
            case Phase::tune:
                now = over && flown && game.plane_x == 112 && g.pc.speaker_on();
                break;
            case Phase::with_the_ending_press:
                now = false;
                break;
        }
        if (made_at == 0 && now) {
            made_at = g.pc.now() + 1;
            make(g, made_at, input);
        }
        if (ending_at == 0 && over) {
            // Long after the fly-away and the end tune: the panel stands, waiting.
            ending_at = g.pc.now() + 150;
            g.pc.key_at(ending_at, kKeySpace);
            if (c.phase == Phase::with_the_ending_press) {
                made_at = ending_at;
                make(g, made_at, input);
            }
        }
        if (next_round_at == 0 && game.rounds_since_fill == 2) {
            next_round_at = g.pc.now();
        }
    };
    r.pc.stop_at(700);
    r.run();
    ASSERT_NE(made_at, 0u) << "the phase never came";
    ASSERT_NE(ending_at, 0u) << "the round never ended";
    EXPECT_LE(made_at, ending_at);
    ASSERT_NE(next_round_at, 0u) << "the space did not end the panel";
    EXPECT_GE(next_round_at, ending_at) << "the panel ended before the space";
    EXPECT_EQ(game.rounds_since_fill, 2);
    EXPECT_EQ(game.used_count, 0) << "a letter was dropped into DOG";
    EXPECT_EQ(game.fuel_left, 10);
    EXPECT_EQ(game.loaded_letter, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EndScreens, InputAtARoundsEnd,
    ::testing::Values(
        EndCase{"WonKeysDuringTheLastParachute", true, Phase::last_drop, false},
        EndCase{"WonTapsDuringTheLastParachute", true, Phase::last_drop, true},
        EndCase{"WonKeysDuringTheFlyAway", true, Phase::fly_away, false},
        EndCase{"WonTapsDuringTheFlyAway", true, Phase::fly_away, true},
        EndCase{"WonKeysDuringTheTune", true, Phase::tune, false},
        EndCase{"WonTapsDuringTheTune", true, Phase::tune, true},
        EndCase{"WonKeysWithTheEndingPress", true, Phase::with_the_ending_press, false},
        EndCase{"WonTapsWithTheEndingPress", true, Phase::with_the_ending_press, true},
        EndCase{"LostKeysDuringTheLastMissTune", false, Phase::last_drop, false},
        EndCase{"LostTapsDuringTheLastMissTune", false, Phase::last_drop, true},
        EndCase{"LostKeysDuringTheFlyAway", false, Phase::fly_away, false},
        EndCase{"LostTapsDuringTheFlyAway", false, Phase::fly_away, true},
        EndCase{"LostKeysDuringTheTune", false, Phase::tune, false},
        EndCase{"LostTapsDuringTheTune", false, Phase::tune, true},
        EndCase{"LostKeysWithTheEndingPress", false, Phase::with_the_ending_press, false},
        EndCase{"LostTapsWithTheEndingPress", false, Phase::with_the_ending_press, true}),
    test::CaseName());

// --- Presses in order within play ----------------------------------------------------

struct OrderCase {
    const char* name;
    Input during;  // made in one batch while the C's parachute drops
    std::uint8_t loaded;
    std::uint8_t dropped;  // the second letter dropped, 0 for none
};

class InputDuringADrop : public ::testing::TestWithParam<OrderCase> {};

// Taps wait like keys: one per pass, in the order made whatever made them (a tap
// after a key waits for it), fifteen of each at most.
TEST_P(InputDuringADrop, IsHandledInOrderAfterIt) {
    const OrderCase c = GetParam();
    GameRun r;
    r.words = {"CAT"};
    r.type(1, "xc\n");
    std::uint64_t made_at = 0;
    r.probe = [&](GameRun& g) {
        if (made_at == 0 && game.drop_armed == 1) {
            made_at = g.pc.now() + 1;
            make(g, made_at, c.during);
        }
    };
    r.pc.stop_at(150);
    r.run();
    ASSERT_NE(made_at, 0u);
    EXPECT_EQ(game.loaded_letter, c.loaded);
    EXPECT_EQ(game.used_letters[0], 'C');
    EXPECT_EQ(game.used_letters[1], c.dropped);
    EXPECT_EQ(game.used_count, c.dropped == 0 ? 1 : 2);
}

// Fifteen strip letters (A to O, none of them T) and then DROP, or the same typed.
Input fifteen_then_drop(bool taps) {
    Input input;
    for (char letter = 'a'; letter <= 'o'; ++letter) {
        if (taps) {
            input.taps.emplace_back(strip_x(letter), kStripY);
        } else {
            input.keys += letter;
        }
    }
    if (taps) {
        input.taps.emplace_back(kDropX, kDropY);
    } else {
        input.keys += '\n';
    }
    return input;
}

INSTANTIATE_TEST_SUITE_P(
    Play, InputDuringADrop,
    ::testing::Values(
        OrderCase{"TapOnAThenTapOnDrop", {"", {{strip_x('a'), kStripY}, {kDropX, kDropY}}}, 0, 'A'},
        OrderCase{"KeyAThenEnter", {"a\n", {}}, 0, 'A'},
        OrderCase{"KeyEThenTapOnDrop", {"e", {{kDropX, kDropY}}}, 0, 'E'},
        OrderCase{"TapsOnAThenTThenDrop",
                  {"", {{strip_x('a'), kStripY}, {strip_x('t'), kStripY}, {kDropX, kDropY}}},
                  0,
                  'T'},
        OrderCase{"FifteenTapsKeptTheSixteenthDropped", fifteen_then_drop(true), 'O', 0},
        OrderCase{"FifteenKeysKeptTheSixteenthDropped", fifteen_then_drop(false), 'O', 0}),
    test::CaseName());

}  // namespace
}  // namespace cs::test
