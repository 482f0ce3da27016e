// The mouse during play: the on-screen keys' zones, the quit panel's zones, and
// presses that a move or the release follows before the game looks.
#include <gtest/gtest.h>

#include <ostream>

#include "game/state.h"
#include "platform/mouse.h"
#include "support/game_run.h"

namespace cs::test {
namespace {

// Keys and mouse events are scripted at chosen ticks into a GameRun, which then plays the game
// until it exits or reaches the stop tick. The script, the probe and the stop tick must all be set
// before run() is called. Afterwards the tests read the shared game state, or the RunResult where
// quitting matters. What shows only during play, such as an open panel, is caught by the probe,
// which samples the state at given ticks into locals.
enum class Outcome { dropped, nothing, about, quit_panel };

struct ZoneCase {
    int x, y;
    Outcome outcome;
};

// GoogleTest finds this overload through the argument's namespace, so it must stay in the
// namespace of ZoneCase; without it a failing case would be printed as raw bytes.
void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << "click at " << c.x << ", " << c.y;
}

class PlayZones : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(PlayZones, AClickActsAsItsKeyOnlyInsideTheZone) {
    const ZoneCase c = GetParam();
    GameRun r;
    r.words = {"CAT"};
    // The q is the letter that waits loaded when the click comes, so a drop has something to use
    // up.
    r.type(1, "xq");
    r.pc.click_at(10, c.x, c.y);
    // The about screen opens the pointer range to the whole screen; the quit panel
    // keeps the play range and holds the sky still.
    bool about_seen = false;
    std::uint16_t scroll_at_30 = 0;
    bool panel_seen = false;
    r.probe = [&](GameRun& g) {
        // Ticks up to 10 are left out because the click has not been acted on yet, and a range
        // starting at 0 then would say nothing about it.
        about_seen |= g.pc.now() > 10 && mouse_state.range_y_min == 0;
        if (g.pc.now() == 30) {
            scroll_at_30 = game.sky_scroll_1;
        }
        if (g.pc.now() == 50) {
            // The range alone can't tell the panel from ordinary play, which has the same 78; the
            // sky standing still from tick 30 to 50 is what sets them apart.
            panel_seen = mouse_state.range_y_min == 78 && game.sky_scroll_1 == scroll_at_30;
        }
    };
    r.pc.stop_at(60);
    r.run();
    // All three results are checked for every click, so one that opens the about screen must also
    // leave the letter undropped and the panel closed.
    EXPECT_EQ(game.used_count, c.outcome == Outcome::dropped ? 1 : 0);
    EXPECT_EQ(about_seen, c.outcome == Outcome::about);
    EXPECT_EQ(panel_seen, c.outcome == Outcome::quit_panel);
}

// Several points sit on either side of an edge: x 242 and 306 drop, 241 and 307 do not; y 189
// drops, 190 does not. The drop zone is no plain rectangle, as 264, 149 drops while 250, 155 does
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Clicks, PlayZones,
    ::testing::Values(ZoneCase{250, 180, Outcome::dropped}, ZoneCase{300, 150, Outcome::dropped},
                      ZoneCase{264, 149, Outcome::dropped}, ZoneCase{306, 189, Outcome::dropped},
                      ZoneCase{242, 169, Outcome::dropped}, ZoneCase{250, 155, Outcome::nothing},
                      ZoneCase{307, 150, Outcome::nothing}, ZoneCase{241, 180, Outcome::nothing},
                      ZoneCase{250, 190, Outcome::nothing}, ZoneCase{130, 128, Outcome::nothing},
                      ZoneCase{120, 163, Outcome::nothing}, ZoneCase{320, 200, Outcome::nothing},
                      ZoneCase{10, 170, Outcome::about}, ZoneCase{37, 193, Outcome::about},
                      ZoneCase{10, 146, Outcome::quit_panel},
                      ZoneCase{37, 169, Outcome::quit_panel}));

TEST(PlayZones, AClickOutsideTheZonesLetsTheWaitingKeyThroughInTheSamePass) {
    GameRun r;
    r.words = {"CAT"};
    r.type(1, "x");
    r.pc.click_at(10, 130, 128);
    // Same tick as the click, so both are waiting when the game next looks.
    r.type(10, "c");
    std::uint64_t loaded_at = 0;
    r.probe = [&loaded_at](GameRun& g) {
        if (loaded_at == 0 && game.loaded_letter == 'C') {
            loaded_at = g.pc.now();
        }
    };
    r.pc.stop_at(20);
    r.run();
    // One tick after both arrived: a click that hits nothing must not use up the pass and delay
    // the key.
    EXPECT_EQ(loaded_at, 11u);
}

struct PanelCase {
    int x, y;
    bool quits;  // else the click is ignored and a later "n" closes the panel
};

void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << "click at " << c.x << ", " << c.y;
}

class PanelZones : public ::testing::TestWithParam<PanelCase> {};

TEST_P(PanelZones, OnlyTheYKeyQuits) {
    const PanelCase c = GetParam();
    GameRun r;
    // Esc opens the quit panel, well before the click at tick 30.
    r.type(1, "x\x1b");
    r.pc.click_at(30, c.x, c.y);
    r.type(50, "n");
    r.pc.stop_at(80);
    const RunResult result = r.run();
    EXPECT_EQ(result.exited, c.quits);
    if (c.quits) {
        EXPECT_EQ(result.status, 0);
        // Five ticks after the click and before the n of tick 50, so it was the click that quit.
        EXPECT_EQ(result.tick, 35u);
    } else {
        // The n has been read, not left in the queue.
        EXPECT_EQ(r.pc.keys_waiting(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Clicks, PanelZones,
                         ::testing::Values(PanelCase{124, 104, true}, PanelCase{151, 127, true},
                                           PanelCase{168, 104, false}, PanelCase{124, 128, false},
                                           PanelCase{160, 110, false}, PanelCase{110, 80, false},
                                           PanelCase{320, 200, false}));

TEST(PanelZones, ClickOnNClosesThePanel) {
    GameRun r;
    r.type(1, "xq\x1b");
    r.pc.click_at(30, 180, 115);
    std::uint16_t scroll_at_30 = 0;
    r.probe = [&scroll_at_30](GameRun& g) {
        if (g.pc.now() == 30) {
            scroll_at_30 = game.sky_scroll_1;
        }
    };
    r.pc.stop_at(60);
    const RunResult result = r.run();
    EXPECT_FALSE(result.exited);
    EXPECT_EQ(game.loaded_letter, 'Q');
    // At least 60 steps of scrolling in the 30 ticks after the click; a panel still open would
    // hold the sky at its old value.
    EXPECT_GE(game.sky_scroll_1, scroll_at_30 + 4 * 15) << "play goes on after the panel";
}

struct PressCase {
    const char* name;
    bool move_after;     // the pointer moves off the key before the game looks
    bool release_after;  // the button comes up before the game looks
};

void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.name;
}

class HeldPresses : public ::testing::TestWithParam<PressCase> {};

TEST_P(HeldPresses, APressIsKeptWithItsPositionUntilTheGameTakesIt) {
    const PressCase c = GetParam();
    GameRun r;
    r.words = {"CAT"};
    r.type(1, "xq");
    // Raw mouse events take x doubled, unlike click_at, so this is column 250, a point that drops
    // in the zone cases above.
    r.pc.mouse_button_at(10, true, 2 * 250, 180);
    if (c.move_after) {
        r.pc.mouse_move_at(10, 2 * 100, 120);
    }
    if (c.release_after) {
        // The release reports a place off the key even when no move came before it, so QuickTap
        // also fails if the release's position is used instead of the press's.
        r.pc.mouse_button_at(10, false, 2 * 100, 120);
    }
    r.pc.stop_at(60);
    r.run();
    EXPECT_EQ(game.used_count, 1);
    EXPECT_EQ(game.used_letters[0], 'Q');
}

INSTANTIATE_TEST_SUITE_P(Mouse, HeldPresses,
                         ::testing::Values(PressCase{"PressOnly", false, false},
                                           PressCase{"PressThenMove", true, false},
                                           PressCase{"QuickTap", false, true},
                                           PressCase{"PressMoveRelease", true, true}),
                         [](const ::testing::TestParamInfo<PressCase>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold no spaces or punctuation.
                             return std::string(info.param.name);
                         });

TEST(HeldPresses, OnePressIsOneClick) {
    GameRun r;
    r.words = {"CAT"};
    r.type(1, "xq");
    // A press on DROP, then moves and more moves in later frames: one drop only.
    r.pc.mouse_button_at(10, true, 2 * 250, 180);
    // The button is never released, and the pointer slides from column 261 to 289 at the height of
    // the press. If a held button counted as a new click, the c would be dropped too and
    // used_count would be 2.
    for (int t = 11; t < 40; ++t) {
        r.pc.mouse_move_at(t, 2 * (250 + t), 180);
    }
    r.type(12, "c");  // loaded again after the drop; must stay loaded
    r.pc.stop_at(70);
    r.run();
    EXPECT_EQ(game.used_count, 1);
    EXPECT_EQ(game.loaded_letter, 'C');
}

}  // namespace
}  // namespace cs::test
