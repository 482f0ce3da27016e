// SPDX-License-Identifier: MIT
// The mouse during play: the on-screen keys' zones, the quit panel's zones, and
// presses that a move or the release follows before the game looks.
#include <gtest/gtest.h>

#include <ostream>
#include <tuple>

#include "game/state.h"
#include "platform/mouse.h"
#include "support/game_run.h"
#include "support/named_case.h"

namespace cs::test {
namespace {

using test::PrintTo;

enum class Outcome { dropped, nothing, about, quit_panel };

struct ZoneCase {
    int x, y;
    Outcome outcome;
};

void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << "click at " << c.x << ", " << c.y;
}

class PlayZones : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(PlayZones, AClickActsAsItsKeyOnlyInsideTheZone) {
    const ZoneCase c = GetParam();
    GameRun r;
    r.words = {"CAT"};
    r.type(1, "xq");
    r.pc.click_at(10, c.x, c.y);
    // The about screen opens the pointer range to the whole screen; the quit panel
    // keeps the play range and holds the sky still.
    bool about_seen = false;
    std::uint16_t scroll_at_30 = 0;
    bool panel_seen = false;
    r.probe = [&](GameRun& g) {
        about_seen |= g.pc.now() > 10 && about_page_up();
        if (g.pc.now() == 30) {
            scroll_at_30 = game.sky_scroll_1;
        }
        if (g.pc.now() == 50) {
            panel_seen = mouse_state.range_y_min == 78 && game.sky_scroll_1 == scroll_at_30;
        }
    };
    r.pc.stop_at(60);
    r.run();
    EXPECT_EQ(game.used_count, c.outcome == Outcome::dropped ? 1 : 0);
    EXPECT_EQ(about_seen, c.outcome == Outcome::about);
    EXPECT_EQ(panel_seen, c.outcome == Outcome::quit_panel);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, PlayZones,
    ::testing::Values(ZoneCase{250, 180, Outcome::dropped}, ZoneCase{300, 150, Outcome::dropped},
                      ZoneCase{264, 149, Outcome::dropped}, ZoneCase{306, 189, Outcome::dropped},
                      ZoneCase{242, 169, Outcome::dropped}, ZoneCase{250, 155, Outcome::nothing},
                      ZoneCase{307, 150, Outcome::nothing}, ZoneCase{241, 180, Outcome::nothing},
                      ZoneCase{250, 190, Outcome::nothing}, ZoneCase{130, 122, Outcome::nothing},
                      ZoneCase{120, 163, Outcome::nothing}, ZoneCase{320, 200, Outcome::nothing},
                      ZoneCase{10, 170, Outcome::about}, ZoneCase{37, 193, Outcome::about},
                      ZoneCase{10, 146, Outcome::quit_panel},
                      ZoneCase{37, 169, Outcome::quit_panel}));

TEST(PlayZones, AClickOutsideTheZonesLetsTheWaitingKeyThroughInTheSamePass) {
    GameRun r;
    r.words = {"CAT"};
    r.type(1, "x");
    r.pc.click_at(10, 130, 122);  // just above the alphabet strip
    r.type(10, "c");
    std::uint64_t loaded_at = 0;
    r.probe = [&loaded_at](GameRun& g) {
        if (loaded_at == 0 && game.loaded_letter == 'C') {
            loaded_at = g.pc.now();
        }
    };
    r.pc.stop_at(20);
    r.run();
    EXPECT_EQ(loaded_at, 11u);
}

// The alphabet strip: letter i (0 for A) is the column x 23 + 8i to 30 + 8i; its
// teal ground, rows 123 to 133 from x 19 to 234, takes clicks for the letter above
// or below, and the end letters reach to the ground's ends.
struct StripCase {
    int x, y;
    char loaded;  // 0: the click loads nothing
};

void PrintTo(const StripCase& c, std::ostream* os) {
    *os << "click at " << c.x << ", " << c.y;
}

class StripLetters : public ::testing::TestWithParam<StripCase> {};

TEST_P(StripLetters, AClickLoadsTheLetterUnderIt) {
    const StripCase c = GetParam();
    GameRun r;
    r.words = {"CAT"};
    r.type(1, "x");
    r.pc.click_at(10, c.x, c.y);
    r.pc.stop_at(30);
    r.run();
    EXPECT_EQ(game.loaded_letter, static_cast<std::uint8_t>(c.loaded));
    EXPECT_EQ(game.used_count, 0) << "a click on the strip loads; it never drops";
}

INSTANTIATE_TEST_SUITE_P(Clicks, StripLetters,
                         ::testing::Values(StripCase{26, 128, 'A'}, StripCase{19, 123, 'A'},
                                           StripCase{30, 133, 'A'}, StripCase{31, 128, 'B'},
                                           StripCase{43, 126, 'C'}, StripCase{130, 130, 'N'},
                                           StripCase{222, 128, 'Y'}, StripCase{223, 128, 'Z'},
                                           StripCase{234, 133, 'Z'}, StripCase{18, 128, 0},
                                           StripCase{235, 128, 0}, StripCase{43, 122, 0},
                                           StripCase{43, 134, 0}));

// Loading by the strip is typing: the same pictures, the same refusal of a letter
// already dropped, and the loaded letter dropped by Enter as a typed one is.
TEST(StripLetters, AClickIsTheSameAsTypingTheLetter) {
    auto play = [](bool by_click) {
        GameRun r;
        r.words = {"CAT"};
        r.type(1, "xt\n");
        if (by_click) {
            r.pc.click_at(40, 43, 128);   // C
            r.pc.click_at(60, 178, 128);  // T, already dropped: refused
        } else {
            r.type(40, "c");
            r.type(60, "t");
        }
        r.type(80, "\n");
        r.pc.stop_at(130);
        r.run();
        return std::tuple{Picture(r.screen(), r.screen() + 64000), game.used_count, game.open_slots,
                          find_tune(notes_of(r.pc.speaker_events()), kClickSound).size()};
    };
    const auto typed = play(false);
    const auto clicked = play(true);
    EXPECT_EQ(std::get<1>(typed), 2);
    EXPECT_EQ(std::get<2>(typed), 0b010000) << "C and T revealed, A still hidden";
    EXPECT_EQ(std::get<3>(typed), 1u) << "the refusal of T";
    EXPECT_TRUE(std::get<0>(clicked) == std::get<0>(typed)) << "the pictures differ";
    EXPECT_EQ(std::get<1>(clicked), std::get<1>(typed));
    EXPECT_EQ(std::get<2>(clicked), std::get<2>(typed));
    EXPECT_EQ(std::get<3>(clicked), std::get<3>(typed));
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
    r.type(1, "x\x1b");
    r.pc.click_at(30, c.x, c.y);
    r.type(50, "n");
    r.pc.stop_at(80);
    const RunResult result = r.run();
    EXPECT_EQ(result.exited, c.quits);
    if (c.quits) {
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.tick, 35u);
    } else {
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
    EXPECT_GE(game.sky_scroll_1, scroll_at_30 + 4 * 15) << "play goes on after the panel";
}

struct PressCase {
    const char* name;
    bool move_after;     // the pointer moves off the key before the game looks
    bool release_after;  // the button comes up before the game looks
};

class HeldPresses : public ::testing::TestWithParam<PressCase> {};

TEST_P(HeldPresses, APressIsKeptWithItsPositionUntilTheGameTakesIt) {
    const PressCase c = GetParam();
    GameRun r;
    r.words = {"CAT"};
    r.type(1, "xq");
    r.pc.mouse_button_at(10, true, 2 * 250, 180);
    if (c.move_after) {
        r.pc.mouse_move_at(10, 2 * 100, 120);
    }
    if (c.release_after) {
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
                         test::CaseName());

TEST(HeldPresses, OnePressIsOneClick) {
    GameRun r;
    r.words = {"CAT"};
    r.type(1, "xq");
    // A press on DROP, then moves and more moves in later frames: one drop only.
    r.pc.mouse_button_at(10, true, 2 * 250, 180);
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
