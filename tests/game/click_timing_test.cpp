// SPDX-License-Identifier: MIT
// When a click counts: a press belongs to the screen it was made on (a click ends
// the about page and the end panels, as a key does, and nothing else), a double
// click that leaves a screen is one gesture whose second press the next screen
// does not take, a click that arrives together with a key ends the title first,
// and on the quit panel the first made of a key and a click is the answer.
#include <gtest/gtest.h>

#include "assets/art.h"
#include "game/state.h"
#include "platform/mouse.h"
#include "screen_checks.h"
#include "support/game_run.h"
#include "support/named_case.h"

namespace cs::test {
namespace {

using test::PrintTo;

// The ESC key's middle and the DROP key's lower-left block, in screen pixels.
constexpr int kEscX = 20, kEscY = 155;
constexpr int kDropX = 250, kDropY = 180;

bool quit_panel_shown(GameRun& g) {
    return checks::quit_panel_shown(g.screen());
}

// Past the title, then round 1 (CAT) won, or lost with ten wrong letters.
void end_round_one(GameRun& r, bool won) {
    if (won) {
        r.type(1, "xc\na\nt\n");
    } else {
        r.type(1, "xb\nd\ne\nf\ng\n");  // the keyboard holds 15 keys
        r.type(200, "h\ni\nj\nk\nl\n");
    }
}

enum class Screen { about, mission_won, lost };

struct ScreenCase {
    const char* name;
    Screen screen;
    int click_x, click_y;  // where the press is made: on the play screen, a key's place
};

class ClicksOnScreensThatWaitForAKey : public ::testing::TestWithParam<ScreenCase> {};

// A player without a keyboard leaves the about page and the end panels with a
// click (a tap). The click is the screen's own: had it reached play, it would have
// dropped the loaded letter or opened the quit panel.
TEST_P(ClicksOnScreensThatWaitForAKey, EndTheScreenAndDoNothingElse) {
    const ScreenCase c = GetParam();
    GameRun r;
    r.words = {"CAT", "DOG"};
    switch (c.screen) {
        case Screen::about:
            r.type(1, "xe");  // E is not in CAT: a drop would burn fuel
            r.key(1, kKeyF1);
            break;
        case Screen::mission_won:
        case Screen::lost:
            end_round_one(r, c.screen == Screen::mission_won);
            break;
    }
    // Once the screen is up (the about page's black, or the round's end) and
    // waiting, the click alone.
    std::uint64_t clicked_at = 0;
    std::uint64_t left_at = 0;
    bool panel_seen = false;
    r.probe = [&](GameRun& g) {
        const bool up = c.screen == Screen::about ? game.rounds_since_fill == 1 && about_page_up()
                                                  : game.word_complete == 1 || game.fuel_left == 0;
        if (up && clicked_at == 0) {
            // After the fly-away and the tune: the panel stands, waiting.
            clicked_at = g.pc.now() + (c.screen == Screen::about ? 5 : 180);
            g.pc.click_at(clicked_at, c.click_x, c.click_y);
        }
        const bool left = c.screen == Screen::about
                              ? clicked_at != 0 && mouse_state.range_y_min == 78
                              : game.rounds_since_fill == 2;
        if (left && left_at == 0) {
            left_at = g.pc.now();
        }
        panel_seen |= quit_panel_shown(g);
    };
    r.pc.stop_at(c.screen == Screen::about ? 120 : 700);
    const RunResult result = r.run();
    ASSERT_NE(clicked_at, 0u);
    EXPECT_FALSE(result.exited);
    ASSERT_NE(left_at, 0u) << "the click did not end the screen";
    EXPECT_GE(left_at, clicked_at);
    EXPECT_LE(left_at, clicked_at + 3) << "the screen ended long after the click";
    EXPECT_EQ(mouse_state.range_y_min, 78) << "the screen was left for play";
    EXPECT_FALSE(panel_seen) << "the click opened the quit panel";
    if (c.screen == Screen::about) {
        EXPECT_EQ(game.loaded_letter, 'E') << "the click dropped the loaded letter";
        EXPECT_EQ(game.used_count, 0);
        EXPECT_EQ(game.fuel_left, 10);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, ClicksOnScreensThatWaitForAKey,
    ::testing::Values(ScreenCase{"AboutClickOnDrop", Screen::about, kDropX, kDropY},
                      ScreenCase{"AboutClickOnEsc", Screen::about, kEscX, kEscY},
                      ScreenCase{"MissionWonClickOnEsc", Screen::mission_won, kEscX, kEscY},
                      ScreenCase{"LostClickOnEsc", Screen::lost, kEscX, kEscY}),
    test::CaseName());

// The play screen keeps its own presses: one made on F1 during a drop opens the
// about page on the next pass, as the game looks at the mouse again.
TEST(ClicksOnScreensThatWaitForAKey, APressDuringPlayStillCounts) {
    GameRun r;
    r.words = {"CAT"};
    r.type(1, "xc\n");
    r.pc.click_at(15, 20, 180);  // while the C's parachute drops
    std::uint64_t about_at = 0;
    r.probe = [&about_at](GameRun& g) {
        if (about_at == 0 && game.rounds_since_fill == 1 && about_page_up()) {
            about_at = g.pc.now();
        }
    };
    r.pc.stop_at(120);
    r.run();
    EXPECT_GT(about_at, 30u) << "after the drop and its tune";
}

struct TitleCase {
    const char* name;
    std::uint64_t tick;  // 0: typed and clicked while the program starts
};

class KeyAndClickTogether : public ::testing::TestWithParam<TitleCase> {};

// The title asks for a click before it reads a key: the click ends it, and the key
// stays queued for the first play pass.
TEST_P(KeyAndClickTogether, TheClickEndsTheTitleAndTheKeyLoadsItsLetter) {
    GameRun r;
    r.words = {"CAT"};
    r.key(GetParam().tick, letter_key('q'));
    r.pc.click_at(GetParam().tick, kEscX, kEscY);
    bool panel_seen = false;
    r.probe = [&panel_seen](GameRun& g) { panel_seen |= quit_panel_shown(g); };
    r.pc.stop_at(GetParam().tick + 40);
    r.run();
    EXPECT_EQ(game.rounds_since_fill, 1);
    EXPECT_FALSE(panel_seen) << "the title's click acted on the play screen";
    EXPECT_EQ(game.loaded_letter, 'Q');
}

INSTANTIATE_TEST_SUITE_P(Title, KeyAndClickTogether,
                         ::testing::Values(TitleCase{"DuringStartUp", 0},
                                           TitleCase{"WhileTheTitleWaits", 20}),
                         test::CaseName());

// --- A double click is one gesture ------------------------------------------------

enum class Leaves { title, about, mission_won, lost };
enum class Spot { esc, f1, strip_c };

struct GestureCase {
    const char* name;
    Leaves screen;
    int gap_ms;  // between the two presses, made on the same spot
    Spot spot;   // where the presses are made: a key's place on the play screen
};

std::pair<int, int> place_of(Spot spot) {
    switch (spot) {
        case Spot::esc:
            return {kEscX, kEscY};
        case Spot::f1:
            return {20, 180};
        case Spot::strip_c:
            return {23 + 8 * 2 + 4, 128};
    }
    return {};
}

// What the second press would have done on the play screen.
bool acted(GameRun& g, Spot spot) {
    switch (spot) {
        case Spot::esc:
            return quit_panel_shown(g);
        case Spot::f1:
            return about_page_up();
        case Spot::strip_c:
            return game.loaded_letter == 'C';
    }
    return false;
}

class DoubleClickThatLeavesAScreen : public ::testing::TestWithParam<GestureCase> {};

// A child double-clicks (or double-taps) a screen that waits for any key: the first
// press leaves it, and the second lands on the play screen that follows, where ESC,
// F1 or a strip letter lies. It is the same gesture, and does nothing there. A
// single click on the same spot a second later does what it should.
TEST_P(DoubleClickThatLeavesAScreen, IsOneGestureTheNextScreenDoesNotTake) {
    const GestureCase c = GetParam();
    const auto [x, y] = place_of(c.spot);
    // The simulated clock runs in ticks of 54.9 ms.
    const auto gap = static_cast<std::uint64_t>(c.gap_ms / 54.925 + 0.5);
    GameRun r;
    r.words = {"CAT", "DOG"};
    switch (c.screen) {
        case Leaves::title:
            break;
        case Leaves::about:
            r.type(1, "x");
            r.key(5, kKeyF1);
            break;
        case Leaves::mission_won:
        case Leaves::lost:
            end_round_one(r, c.screen == Leaves::mission_won);
            break;
    }
    // The screen that follows: round 1's play screen after the title or the about
    // page, round 2's after an end panel.
    const int next_round = c.screen == Leaves::title || c.screen == Leaves::about ? 1 : 2;
    const int screen_round = c.screen == Leaves::title ? 0 : 1;
    std::uint64_t first_at = 0, later_at = 0;
    r.call_probe = [&](GameRun& g, SimCall call) {
        if (call == SimCall::waiting_for_any_key && first_at == 0 &&
            game.rounds_since_fill == screen_round) {
            first_at = g.pc.now() + 1;
            g.pc.click_at(first_at, x, y);
            g.pc.click_at(first_at + gap, x, y);
        }
    };
    bool acted_early = false;
    r.probe = [&](GameRun& g) {
        if (first_at == 0 || g.pc.now() < first_at) {
            return;
        }
        if (later_at == 0 && game.rounds_since_fill == next_round && !about_page_up()) {
            later_at = g.pc.now() + 30;  // a single click, long after
            g.pc.click_at(later_at, x, y);
        }
        if (later_at == 0 || g.pc.now() < later_at) {
            acted_early |= acted(g, c.spot);
        }
    };
    r.pc.stop_at(900);
    r.run();
    ASSERT_NE(first_at, 0u) << "the screen never waited";
    ASSERT_NE(later_at, 0u) << "the double click did not leave the screen";
    EXPECT_FALSE(acted_early) << "the second press acted on the play screen";
    EXPECT_TRUE(acted(r, c.spot)) << "the single click later did nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Gesture, DoubleClickThatLeavesAScreen,
    ::testing::Values(GestureCase{"TitleOnEsc60ms", Leaves::title, 60, Spot::esc},
                      GestureCase{"TitleOnEsc150ms", Leaves::title, 150, Spot::esc},
                      GestureCase{"TitleOnEsc300ms", Leaves::title, 300, Spot::esc},
                      GestureCase{"TitleOnF1300ms", Leaves::title, 300, Spot::f1},
                      GestureCase{"TitleOnTheStripsC150ms", Leaves::title, 150, Spot::strip_c},
                      GestureCase{"AboutOnEsc150ms", Leaves::about, 150, Spot::esc},
                      GestureCase{"AboutOnTheStripsC300ms", Leaves::about, 300, Spot::strip_c},
                      GestureCase{"WonOnEsc100ms", Leaves::mission_won, 100, Spot::esc},
                      GestureCase{"WonOnEsc200ms", Leaves::mission_won, 200, Spot::esc},
                      GestureCase{"WonOnEsc400ms", Leaves::mission_won, 400, Spot::esc},
                      GestureCase{"WonOnTheStripsC200ms", Leaves::mission_won, 200, Spot::strip_c},
                      GestureCase{"LostOnEsc100ms", Leaves::lost, 100, Spot::esc},
                      GestureCase{"LostOnF1200ms", Leaves::lost, 200, Spot::f1},
                      GestureCase{"LostOnEsc400ms", Leaves::lost, 400, Spot::esc}),
    test::CaseName());

// Two presses on the same spot far enough apart in time are two clicks: the
// second, made once the play screen stands, opens the quit panel.
TEST(DoubleClickThatLeavesAScreen, TwoClicksOverHalfASecondApartAreTwo) {
    GameRun r;
    r.pc.click_at(5, kEscX, kEscY);
    r.pc.click_at(5 + 10, kEscX, kEscY);  // 549 ms
    r.pc.stop_at(40);
    r.run();
    EXPECT_TRUE(quit_panel_shown(r));
}

struct PanelCase {
    const char* name;
    char key;
    int click_x;  // on the Y key or the N key
    bool quits;   // the key's answer, typed before the click; neither answers during the hold
    bool wait;    // the pair arrives while the panel waits, else during the Esc hold
};

class KeyAndClickOnThePanel : public ::testing::TestWithParam<PanelCase> {};

TEST_P(KeyAndClickOnThePanel, TheFirstMadeIsTheAnswer) {
    const PanelCase c = GetParam();
    GameRun r;
    r.words = {"CAT"};
    r.type(1, "x\x1b");
    const std::uint64_t at = c.wait ? 30 : 3;
    r.type(at, std::string(1, c.key));
    r.pc.click_at(at, c.click_x, 110);
    r.pc.stop_at(80);
    const RunResult result = r.run();
    EXPECT_EQ(result.exited, c.quits);
    if (!c.quits) {
        // Made before the panel stood, the pair was meant for play and is forgotten:
        // the panel still waits. Made on the panel, the key is not play's either.
        EXPECT_EQ(quit_panel_shown(r), !c.wait);
        EXPECT_EQ(game.loaded_letter, 0) << "the key reached play";
    }
}

INSTANTIATE_TEST_SUITE_P(
    QuitPanel, KeyAndClickOnThePanel,
    ::testing::Values(PanelCase{"NoKeyClickOnYesWhileWaiting", 'n', 130, false, true},
                      PanelCase{"YesKeyClickOnNoWhileWaiting", 'y', 175, true, true},
                      PanelCase{"NoKeyClickOnYesDuringTheHold", 'n', 130, false, false},
                      PanelCase{"YesKeyClickOnNoDuringTheHold", 'y', 175, false, false}),
    test::CaseName());

}  // namespace
}  // namespace cs::test
