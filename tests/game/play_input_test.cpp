// SPDX-License-Identifier: MIT
// The play screen's input: loading, dropping, refusing, Backspace, F1, Esc and
// the quit panel, from the keyboard and the mouse.
#include "game/play_input.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>

#include "assets/art.h"
#include "game/about_screen.h"
#include "game/state.h"
#include "platform/mouse.h"
#include "support/game_run.h"
#include "support/named_case.h"

namespace cs::test {
namespace {

using test::PrintTo;

// Each test queues keys and clicks at chosen timer ticks in a GameRun, runs the simulated machine,
// then checks the global game state, the screen's pixels and the notes the speaker played. The
// first x typed leaves the title, so the letters after it are the ones that reach play. Snapshots
// and probes catch what is gone by the end of a run, such as the about screen and the quit panel.
// Refused keys are heard rather than seen: a click is a note of this divisor that lasts exactly
// two ticks.
constexpr std::uint16_t kClickDivisor = 1500;

// Both the divisor and the length must match, so a tune's note at the same pitch but another
// length is not counted.
int clicks_of(const std::vector<Note>& notes) {
    int n = 0;
    for (const Note& note : notes) {
        n += note.divisor == kClickDivisor && note.ticks() == 2;
    }
    return n;
}

// The empty LOAD box as the ALPHA sheet holds it, which the screen must show when no letter is
// loaded.
Picture load_box() {
    return rect_of(alpha_seg, 34, 88, 34, 29);
}

TEST(PlayInput, LetterInTwoSlotsIsRevealedTwiceAndRecordedOnce) {
    GameRun r;
    r.words = {"BOOK"};
    // x leaves the title, o loads the letter and the newline is the Enter that drops it.
    r.type(1, "xo\n");
    r.pc.stop_at(120);
    r.run();
    EXPECT_EQ(game.used_count, 1);
    EXPECT_EQ(game.used_letters[0], 'O');
    EXPECT_EQ(game.used_letters[1], 0);
    // Slot i, counted from 0 at the left, is bit 5 - i: B in slot 0 is 0x20 and K in slot 3 is
    // 0x04, together 0x24.
    EXPECT_EQ(game.open_slots, 0x24);  // B and K still open
    EXPECT_EQ(game.fuel_left, 10);
    const auto notes = notes_of(r.pc.speaker_events());
    const auto hits = find_tune(notes, kHitTune);
    // One hit tune for each O, although the letter is recorded once.
    ASSERT_EQ(hits.size(), 2u);
    // The second slot's tile and its twelve drop frames come between the tunes.
    EXPECT_EQ(notes[hits[1]].start - notes[hits[0] + 2].end, 12u);
    // O's slot tile: letter 14 of the first row of the ALPHA sheet.
    for (int k : {1, 2}) {
        EXPECT_EQ(rect_of(r.screen(), 20 + 39 * k, 93, 15, 22), rect_of(alpha_seg, 210, 0, 15, 22));
    }
    // The strip of used letters has 8 pixels a letter, so O, letter 14, has its mark at 23 + 112 =
    // 135.
    EXPECT_EQ(rect_of(r.screen(), 23 + 8 * ('O' - 'A'), 126, 8, 5),
              block_of(letter_used_mark.data(), 8, 5));
}

struct RefusalCase {
    const char* name;
    std::vector<KeyWord> keys;  // after the title
    int clicks;
    std::uint8_t loaded;  // loaded_letter at the end
    // Its LOAD tile in the ALPHA sheet: letter i of the row at 44, 15 pixels a letter.
    std::uint16_t tile_x;  // 0 when nothing is loaded
};

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

// All the keys are queued at tick 1 and must be taken in the order given, since a case may load,
// drop and load again.
TEST_P(Refusals, RefusedKeysClickAndChangeNothingElse) {
    const RefusalCase c = GetParam();
    GameRun r;
    r.words = {"CAT"};
    r.type(1, "x");
    for (const KeyWord k : c.keys) {
        r.key(1, k);
    }
    r.pc.stop_at(150);
    r.run();
    const auto notes = notes_of(r.pc.speaker_events());
    EXPECT_EQ(clicks_of(notes), c.clicks);
    EXPECT_EQ(game.loaded_letter, c.loaded);
    EXPECT_EQ(game.fuel_left, 10);
    // An empty box is compared whole; a loaded one only where the letter's tile lies inside it.
    if (c.loaded == 0) {
        EXPECT_EQ(rect_of(r.screen(), 265, 103, 34, 29), load_box());
    } else {
        EXPECT_EQ(rect_of(r.screen(), 274, 108, 15, 22), rect_of(alpha_seg, c.tile_x, 44, 15, 22));
    }
}

// A key word has the scan code in its high byte and the character in its low byte. Ctrl+H
// therefore carries character 8, as Backspace does, while Alt+A and the cursor key carry 0 and are
// refused. In the first case A is dropped, T is loaded and the second A clicks without displacing
// T, whose tile is at 19 * 15 = 285.
INSTANTIATE_TEST_SUITE_P(
    Keys, Refusals,
    ::testing::Values(
        RefusalCase{"UsedLetterKeepsTheLoadedOne",
                    {letter_key('a'), kKeyEnter, letter_key('t'), letter_key('A')},
                    1,
                    'T',
                    285},
        RefusalCase{"EnterWithAnEmptyBox", {kKeyEnter, kKeyKeypadEnter}, 2, 0, 0},
        RefusalCase{"SpaceDigitAltLetterCursor", {kKeySpace, 0x0231, 0x1E00, 0x4800}, 4, 0, 0},
        RefusalCase{
            "F2TurnsSpeechOffAndOnWithoutAClick", {kKeyF2, kKeyF2, letter_key('q')}, 0, 'Q', 240},
        RefusalCase{
            "BackspaceEmptiesSilently", {letter_key('q'), kKeyBackspace, kKeyBackspace}, 0, 0, 0},
        RefusalCase{"CtrlHActsAsBackspace", {letter_key('q'), 0x2308}, 0, 0, 0},
        RefusalCase{"ALetterReplacesTheLoadedOne",
                    {letter_key('q'), letter_key('z'), letter_key('Q')},
                    0,
                    'Q',
                    240}),
    CaseName());

TEST(PlayInput, BackspacedLetterIsNotUsedUp) {
    GameRun r;
    r.words = {"CAT"};
    // A is loaded, taken back, and loaded again after C is dropped. Had Backspace left it marked
    // as used, the second A would be refused with a click.
    r.type(1, "xa\bc\na\n");
    r.pc.stop_at(120);
    r.run();
    EXPECT_EQ(game.used_count, 2);
    EXPECT_EQ(game.used_letters[0], 'C');
    EXPECT_EQ(game.used_letters[1], 'A');
    EXPECT_EQ(clicks_of(notes_of(r.pc.speaker_events())), 0);
}

TEST(AboutScreen, TextLayout) {
    std::vector<std::string> lines;
    std::string text = about_text;
    std::size_t from = 0;
    // Lines are parted by a line feed and then a carriage return, so the search resumes two
    // characters on. The last line has no such pair after it and is added below the loop.
    for (std::size_t at; (at = text.find("\n\r", from)) != std::string::npos; from = at + 2) {
        lines.push_back(text.substr(from, at - from));
    }
    lines.push_back(text.substr(from));
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[1], std::string(12, ' ') + "CLOUD SPELL 2");
    EXPECT_EQ(lines[3], std::string(13, ' ') + "Version 1.0");
    EXPECT_EQ(lines[19], std::string(7, ' ') + "PRESS ANY KEY TO CONTINUE");
    EXPECT_EQ(lines[11], "  F2 turns the voice off and on.");
    for (int n : {0, 2}) {
        EXPECT_EQ(lines[n], "  ");
    }
    for (int n : {4, 16, 17, 18}) {
        EXPECT_EQ(lines[n], " ");
    }
    // Esc does not quit at once: the text says that it asks first.
    EXPECT_NE(text.find("Esc asks"), std::string::npos);
    EXPECT_EQ(text.find("Esc quits"), std::string::npos);
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 40u) << line;
        EXPECT_FALSE(line.empty());
        // A lone or reversed line break would not split the text above, and shows up here inside a
        // line.
        EXPECT_EQ(line.find_first_of("\n\r"), std::string::npos);
    }
}

TEST(AboutScreen, F1KeepsTheLoadedLetterWhichDropsAfterwards) {
    GameRun r;
    r.words = {"EEL"};
    r.type(1, "xe");
    r.key(1, kKeyF1);
    // k only closes the about screen: it must not replace the loaded E, which the Enter at tick 70
    // then drops.
    r.type(60, "k");
    r.type(70, "\n");
    Picture before, about;
    std::uint64_t range_min_during = 0;
    r.snapshot_when([](GameRun& g) { return game.loaded_letter == 'E' && g.pc.now() > 3; },
                    &before);
    // Tick 50 lies between F1 and the key that closes the screen. The condition also notes the
    // pointer's upper limit, which is 0 here and must be back at 78 in play.
    r.snapshot_when(
        [&range_min_during](GameRun& g) {
            range_min_during = mouse_state.range_y_min;
            return g.pc.now() == 50;
        },
        &about);
    r.pc.stop_at(150);
    r.run();
    ASSERT_FALSE(about.empty());
    EXPECT_EQ(range_min_during, 0u);
    int other = 0;
    for (const std::uint8_t b : about) {
        other += b != 0 && b != 7;
    }
    EXPECT_EQ(other, 0) << "the about screen is light grey text on black";
    EXPECT_EQ(game.used_count, 1);
    EXPECT_EQ(game.used_letters[0], 'E');
    // L is slot 2 of EEL, bit 5 - 2 = 3.
    EXPECT_EQ(game.open_slots, 0x08);  // L left
    EXPECT_EQ(find_tune(notes_of(r.pc.speaker_events()), kHitTune).size(), 2u);
    EXPECT_EQ(mouse_state.range_y_min, 78u);
    // Every hiding of the pointer must have been matched by a showing, or it would stay hidden in
    // play.
    EXPECT_EQ(r.pc.mouse().hide_count(), 0);
    // Left of the DROP key and below the strip the play screen is as it was before
    // F1, the F1 key released.
    ASSERT_FALSE(before.empty());
    before = with_block(before, 10, 170, 28, 23, key_f1_up.data());
    EXPECT_EQ(rect_of(r.screen(), 0, 146, 242, 54), rect_of(before.data(), 0, 146, 242, 54));
}

TEST(QuitPanel, NoRestoresThePlayScreenAndKeepsTheLetter) {
    GameRun r;
    r.words = {"CAT"};
    r.type(1, "xq");
    r.key(1, kKeyEsc);
    r.type(100, "\x1bz");  // ignored on the panel
    // Column 60 is left of the panel, which starts at column 106, so this click must do nothing.
    r.pc.click_at(100, 60, 120);
    r.type(110, "n");
    Picture before, panel;
    std::uint16_t scroll_at_60 = 0, scroll_at_109 = 0;
    r.snapshot_when([](GameRun&) { return game.loaded_letter == 'Q'; }, &before);
    r.snapshot_when([](GameRun& g) { return g.pc.now() == 90; }, &panel);
    // Both readings fall while the panel is up, before the n at tick 110, so equal values mean
    // that the sky did not scroll.
    r.probe = [&](GameRun& g) {
        if (g.pc.now() == 60) {
            scroll_at_60 = game.sky_scroll_1;
        }
        if (g.pc.now() == 109) {
            scroll_at_109 = game.sky_scroll_1;
        }
    };
    r.pc.stop_at(118);
    r.run();
    ASSERT_FALSE(panel.empty());
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(rect_of(panel.data(), 106, 77, 107, 74), block_of(quit_panel.data(), 107, 74));
    // The earlier picture has the Esc key released drawn into it, as the play screen must show it
    // once the panel is gone.
    before = with_block(before, 10, 146, 28, 23, key_esc_up.data());
    // Restored below the band, in the work surface too; one frame moved the sky on.
    EXPECT_EQ(rect_of(r.screen(), 0, 77, 320, 123), rect_of(before.data(), 0, 77, 320, 123));
    EXPECT_EQ(rect_of(buffer_seg, 0, 77, 320, 123), rect_of(before.data(), 0, 77, 320, 123));
    EXPECT_EQ(rect_of(save_seg, 0, 77, 320, 123), rect_of(before.data(), 0, 77, 320, 123));
    EXPECT_EQ(game.loaded_letter, 'Q');
    EXPECT_EQ(scroll_at_60, scroll_at_109);  // the sky stands still while the panel waits
    EXPECT_EQ(clicks_of(notes_of(r.pc.speaker_events())), 0);
    // The saved picture shows the still aircraft.
    const int y = game.plane_y;
    int wrong = 0;
    for (int row = 0; row < 29; ++row) {
        // Only the sprite's opaque pixels are compared, because the sky shows through the others.
        // The aircraft's left edge is at column 112.
        for (int column = 0; column < 88; ++column) {
            const std::uint8_t sprite = sprite_seg[(70 + row) * 320 + column];
            wrong +=
                sprite != TransparentColour && save_seg[(y + row) * 320 + 112 + column] != sprite;
        }
    }
    EXPECT_EQ(wrong, 0);
}

struct QuitCase {
    const char* name;
    KeyWord answer;  // 0: a click on the Y key
};

class QuitAnswers : public ::testing::TestWithParam<QuitCase> {};

// The answer comes at tick 40 and the program must exit at 45, five ticks later. No stop tick is
// set, so the run has to end by the game's own exit, with text mode restored and no memory block
// still held.
TEST_P(QuitAnswers, YesEndsThroughShutdownAfterTheKeyIsHeldFiveTicks) {
    GameRun r;
    r.type(1, "x\x1b");
    if (GetParam().answer != 0) {
        r.key(40, GetParam().answer);
    } else {
        // This point lies inside the panel, whose top left corner is at 106, 77.
        r.pc.click_at(40, 130, 110);
    }
    const RunResult result = r.run();
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.tick, 45u);
    EXPECT_EQ(r.pc.video_mode(), VideoMode::text);
    EXPECT_EQ(r.pc.blocks_held(), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, QuitAnswers,
                         ::testing::Values(QuitCase{"y", letter_key('y')},
                                           QuitCase{"Y", letter_key('Y')},
                                           QuitCase{"Enter", kKeyEnter},
                                           QuitCase{"KeypadEnter", kKeyKeypadEnter},
                                           QuitCase{"ClickOnY", 0}),
                         CaseName());

}  // namespace
}  // namespace cs::test
