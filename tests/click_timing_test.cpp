// When a click counts: a press belongs to the screen it was made on, and a click
// that arrives together with a key is asked for first, on the title and the quit
// panel alike.
#include <gtest/gtest.h>

#include "assets/art.h"
#include "game/state.h"
#include "platform/mouse.h"
#include "support/game_run.h"
#include "support/screen_checks.h"

namespace cs::test {
namespace {

// The ESC key's middle and the DROP key's lower-left block, in screen pixels.
constexpr int kEscX = 20, kEscY = 155;
constexpr int kDropX = 250, kDropY = 180;

bool quit_panel_shown(GameRun& g) {
    return test::quit_panel_shown(g.screen());
}

enum class Screen { about, mission_won, lost };

struct ScreenCase {
    const char* name;
    Screen screen;
    int click_x, click_y;  // where the press is made, on the screen that ignores it
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class PressesOnScreensThatIgnoreTheMouse : public ::testing::TestWithParam<ScreenCase> {};

// The press is made while the screen shows and is followed by the key that ends
// the screen; had it been kept, the first play pass would act on it.
TEST_P(PressesOnScreensThatIgnoreTheMouse, EndWithTheScreen) {
    const ScreenCase c = GetParam();
    GameRun r;
    r.words = {"CAT", "DOG"};
    switch (c.screen) {
        case Screen::about:
            r.type(1, "xe");  // E is not in CAT: a drop would burn fuel
            r.key(1, kKeyFunction1);
            break;
        case Screen::mission_won:
            r.type(1, "xc\na\nt\n");
            break;
        case Screen::lost:
            r.type(1, "xb\nd\ne\nf\ng\n");  // the keyboard holds 15 keys
            r.type(200, "h\ni\nj\nk\nl\n");
            break;
    }
    // Once the screen is up (the about page's black, or the round's end), the
    // press, then the key that ends the screen.
    bool scheduled = false;
    bool panel_seen = false;
    r.probe = [&](GameRun& g) {
        const bool up = c.screen == Screen::about
                            ? game.rounds_since_fill == 1 && mouse_state.range_y_min == 0
                            : game.word_complete == 1 || game.fuel_left == 0;
        if (up && !scheduled) {
            scheduled = true;
            // After the fly-away and the tune: the panel stands, waiting for a key.
            const std::uint64_t at = g.pc.now() + (c.screen == Screen::about ? 5 : 180);
            g.pc.click_at(at, c.click_x, c.click_y);
            g.key(at + 10, kKeySpace);
        }
        panel_seen |= quit_panel_shown(g);
    };
    r.pc.stop_at(c.screen == Screen::about ? 120 : 700);
    const RunResult result = r.run();
    ASSERT_TRUE(scheduled);
    EXPECT_FALSE(result.exited);
    EXPECT_EQ(mouse_state.range_y_min, 78) << "the screen was left for play";
    EXPECT_FALSE(panel_seen) << "the press opened the quit panel in the next round";
    if (c.screen == Screen::about) {
        EXPECT_EQ(game.loaded_letter, 'E') << "the press dropped the loaded letter";
        EXPECT_EQ(game.used_count, 0);
        EXPECT_EQ(game.fuel_left, 10);
    } else {
        EXPECT_EQ(game.rounds_since_fill, 2) << "the next round has started";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, PressesOnScreensThatIgnoreTheMouse,
    ::testing::Values(ScreenCase{"AboutPressOnDrop", Screen::about, kDropX, kDropY},
                      ScreenCase{"AboutPressOnEsc", Screen::about, kEscX, kEscY},
                      ScreenCase{"MissionWonPressOnEsc", Screen::mission_won, kEscX, kEscY},
                      ScreenCase{"LostPressOnEsc", Screen::lost, kEscX, kEscY}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

// The play screen keeps its own presses: one made on F1 during a drop opens the
// about page on the next pass, as the game looks at the mouse again.
TEST(PressesOnScreensThatIgnoreTheMouse, APressDuringPlayStillCounts) {
    GameRun r;
    r.words = {"CAT"};
    r.type(1, "xc\n");
    r.pc.click_at(15, 20, 180);  // while the C's parachute drops
    std::uint64_t about_at = 0;
    r.probe = [&about_at](GameRun& g) {
        if (about_at == 0 && game.rounds_since_fill == 1 && mouse_state.range_y_min == 0) {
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

void PrintTo(const TitleCase& c, std::ostream* os) {
    *os << c.name;
}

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
                         [](const ::testing::TestParamInfo<TitleCase>& info) {
                             return std::string(info.param.name);
                         });

struct PanelCase {
    const char* name;
    char key;
    int click_x;  // on the Y key or the N key
    bool quits;   // the click's answer, not the key's
    bool wait;    // the pair arrives while the panel waits, else during the Esc hold
};

void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyAndClickOnThePanel : public ::testing::TestWithParam<PanelCase> {};

TEST_P(KeyAndClickOnThePanel, TheClickIsTheAnswer) {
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
        // The key was left for play: it loads its letter on the next pass.
        EXPECT_EQ(game.loaded_letter, c.key & ~0x20);
    }
}

INSTANTIATE_TEST_SUITE_P(
    QuitPanel, KeyAndClickOnThePanel,
    ::testing::Values(PanelCase{"NoKeyClickOnYesWhileWaiting", 'n', 130, true, true},
                      PanelCase{"YesKeyClickOnNoWhileWaiting", 'y', 175, false, true},
                      PanelCase{"NoKeyClickOnYesDuringTheHold", 'n', 130, true, false},
                      PanelCase{"YesKeyClickOnNoDuringTheHold", 'y', 175, false, false}),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cs::test
