// SPDX-License-Identifier: MIT
// Whole rounds played through the keyboard: won, lost, the twentieth win, and
// the refill of the word list.
#include <gtest/gtest.h>

#include "assets/art.h"
#include "game/state.h"
#include "gfx/text.h"
#include "support/game_run.h"
#include "support/lettering_reader.h"

namespace cs::test {
namespace {

bool first_note_of(GameRun& r, const Melody& tune) {
    return r.pc.speaker_on() && r.pc.tone_divisor() == tune[0].divisor;
}

// Round n's screen is up: presented, with the pointer shown.
bool in_round(GameRun& r, int n) {
    return game.rounds_since_fill == n && r.pc.mouse().hide_count() == 0;
}

TEST(Rounds, WonRoundShowsWin1AndTheNextRoundCountsOneMissionLess) {
    GameRun r;
    r.words = {"CAT", "DOG"};
    r.type(1, "xc\na\nt\n");
    r.type(250, "k");  // once the panel waits, after its tune
    Picture play_screen, panel, round_two;
    r.snapshot_when([](GameRun&) { return game.plane_x > 112; }, &play_screen);
    r.snapshot_when([](GameRun& g) { return first_note_of(g, kMissionWonTune); }, &panel);
    r.snapshot_when([](GameRun& g) { return in_round(g, 2); }, &round_two);
    r.pc.stop_at(400);
    r.run();

    expect_picture_over(panel, play_screen, WIN1, 47, 77, 226, 114);
    ASSERT_FALSE(round_two.empty());
    EXPECT_EQ(game.missions_left, 19);
    EXPECT_EQ(read_tile(round_two.data(), 178, 177, 18, 13, r.pc.palette(), Glyphs::digits), "19");
    EXPECT_EQ(std::string(game.word), "DOG   ");
    EXPECT_EQ(game.used_count, 0);
    // The two right letters before the last were recorded; the last one was not.
    const TickRecord* before_win =
        r.first([](const TickRecord& t) { return t.state.plane_x > 112; });
    ASSERT_NE(before_win, nullptr);
    EXPECT_EQ(before_win->state.used_count, 2);
    EXPECT_EQ(before_win->state.used_letters[0], 'C');
    EXPECT_EQ(before_win->state.used_letters[1], 'A');
    EXPECT_EQ(before_win->state.fuel_left, 10);
    EXPECT_EQ(r.pc.keys_waiting(), 0);
}

TEST(Rounds, TenthMissBurnsTheLastTenthThenLoseShowsTheWord) {
    GameRun r;
    r.words = {"CAB", "DOG"};
    r.type(1, "xd\ne\nf\ng\nh\n");
    r.type(200, "i\nj\nk\nl\nm\n");
    r.type(450, "z");  // once the panel waits, after its tune
    Picture play_screen, panel;
    r.snapshot_when([](GameRun&) { return game.plane_x > 112; }, &play_screen);
    r.snapshot_when([](GameRun& g) { return first_note_of(g, kLossTune); }, &panel);
    r.pc.stop_at(600);
    r.run();

    ASSERT_FALSE(play_screen.empty());
    ASSERT_FALSE(panel.empty());
    EXPECT_EQ(r.pc.keys_dropped(), 0);
    // Each miss covered the rightmost red tenth: 189, 179, ... 99.
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(rect_of(play_screen.data(), 189 - 10 * k, 160, 10, 8),
                  block_of(fuel_empty.data(), 10, 8))
            << "tenth " << k;
    }
    const TickRecord* lost = r.first([](const TickRecord& t) { return t.state.fuel_left == 0; });
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->state.fuel_edge_x, 99);
    EXPECT_EQ(lost->state.used_count, 10);
    EXPECT_EQ(lost->state.missions_left, 20);

    // The panel, then the word in colour 47 with a black shadow one pixel right.
    Picture with_word = panel;
    for (int i = 0; i < 6; ++i) {
        const std::uint8_t* glyph = font_table + 8 * static_cast<std::uint8_t>("CAB   "[i]);
        for (int row = 0; row < 8; ++row) {
            for (int bit = 0; bit < 8; ++bit) {
                if (glyph[row] & (0x80 >> bit)) {
                    const int at = (103 + row) * 320 + 104 + 8 * i + bit;
                    EXPECT_EQ(panel[at], 47);
                    if (!(bit < 7 && glyph[row] & (0x80 >> (bit + 1)))) {
                        EXPECT_EQ(panel[at + 1], 0) << "shadow of " << i;
                    }
                    with_word[at] = with_word[at + 1] = 0xEE;
                }
            }
        }
    }
    // Outside the glyphs and their shadows the panel is the LOSE picture over the
    // play screen.
    Picture panel_only = panel;
    Picture lose_over_play = play_screen;
    std::uint8_t* const kept = buffer_seg;
    buffer_seg = lose_over_play.data();
    decode_picture(buffer_seg, LOSE);
    buffer_seg = kept;
    for (std::size_t i = 0; i < with_word.size(); ++i) {
        if (with_word[i] == 0xEE) {
            panel_only[i] = lose_over_play[i];
        }
    }
    expect_picture_over(panel_only, play_screen, LOSE, 47, 77, 226, 114);

    // The round after the loss shows MISSIONS 20 still and the next word.
    EXPECT_EQ(game.rounds_since_fill, 2);
    EXPECT_EQ(game.missions_left, 20);
    EXPECT_EQ(read_tile(r.screen(), 178, 177, 18, 13, r.pc.palette(), Glyphs::digits), "20");

    // Ten miss tunes, the last one before the loss tune.
    const auto notes = notes_of(r.pc.speaker_events());
    const auto misses = find_tune(notes, kMissTune);
    const auto losses = find_tune(notes, kLossTune);
    ASSERT_EQ(misses.size(), 10u);
    ASSERT_EQ(losses.size(), 1u);
    EXPECT_EQ(misses.back() + 5, losses.front());
    // Between them the aircraft glides two rows a frame from where it was until its
    // top reaches row 72, then the sky alone stands for three ticks.
    const std::uint64_t miss_end = notes[losses.front() - 1].end;
    const std::uint64_t tune_start = notes[losses.front()].start;
    const int fly_frames = (72 - lost->state.plane_y + 1) / 2;
    EXPECT_EQ(tune_start - miss_end, static_cast<std::uint64_t>(fly_frames + 3));
    for (const TickRecord& t : r.ticks) {
        if (t.tick > miss_end && t.tick <= tune_start) {
            const bool pause = t.tick + 2 > tune_start;
            EXPECT_EQ(t.band == (&t - 1)->band, pause) << "tick " << t.tick - miss_end;
        }
    }
}

TEST(Rounds, TwentiethWinShowsTheWinPictureAndStartsAgainAtTwenty) {
    GameRun r;
    r.words = {"A"};
    r.type(1, "x");
    for (int round = 0; round < 20; ++round) {
        r.type(2 + 300 * round, "a\n");
        r.type(252 + 300 * round, "k");  // once the panel waits, after its tune
    }
    std::vector<int> shown_missions;
    Picture win_picture, play_screen;
    r.probe = [&shown_missions](GameRun& g) {
        if (static_cast<int>(shown_missions.size()) < game.rounds_since_fill &&
            in_round(g, game.rounds_since_fill)) {
            shown_missions.push_back(game.missions_left);
            EXPECT_EQ(read_tile(g.screen(), 178, 177, 18, 13, g.pc.palette(), Glyphs::digits),
                      std::to_string(game.missions_left));
        }
    };
    r.snapshot_when(
        [](GameRun& g) { return game.rounds_since_fill == 20 && first_note_of(g, kFinalWinTune); },
        &win_picture);
    r.snapshot_when([](GameRun&) { return game.rounds_since_fill == 20 && game.plane_x > 112; },
                    &play_screen);
    r.pc.stop_at(300 * 20 + 100);
    r.run();

    std::vector<int> expected;
    for (int n = 20; n >= 1; --n) {
        expected.push_back(n);
    }
    expected.push_back(20);
    EXPECT_EQ(shown_missions, expected);
    // The sky band under the picture is the next sky, not the one last shown.
    ASSERT_EQ(play_screen.size(), 64000u);
    ASSERT_EQ(win_picture.size(), 64000u);
    std::copy(win_picture.begin(), win_picture.begin() + 77 * 320, play_screen.begin());
    expect_picture_over(win_picture, play_screen, WIN, 0, 0, 320, 200);

    // Nineteen mission tunes, then the final one, each note as its table says.
    const auto notes = notes_of(r.pc.speaker_events());
    const auto won = find_tune(notes, kMissionWonTune);
    const auto finals = find_tune(notes, kFinalWinTune);
    ASSERT_EQ(won.size(), 19u);
    ASSERT_EQ(finals.size(), 1u);
    EXPECT_GT(finals.front(), won.back());
}

TEST(Rounds, TheRoundThatReachesTheFillCountRefillsTheWordListFirst) {
    GameRun r;
    r.words = {"A", "QQQQQQ"};
    r.type(1, "xa\n");
    r.type(250, "k");  // once the panel waits, after its tune
    r.type(300, "q\n");
    r.type(700, "k");
    // Entries equal to the stored table, seen in the 1,023rd round and in the next.
    int in_last_round = -1, after_refill = -1;
    auto entries_as_stored = [] {
        int same = 0;
        for (int e = 0; e < kWordCount; ++e) {
            same += std::memcmp(words_seg + 6 * e, WordTable.data() + 6 * e, 6) == 0;
        }
        return same;
    };
    r.probe = [&](GameRun& g) {
        if (game.rounds_since_fill == 1 && in_last_round < 0) {
            game.rounds_since_fill = 1022;  // the first round stands for the 1,022nd
        } else if (game.rounds_since_fill == 1023 && in_last_round < 0) {
            g.words.clear();  // from now on the list is left as the game keeps it
            in_last_round = entries_as_stored();
        } else if (game.rounds_since_fill == 1 && after_refill < 0) {
            after_refill = entries_as_stored();
        }
    };
    r.pc.stop_at(900);
    r.run();
    EXPECT_EQ(in_last_round, 0);
    EXPECT_GE(after_refill, kWordCount - 1);  // all but the entry the round took
    EXPECT_EQ(game.rounds_since_fill, 1);
}

}  // namespace
}  // namespace cs::test
