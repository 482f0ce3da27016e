// SPDX-License-Identifier: MIT
// Input the game never asked for: floods of any keys in every state, and clicks
// anywhere, the pointer's far corner included.
#include <gtest/gtest.h>

#include <random>

#include "game/state.h"
#include "support/game_run.h"

namespace cs::test {
namespace {

// Keys of every kind: letters, digits, function keys, the keypad, cursor keys,
// Alt and Ctrl chords, Enter and Backspace. Esc stays out: it would open the
// quit panel, where Enter or Y ends the run (the quit tests cover it).
KeyWord random_key(std::mt19937& rng) {
    static const KeyWord kOthers[] = {
        kKeyEnter, kKeyKeypadEnter, kKeyBackspace, kKeySpace, kKeyF1, kKeyF2,
        0x4400,  // F10
        0x8600,  // F12
        0x4700, 0x4800, 0x5000, 0x4B00, 0x4D00,
        0x5300,  // Home, cursor keys, Del
        0x4737, 0x4838, 0x4E2B, 0x4A2D, 0x372A,
        0xE02F,                          // keypad digits and operators
        0x1E00, 0x3000, 0x6800,          // Alt+A, Alt+B, Alt+F1
        0x1E01, 0x2E03, 0x1C0A, 0x0E7F,  // Ctrl+A, Ctrl+C, Ctrl+Enter,
                                         // Ctrl+Bksp
        0x0231, 0x0B30, 0x2960, 0x0D3D,  // digits and punctuation
    };
    std::uniform_int_distribution<int> pick(0, 99);
    const int n = pick(rng);
    if (n < 40) {
        return letter_key(static_cast<char>((n % 2 ? 'a' : 'A') + n % 26));
    }
    return kOthers[static_cast<std::size_t>(n) % std::size(kOthers)];
}

TEST(BadInput, FloodsOfKeysAndClicksAnywhereNeverStopTheGame) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        GameRun r;
        r.words = {"CAT", "BOOK", "A", "ZEBRA", "EEL"};
        std::mt19937 rng(seed);
        r.type(1, "x");
        constexpr std::uint64_t kEnd = 12000;
        std::uniform_int_distribution<int> burst(1, 15), gap(1, 400), px(0, 330), py(0, 210);
        std::uint64_t t = 2;
        while (t < kEnd - 2000) {
            const int keys = burst(rng);
            for (int k = 0; k < keys; ++k) {
                r.key(t, random_key(rng));
            }
            r.pc.click_at(t + 1, px(rng), py(rng));
            r.pc.click_at(t + 2, 320, 200);
            t += static_cast<std::uint64_t>(gap(rng));
        }
        int drops = 0;
        r.probe = [&drops](GameRun&) { drops += game.drop_armed; };
        r.pc.stop_at(kEnd);
        const RunResult result = r.run();
        EXPECT_FALSE(result.exited);
        EXPECT_EQ(result.tick, kEnd) << "the game kept running to the end";
        EXPECT_GT(drops, 0) << "some of the keys were played";
        EXPECT_EQ(r.pc.keys_waiting(), 0);
    }
}

TEST(BadInput, AFloodDuringATuneLosesOnlyWhatTheBufferCannotHold) {
    GameRun r;
    r.words = {"A"};
    r.type(1, "xa\n");
    // Twenty keys while the mission tune plays, then one once the panel waits.
    std::uint64_t tune_tick = 0;
    int round_before_the_key = 0;
    r.probe = [&](GameRun& g) {
        if (tune_tick == 0 && g.pc.speaker_on() && g.pc.tone_divisor() == 0x13FF) {
            tune_tick = g.pc.now();
            for (int k = 0; k < 20; ++k) {
                g.key(tune_tick + 1, letter_key(static_cast<char>('b' + k)));
            }
            g.key(tune_tick + 150, letter_key('z'));
        }
        if (tune_tick != 0 && g.pc.now() == tune_tick + 149) {
            round_before_the_key = game.rounds_since_fill;
        }
    };
    r.pc.stop_at(400);
    r.run();
    ASSERT_NE(tune_tick, 0u);
    EXPECT_EQ(r.pc.keys_dropped(), 5);
    EXPECT_EQ(r.pc.keys_waiting(), 0);
    // The fifteen keys the buffer held were made before the panel waited: none ended
    // it, and none reached the next round, which the later key started.
    EXPECT_EQ(round_before_the_key, 1);
    EXPECT_EQ(game.rounds_since_fill, 2);
    EXPECT_EQ(game.loaded_letter, 0);
}

}  // namespace
}  // namespace cs::test
