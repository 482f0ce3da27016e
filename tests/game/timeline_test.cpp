// SPDX-License-Identifier: MIT
// What the player sees and hears, tick by tick: how long each key is shown
// pressed, the drop from the key to the hit tune, the gauge drawn before the miss
// tune, the pointer hidden around every picture written below the sky band, and
// the letters and numbers the tiles show on the play screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "assets/art.h"
#include "game/state.h"
#include "support/game_run.h"
#include "support/lettering_reader.h"
#include "support/named_case.h"

namespace cs::test {
namespace {

using test::PrintTo;

struct Seen {
    std::uint64_t tick;
    bool pressed;  // the key's pressed picture is on the screen
    int hide_count;
    std::uint64_t band;
};

// The ticks at which the w x h rectangle at (x, y) shows the block.
std::vector<Seen> watch(GameRun& r, int x, int y, int w, int h, const std::uint8_t* block) {
    std::vector<Seen> seen;
    r.probe = [&seen, x, y, w, h, block](GameRun& g) {
        if (game.rounds_since_fill >= 1) {
            seen.push_back({g.pc.now(), rect_of(g.screen(), x, y, w, h) == block_of(block, w, h),
                            g.pc.mouse().hide_count(), g.ticks.back().band});
        }
    };
    r.run();
    return seen;
}

struct HoldCase {
    const char* name;
    KeyWord key;     // pressed at tick 5, after a letter at tick 3
    KeyWord answer;  // at tick 40 unless 0, for the about screen or the quit panel
    int x, y, w, h;
    const std::uint8_t* pressed;
    int ticks;
    bool pointer_shown;
    bool sky_moves;   // held for scene frames, not a plain wait
    int then_frames;  // scene frames that still show the key before the screen changes
};

class KeyHolds : public ::testing::TestWithParam<HoldCase> {};

TEST_P(KeyHolds, PressedKeyShowsForItsTicks) {
    const HoldCase& c = GetParam();
    GameRun r;
    r.words = {"CAT"};
    r.type(1, "x");
    r.type(3, "q");
    r.key(5, c.key);
    if (c.answer != 0) {
        r.key(40, c.answer);
    }
    r.pc.stop_at(80);
    const std::vector<Seen> seen = watch(r, c.x, c.y, c.w, c.h, c.pressed);
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (seen[i].pressed) {
            shown.push_back(i);
        }
    }
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(c.ticks + c.then_frames));
    EXPECT_EQ(shown.back() - shown.front() + 1, shown.size()) << "one unbroken hold";
    for (int k = 0; k < c.ticks; ++k) {
        const std::size_t i = shown.front() + static_cast<std::size_t>(k);
        EXPECT_EQ(seen[i].hide_count == 0, c.pointer_shown) << "tick " << k << " of the hold";
        if (k > 0) {
            EXPECT_EQ(seen[i].band != seen[i - 1].band, c.sky_moves)
                << "tick " << k << " of the hold";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyHolds,
    ::testing::Values(
        HoldCase{"Drop", kKeyEnter, 0, 242, 149, 65, 40, key_enter_down.data(), 4, true, true, 0},
        HoldCase{"F1", kKeyF1, kKeySpace, 10, 170, 28, 23, key_f1_down.data(), 4, true, true, 0},
        HoldCase{"Esc", kKeyEsc, letter_key('n'), 10, 146, 28, 23, key_esc_down.data(), 3, false,
                 false, 0},
        HoldCase{"QuitPanelYes", kKeyEsc, letter_key('y'), 124, 104, 28, 23, key_yes_down.data(), 5,
                 true, false, 0},
        // NO: after the hold one scene frame runs before the play screen is restored.
        HoldCase{"QuitPanelNo", kKeyEsc, letter_key('n'), 168, 104, 28, 23, key_no_down.data(), 5,
                 true, false, 1}),
    test::CaseName());

struct DropCase {
    const char* name;
    bool click;  // the DROP key clicked instead of Enter
};

class Drop : public ::testing::TestWithParam<DropCase> {};

// Enter (or a click on DROP) with "A" loaded in the word "CAT": the key is shown
// pressed for four frames and released for one, the letter leaves the LOAD box
// and the strip for one frame, then slot 1 shows it through the twelve frames of
// the parachute drop, and the hit tune follows.
TEST_P(Drop, FromTheKeyToTheHitTuneFrameByFrame) {
    GameRun r;
    r.words = {"CAT"};
    r.type(1, "x");
    r.type(3, "a");
    if (GetParam().click) {
        r.pc.click_at(8, 300, 150);
    } else {
        r.key(8, kKeyEnter);
    }
    r.pc.stop_at(60);
    struct Frame {
        std::uint64_t tick;
        bool key_down;
        bool key_up;
        std::string load_box;
        bool slot_shows_a;
        bool strip_covered;
        bool sounding;
    };
    std::vector<Frame> frames;
    r.probe = [&frames](GameRun& g) {
        if (game.rounds_since_fill < 1) {
            return;
        }
        const Picture key = rect_of(g.screen(), 242, 149, 65, 40);
        const Picture strip_a = rect_of(g.screen(), 23, 126, 8, 5);
        frames.push_back(
            {g.pc.now(), key == block_of(key_enter_down.data(), 65, 40),
             key == block_of(key_enter_up.data(), 65, 40),
             read_tile(g.screen(), 274, 108, 15, 22, g.pc.palette(), Glyphs::letters),
             read_tile(g.screen(), 20 + 39, 93, 15, 22, g.pc.palette(), Glyphs::letters) == "A",
             std::all_of(strip_a.begin(), strip_a.end(), [](std::uint8_t c) { return c == 30; }),
             g.pc.speaker_on()});
    };
    r.run();
    std::size_t d = 0;
    while (d < frames.size() && !frames[d].key_down) {
        ++d;
    }
    ASSERT_LT(d + 18, frames.size());
    for (std::size_t k = 0; k < 18; ++k) {
        const Frame& f = frames[d + k];
        SCOPED_TRACE(testing::Message() << "frame " << k << " of the drop, tick " << f.tick);
        EXPECT_EQ(f.key_down, k < 4);
        EXPECT_EQ(f.key_up, k >= 4);
        EXPECT_EQ(f.load_box, k < 5 ? "A" : "");
        EXPECT_EQ(f.strip_covered, k >= 5);
        EXPECT_EQ(f.slot_shows_a, k >= 6);
        EXPECT_FALSE(f.sounding);
    }
    const auto notes = notes_of(r.pc.speaker_events());
    const auto hits = find_tune(notes, kHitTune);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(notes[hits[0]].start, frames[d + 17].tick);
    EXPECT_EQ(notes.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Keys, Drop,
                         ::testing::Values(DropCase{"Enter", false}, DropCase{"Click", true}),
                         test::CaseName());

// Each miss tune starts only once the screen shows the spent tenth of the gauge.
TEST(EffectOrder, MissTuneStartsOnceTheGaugeShowsTheSpentTenth) {
    GameRun r;
    r.words = {"CAT"};
    r.type(1, "xz\ny\nw\n");
    r.pc.stop_at(100);
    std::vector<bool> gauge_at_start;
    bool was_on = false;
    r.call_probe = [&](GameRun& g, SimCall call) {
        if (call != SimCall::speaker_changed) {
            return;
        }
        const bool on = g.pc.speaker_on();
        if (on && !was_on && g.pc.tone_divisor() == kMissTune[0].divisor) {
            const int k = static_cast<int>(gauge_at_start.size());
            const int edge = 189 - 10 * k;
            // Left of the spent tenths the bar is still the full red one.
            bool red_left = true;
            for (int row = 0; row < 8; ++row) {
                red_left = red_left && std::equal(fuel_full.begin() + row * 100,
                                                  fuel_full.begin() + row * 100 + (edge - 99),
                                                  g.screen() + (160 + row) * 320 + 99);
            }
            gauge_at_start.push_back(red_left && rect_of(g.screen(), edge, 160, 10, 8) ==
                                                     block_of(fuel_empty.data(), 10, 8));
        }
        was_on = on;
    };
    r.run();
    EXPECT_EQ(gauge_at_start, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(find_tune(notes_of(r.pc.speaker_events()), kMissTune).size(), 3u);
}

// Below the sky band the screen changes only while the pointer is hidden, and the
// pointer is shown again afterwards: loading, erasing, a refusal, a miss, a hit by
// a click on DROP, the about screen, the quit panel, a won round and the next one.
TEST(EffectOrder, PointerIsHiddenWheneverTheScreenBelowTheSkyChanges) {
    GameRun r;
    r.words = {"CAT", "DOG"};
    r.type(1, "x");
    r.type(3, "q\b z\nc");
    r.pc.click_at(40, 300, 150);
    r.key(60, kKeyF1);
    r.key(80, kKeySpace);
    r.key(100, kKeyEsc);
    r.type(120, "n");
    r.type(130, "a\nt\n");
    r.type(400, " ");  // once the win panel waits, after its tune
    r.type(405, "d");
    r.pc.stop_at(430);
    struct Observed {
        std::uint64_t tick;
        const char* what;
        int hide_count;
        std::uint64_t below;
    };
    std::vector<Observed> seen;
    auto observe = [&seen](GameRun& g, const char* what) {
        if (game.rounds_since_fill >= 1) {
            seen.push_back(
                {g.pc.now(), what, g.pc.mouse().hide_count(), rows_digest(g.screen(), 77, 199)});
        }
    };
    r.probe = [&](GameRun& g) { observe(g, "tick"); };
    r.call_probe = [&](GameRun& g, SimCall call) {
        observe(g, call == SimCall::pointer_hidden    ? "hide"
                   : call == SimCall::pointer_shown   ? "show"
                   : call == SimCall::speaker_changed ? "speaker"
                                                      : "waiting");
    };
    r.run();
    ASSERT_EQ(game.rounds_since_fill, 2);
    int changes = 0;
    for (std::size_t i = 1; i < seen.size(); ++i) {
        if (seen[i].below != seen[i - 1].below) {
            ++changes;
            EXPECT_GT(seen[i - 1].hide_count, 0)
                << "changed with the pointer shown between " << seen[i - 1].what << " at tick "
                << seen[i - 1].tick << " and " << seen[i].what << " at tick " << seen[i].tick;
        }
    }
    EXPECT_GT(changes, 15);
    EXPECT_EQ(seen.back().hide_count, 0);
    EXPECT_EQ(game.loaded_letter, 'D');
}

// Every letter typed shows in the LOAD box, and dropped, in its slot; the word
// puts the letter in a different slot each time.
TEST(TilesOnScreen, EveryLetterShowsInTheLoadBoxAndInItsSlot) {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        SCOPED_TRACE(std::string(1, letter));
        const int k = (letter - 'A') % 6;
        const char other = letter == 'E' ? 'O' : 'E';
        std::string word(6, other);
        word[static_cast<std::size_t>(k)] = letter;
        GameRun r;
        r.words = {word};
        r.type(1, "x");
        r.key(3, letter_key(static_cast<char>(letter - 'A' + 'a')));
        r.key(6, kKeyEnter);
        std::string loaded;
        r.probe = [&loaded](GameRun& g) {
            if (g.pc.now() == 5) {
                loaded = read_tile(g.screen(), 274, 108, 15, 22, g.pc.palette(), Glyphs::letters);
            }
        };
        r.pc.stop_at(40);
        r.run();
        EXPECT_EQ(loaded, std::string(1, letter)) << "LOAD box";
        EXPECT_EQ(read_tile(r.screen(), 20 + 39 * k, 93, 15, 22, r.pc.palette(), Glyphs::letters),
                  std::string(1, letter))
            << "slot " << k;
    }
}

}  // namespace
}  // namespace cs::test
