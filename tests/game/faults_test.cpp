// SPDX-License-Identifier: MIT
// Faults the game survives on the simulated machine: a close request (the
// window's close button, SIGTERM) in the middle of a tune, an animation, the
// about screen or the quit panel, no mouse at all, and no sound.
#include <gtest/gtest.h>

#include <functional>

#include "assets/art.h"
#include "game/state.h"
#include "platform/mouse.h"
#include "screen_checks.h"
#include "support/game_run.h"

namespace cs::test {
namespace {

bool sounding(GameRun& r, std::uint16_t divisor) {
    return r.pc.speaker_on() && r.pc.tone_divisor() == divisor;
}
bool quit_panel_shown(GameRun& r) {
    return checks::quit_panel_shown(r.screen());
}

struct CloseCase {
    const char* during;
    const char* typed;  // from tick 1: past the title, then the round's keys
    KeyWord then;       // a key at tick 3, or 0
    std::function<bool(GameRun&)> moment;
};

const CloseCase kCloseCases[] = {
    {"the drop animation", " c\n", 0,
     [](GameRun&) { return game.drop_armed == 1 && (game.open_slots & 0x20) == 0; }},
    {"the hit tune", " c\n", 0, [](GameRun& r) { return sounding(r, kHitTune[0].divisor); }},
    {"the miss tune", " x\n", 0, [](GameRun& r) { return sounding(r, kMissTune[0].divisor); }},
    {"the refusal click", " \n", 0, [](GameRun& r) { return r.pc.speaker_on(); }},
    {"the mission-won tune", " c\na\nt\n", 0,
     [](GameRun& r) { return sounding(r, kMissionWonTune[0].divisor); }},
    {"the fly-away", " c\na\nt\n", 0, [](GameRun&) { return game.plane_x > 130; }},
    {"the about screen", " ", kKeyF1, [](GameRun& r) { return r.pc.mouse().hide_count() == 2; }},
    {"the quit panel", " q\x1b", 0, [](GameRun& r) { return quit_panel_shown(r); }},
};

TEST(CloseRequest, DuringAnyMomentShutsDownInOrderWithStatusZero) {
    for (const CloseCase& c : kCloseCases) {
        SCOPED_TRACE(c.during);
        GameRun r;
        r.words = {"CAT"};
        r.type(1, c.typed);
        if (c.then != 0) {
            r.key(3, c.then);
        }
        std::uint64_t closed_at = 0;
        r.probe = [&](GameRun& g) {
            if (closed_at == 0 && game.rounds_since_fill >= 1 && c.moment(g)) {
                closed_at = g.pc.now();
                g.pc.close_at(closed_at + 1);
            }
        };
        r.pc.stop_at(2000);
        const RunResult result = r.run();
        ASSERT_NE(closed_at, 0u) << "the moment never came";
        ASSERT_TRUE(result.exited);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.tick, closed_at + 1) << "the close was not handled at once";
        EXPECT_EQ(r.pc.video_mode(), VideoMode::text);
        EXPECT_FALSE(r.pc.speaker_on());
        EXPECT_FALSE(r.pc.timer_hooked());
        EXPECT_EQ(r.pc.blocks_held(), 0);
        EXPECT_EQ(r.pc.console_transcript(), "");
    }
}

// Without a mouse driver every part of the game is reached by keys, and clicks on
// the on-screen keys do nothing.
TEST(NoMouse, TheWholeGameIsPlayedByKeys) {
    GameRun r;
    r.pc.faults.no_mouse = true;
    r.words = {"CAT", "DOG", "EMU"};
    r.type(1, " c\na\nt\n");         // round 1 won
    r.type(300, " ");                // past WIN1;
    r.type(305, "d");                // D loaded in round 2
    r.pc.click_at(320, 20, 180);     // on F1,
    r.pc.click_at(330, 20, 150);     // on ESC,
    r.pc.click_at(340, 250, 180);    // on DROP: nothing happens
    r.key(360, kKeyF1);              // the about screen,
    r.type(370, " ");                // back,
    r.type(380, "\x1b");             // the quit panel,
    r.type(390, "n");                // N
    r.type(420, "\n");               // D dropped
    r.type(500, "a\nb\nc\nf\nh\n");  // five misses,
    r.type(700, "i\nj\nk\nl\nm\n");  // five more: round 2 lost
    r.type(1100, " ");               // past LOSE
    r.type(1150, "e\x1b");           // round 3: the quit panel,
    r.type(1160, "y");               // Y
    int about_screens = 0, panels = 0;
    bool about = false, panel = false;
    int used_after_clicks = -1;
    std::uint8_t loaded_after_panel = 0;
    r.probe = [&](GameRun& g) {
        const bool about_now =
            rect_of(g.screen(), 280, 180, 30, 15) == Picture(30 * 15, 0) && g.pc.now() > 300;
        about_screens += about_now && !about;
        about = about_now;
        const bool panel_now = quit_panel_shown(g);
        panels += panel_now && !panel;
        panel = panel_now;
        if (g.pc.now() == 350) {
            used_after_clicks = game.used_count;
        }
        if (g.pc.now() == 410) {
            loaded_after_panel = game.loaded_letter;
        }
    };
    r.pc.stop_at(3000);
    const RunResult result = r.run();
    EXPECT_EQ(mouse_state.has_mouse, 0);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(game.rounds_since_fill, 3);
    EXPECT_EQ(game.missions_left, 19);  // one won, one lost
    EXPECT_EQ(used_after_clicks, 0);
    EXPECT_EQ(about_screens, 1);
    EXPECT_EQ(panels, 2);
    EXPECT_EQ(loaded_after_panel, 'D');
    const TickRecord* lost = r.first([](const TickRecord& t) { return t.state.fuel_left == 0; });
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->state.rounds_since_fill, 2);
    EXPECT_EQ(lost->state.used_letters[0], 'D');
}

// Without a sound device the game plays in silence, tick for tick as it plays with
// sound: a round won, one lost with every miss tune, the end screens and the quit.
TEST(NoSound, TheGamePlaysOnInSilenceTickForTick) {
    const auto play = [](bool sound, GameRun& r) {
        r.pc.faults.no_sound = !sound;
        r.words = {"CAT", "DOG"};
        r.type(1, " c\na\nt\n");         // round 1 won
        r.type(300, " ");                // past WIN1
        r.type(320, "a\nb\nc\nf\nh\n");  // five misses,
        r.type(600, "i\nj\nk\nl\nm\n");  // five more: round 2 lost
        r.type(1100, " ");               // past LOSE
        r.type(1150, "\x1b");            // the quit panel,
        r.type(1160, "y");               // Y
        r.pc.stop_at(3000);
        return r.run();
    };
    GameRun loud, silent;
    const RunResult heard = play(true, loud);
    const RunResult quiet = play(false, silent);
    ASSERT_TRUE(quiet.exited);
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.tick, heard.tick);
    EXPECT_EQ(game.missions_left, 19);  // one won, one lost
    EXPECT_FALSE(loud.pc.speaker_events().empty());
    EXPECT_TRUE(silent.pc.speaker_events().empty()) << "a note reached a missing device";
    ASSERT_EQ(silent.ticks.size(), loud.ticks.size());
    for (std::size_t i = 0; i < silent.ticks.size(); ++i) {
        const TickRecord& a = loud.ticks[i];
        const TickRecord& b = silent.ticks[i];
        ASSERT_EQ(b.tick, a.tick);
        ASSERT_EQ(b.band, a.band) << "the sky differs at tick " << a.tick;
        ASSERT_EQ(b.below, a.below) << "the screen differs at tick " << a.tick;
        ASSERT_EQ(b.state.fuel_left, a.state.fuel_left) << "at tick " << a.tick;
        ASSERT_EQ(b.state.rounds_since_fill, a.state.rounds_since_fill) << "at tick " << a.tick;
    }
}

}  // namespace
}  // namespace cs::test
