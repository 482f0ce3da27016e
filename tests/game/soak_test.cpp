// SPDX-License-Identifier: MIT
// A long soak on the simulated machine: a seeded random player plays 10,000
// rounds with every kind of key, chord and click, floods of keys during the
// animations and tunes, the about screen and the quit panel (always answered
// with N), while every tick checks what must always hold of the game state and
// of the play screen it shows.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <set>
#include <string>

#include "assets/art.h"
#include "game/state.h"
#include "gfx/surface.h"
#include "platform/mouse.h"
#include "screen_checks.h"
#include "support/game_run.h"
#include "support/sim_run.h"

namespace cs::test {
namespace {

constexpr int kRounds = 10000;
constexpr std::uint32_t kSeed = 0x5EED2;
// The longest the pointer may stay hidden once play has begun: a fly-away, the
// final win tune and the player's slowest answer to an end screen.
constexpr int kLongestHiddenTicks = 400;

struct Rect {
    int x, y, w, h;
};
// The on-screen keys' zones (play screen and quit panel) and the corner one past
// the last pixel.
constexpr Rect kF1Zone{10, 170, 28, 24};
constexpr Rect kEscZone{10, 146, 28, 24};
constexpr Rect kDropUpper{264, 149, 43, 41};
constexpr Rect kDropLower{242, 169, 24, 21};
constexpr Rect kYesZone{124, 104, 28, 24};
constexpr Rect kNoZone{168, 104, 28, 24};

// Whether the w x h rectangle at (x, y) of a 320-wide surface equals the one at
// (sx, sy) of a source of the given width.
bool same_rect(const std::uint8_t* surface, int x, int y, const std::uint8_t* source, int sx,
               int sy, int source_width, int w, int h) {
    for (int row = 0; row < h; ++row) {
        if (std::memcmp(surface + (y + row) * 320 + x, source + (sy + row) * source_width + sx,
                        static_cast<std::size_t>(w)) != 0) {
            return false;
        }
    }
    return true;
}

bool inside(const Rect& r, int x, int y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// What a key does to the quit panel: answers YES (Enter, Y) or, on the play
// screen, opens it (Esc).
bool answers_yes(KeyWord key) {
    const int c = key & 0xFF;
    return c == 13 || (c & ~0x20) == 'Y';
}
bool opens_quit_panel(KeyWord key) {
    return (key & 0xFF) == 27;
}

KeyWord letter_word(char upper, bool lower_case) {
    return letter_key(static_cast<char>(lower_case ? upper + 32 : upper));
}

// The kinds of keys a keyboard delivers, plain and with Shift, Ctrl and Alt.
KeyWord random_key(std::mt19937& rng) {
    static constexpr KeyWord kOthers[] = {
        0x1C0D, 0xE00D, 0x0E08, 0x011B, 0x3920, 0x0F09, 0x0F00, 0x3B00, 0x3C00, 0x4400,
        0x8500, 0x8600, 0x4800, 0x5000, 0x4B00, 0x4D00, 0x4700, 0x4F00, 0x5200, 0x5300,
        0x0231, 0x0B30, 0x0C2D, 0x0D3D, 0x1A5B, 0x2B5C, 0x332C, 0x342E, 0x352F, 0x0221,
        0x1A1B, 0x320D, 0x2308, 0x4A2D, 0x4E2B, 0x372A, 0x5400, 0x6800, 0x1E00, 0x3100};
    const char letter = static_cast<char>('A' + rng() % 26);
    switch (rng() % 6) {
        case 0:
            return letter_word(letter, rng() % 2 == 0);
        case 1:  // Ctrl with a letter: character codes 1 to 26
            return static_cast<KeyWord>((letter_key(letter) & 0xFF00) | (letter - 'A' + 1));
        case 2:  // Alt with a letter: no character code
            return static_cast<KeyWord>(letter_key(letter) & 0xFF00);
        case 3:  // anything at all
            return static_cast<KeyWord>(rng());
        default:
            return kOthers[rng() % std::size(kOthers)];
    }
}

class Soak {
  public:
    SimMachine pc;
    std::mt19937 rng{kSeed};
    int rounds = 0;
    int won = 0, lost = 0, quit_panels = 0, about_screens = 0, floods = 0, clicks = 0;
    int longest_hidden = 0;
    int failures = 0;

    Soak() {
        pc.key_at(1, kKeySpace);  // leaves the title
        batch_tick_ = 1;
        pc.on_tick = [this](SimMachine&) { tick(); };
    }

  private:
    void fail(const std::string& what) {
        ADD_FAILURE() << "tick " << pc.now() << ", round " << rounds << ": " << what;
        if (++failures == 10) {
            pc.stop_at(pc.now() + 1);
        }
    }

    const std::uint8_t* screen() { return pc.video_memory(); }

    bool panel_up() { return checks::quit_panel_shown(screen()); }
    bool esc_shown_down() {
        return same_rect(screen(), 10, 146, key_esc_down.data(), 0, 0, 28, 28, 23);
    }

    void tick() {
        if (pc.video_mode() != VideoMode::graphics) {
            return;
        }
        const bool new_round = game.rounds_since_fill != round_mark_;
        if (new_round) {
            start_of_round();
        }
        const bool panel = panel_up();
        quit_panels += panel && !panel_seen_;
        panel_seen_ = panel;
        const bool about = rounds > 0 && about_page_up();
        about_screens += about && !about_seen_;
        about_seen_ = about;
        if (rounds > 0) {
            check_state(new_round, panel);
        }
        if (pc.now() >= batch_tick_) {
            play(panel);
        }
        last_fuel_ = game.fuel_left;
        last_open_slots_ = game.open_slots;
    }

    void start_of_round() {
        if (rounds > 0 && !pointer_shown_this_round_) {
            fail("the pointer was never shown during the round");
        }
        if (rounds > 0 && last_fuel_ == 0) {
            ++lost;
        } else if (rounds > 0 && last_open_slots_ == 0) {
            ++won;
        }
        ++rounds;
        round_mark_ = game.rounds_since_fill;
        pointer_shown_this_round_ = false;
        reckless_ = below(100) < 8;  // a round played mostly with wrong letters
        if (rounds > kRounds) {
            pc.stop_at(pc.now() + 1);
        }
        if (game.rounds_since_fill == 1) {
            words_since_fill_.clear();
        }
        const std::string word(game.word, 6);
        for (const char c : word) {
            if (c != ' ' && (c < 'A' || c > 'Z')) {
                fail("a word of other characters: " + word);
            }
        }
        if (!words_since_fill_.insert(word).second) {
            fail("the word " + word + " came twice since the list was filled");
        }
    }

    void check_state(bool new_round, bool panel) {
        if (game.missions_left < 1 || game.missions_left > 20) {
            fail("missions_left " + std::to_string(game.missions_left));
        }
        if (game.fuel_left > 10 || game.fuel_edge_x != 99 + 10 * game.fuel_left) {
            fail("fuel_left " + std::to_string(game.fuel_left) + ", fuel_edge_x " +
                 std::to_string(game.fuel_edge_x));
        }
        check_used_letters();

        const int hidden = pc.mouse().hide_count();
        if (hidden < 0 || hidden > 2) {
            fail("pointer hide count " + std::to_string(hidden));
        }
        hidden_run_ = hidden == 0 ? 0 : hidden_run_ + 1;
        longest_hidden = std::max(longest_hidden, hidden_run_);
        if (hidden_run_ == kLongestHiddenTicks) {
            fail("the pointer stays hidden");
        }
        // The play screen is up with the pointer shown, except on the round's
        // first frame (composed before it is presented) and under the quit panel.
        if (hidden == 0 && !new_round && !panel) {
            pointer_shown_this_round_ = true;
            check_slots();
            check_load_box();
        }
    }

    void check_used_letters() {
        if (game.used_count > 15) {
            fail("used_count " + std::to_string(game.used_count));
            return;
        }
        bool seen[26] = {};
        for (int i = 0; i < 26; ++i) {
            const int c = game.used_letters[i];
            if (i >= game.used_count) {
                if (c != 0) {
                    fail("used_letters entry " + std::to_string(i) + " past used_count is set");
                }
            } else if (c < 'A' || c > 'Z' || seen[c - 'A']) {
                fail("used_letters entry " + std::to_string(i) + " is " + std::to_string(c));
            } else {
                seen[c - 'A'] = true;
            }
        }
        const int loaded = game.loaded_letter;
        if (loaded != 0 && (loaded < 'A' || loaded > 'Z' || seen[loaded - 'A'])) {
            fail("loaded_letter " + std::to_string(loaded) + " is not a fresh letter");
        }
    }

    // Slot k's box: the blank box, the letter box with nothing in it while bit 5 - k
    // of open_slots is set, or the letter box with the word's letter revealed.
    void check_slots() {
        if ((game.open_slots & 0xC0) != 0) {
            fail("open_slots bits 6 and 7 set");
        }
        for (int k = 0; k < 6; ++k) {
            const int box_x = 9 + 39 * k;
            const char c = game.word[k];
            const bool open = (game.open_slots >> (5 - k) & 1) != 0;
            bool shown = false;
            if (c == ' ') {
                shown = !open && same_rect(screen(), box_x, 86, alpha_seg, 0, 117, 320, 38, 33);
            } else {
                const int i = c - 'A';
                const int tile_x = open ? 49 : 15 * (i % 21);
                const int tile_y = open ? 124 : 22 * (i / 21);
                shown = same_rect(screen(), box_x, 86, alpha_seg, 38, 117, 320, 11, 33) &&
                        same_rect(screen(), box_x + 26, 86, alpha_seg, 64, 117, 320, 12, 33) &&
                        same_rect(screen(), box_x + 11, 86, alpha_seg, 49, 117, 320, 15, 7) &&
                        same_rect(screen(), box_x + 11, 115, alpha_seg, 49, 146, 320, 15, 4) &&
                        same_rect(screen(), box_x + 11, 93, alpha_seg, tile_x, tile_y, 320, 15, 22);
            }
            if (!shown) {
                fail("slot " + std::to_string(k) + " of " + std::string(game.word, 6) +
                     " does not show open_slots " + std::to_string(game.open_slots));
                return;
            }
        }
    }

    // The LOAD box shows the loaded letter, or nothing, until the letter is confirmed.
    void check_load_box() {
        if (game.drop_armed != 0) {
            return;
        }
        const int i = game.loaded_letter - 'A';
        const int tile_x = game.loaded_letter == 0 ? 43 : 15 * (i % 21);
        const int tile_y = game.loaded_letter == 0 ? 93 : 44 + 22 * (i / 21);
        if (!same_rect(screen(), 274, 108, alpha_seg, tile_x, tile_y, 320, 15, 22)) {
            fail("the LOAD box does not show loaded_letter " + std::to_string(game.loaded_letter));
        }
    }

    // --- The player ---------------------------------------------------------------

    int below(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }

    // Adds a key to the batch unless it would quit: a YES answer and an opened quit
    // panel never go in the same batch, and either only when nothing is waiting.
    bool add_key(KeyWord key) {
        const bool yes = answers_yes(key);
        const bool esc = opens_quit_panel(key);
        if ((yes || esc) && (!quiet_ || (yes && batch_esc_) || (esc && batch_yes_))) {
            return false;
        }
        batch_yes_ |= yes;
        batch_esc_ |= esc;
        pc.key_at(batch_tick_, key);
        return true;
    }

    void add_click(int x, int y) {
        const bool yes = inside(kYesZone, x, y);
        const bool esc = inside(kEscZone, x, y);
        if ((yes || esc) && (!quiet_ || (yes && batch_esc_) || (esc && batch_yes_))) {
            return;
        }
        batch_yes_ |= yes;
        batch_esc_ |= esc;
        ++clicks;
        pc.click_at(batch_tick_, x, y);
    }

    void add_click_in(const Rect& r) { add_click(r.x + below(r.w), r.y + below(r.h)); }

    void add_random_key() {
        while (!add_key(random_key(rng))) {
        }
    }

    // A click anywhere, on a key's zone or at the corner one past the last pixel.
    void add_random_click() {
        static constexpr const Rect* kZones[] = {&kF1Zone,    &kEscZone, &kDropUpper,
                                                 &kDropLower, &kYesZone, &kNoZone};
        switch (below(4)) {
            case 0:
                add_click_in(*kZones[below(6)]);
                break;
            case 1:
                ++clicks;
                pc.mouse_button_at(batch_tick_, true, 640, 200);
                pc.mouse_button_at(batch_tick_, false, 640, 200);
                break;
            case 2:  // a press, then a move before the game looks
                add_click(below(320), below(200));
                pc.mouse_move_at(batch_tick_, below(700), below(220));
                break;
            default:
                add_click(below(320), below(200));
        }
    }

    // A letter of the word still to be found, or a letter not in it.
    char pick_letter(bool right) {
        char letters[26];
        int n = 0;
        for (char c = 'A'; c <= 'Z'; ++c) {
            const bool in_word = std::memchr(game.word, c, 6) != nullptr;
            const bool used = std::memchr(game.used_letters, c, game.used_count) != nullptr;
            if (in_word == right && !used) {
                letters[n++] = c;
            }
        }
        return n == 0 ? 'Q' : letters[below(n)];
    }

    void drop(char letter) {
        add_key(letter_word(letter, below(2) == 0));
        static constexpr KeyWord kEnters[] = {0x1C0D, 0xE00D, 0x320D};
        if (!add_key(kEnters[below(3)])) {
            add_click_in(below(2) == 0 ? kDropUpper : kDropLower);
        }
    }

    void flood() {
        ++floods;
        for (int n = 5 + below(25); n > 0; --n) {
            add_random_key();
        }
    }

    // One batch of input, all due at one tick; the next is chosen once it has arrived.
    void play(bool panel) {
        quiet_ =
            pc.keys_waiting() == 0 && mouse_state.press_count == 0 && !panel && !esc_shown_down();
        batch_yes_ = batch_esc_ = false;
        const int roll = below(1000);
        batch_tick_ = pc.now() + 1 + (roll < 10 ? below(40) : 0);
        // Play goes on when the pointer is shown and nothing is on its way.
        const bool idle_play =
            pc.mouse().hide_count() == 0 && game.drop_armed == 0 && pc.keys_waiting() == 0;
        if (panel) {
            if (roll < 700) {
                add_key(letter_word('N', roll % 2 == 0));
            } else if (roll < 850) {
                add_click_in(kNoZone);
            } else {
                add_random_key();
                add_random_click();
            }
        } else if (!idle_play) {
            // Animations, tunes, end and about screens: mostly wait, now and then
            // flood the keyboard; a key ends an end screen or the about screen.
            if (roll < 2) {
                flood();
            } else if (roll < 12) {
                add_random_key();
            } else if (roll < 22) {
                add_random_click();
            } else if (pc.mouse().hide_count() > 0 && pc.keys_waiting() == 0) {
                add_key(kKeySpace);
            }
        } else if (roll < (reckless_ ? 150 : 800)) {
            drop(pick_letter(true));
        } else if (roll < 880) {
            drop(pick_letter(false));
        } else if (roll < 900) {
            add_random_key();
        } else if (roll < 905) {
            flood();
        } else if (roll < 935) {
            add_random_click();
        } else if (roll < 940) {
            if (below(2) == 0) {
                add_key(0x3B00);
            } else {
                add_click_in(kF1Zone);
            }
        } else if (roll < 955) {
            if (!add_key(below(2) == 0 ? 0x011B : 0x1A1B)) {
                add_click_in(kEscZone);
            }
        } else {
            add_key(below(2) == 0 ? kKeyBackspace : 0x2308);
        }
        pc.mouse_move_at(batch_tick_, below(640), below(200));  // every batch has an event
    }

    std::uint16_t round_mark_ = 0;
    std::uint8_t last_fuel_ = 10;
    std::uint8_t last_open_slots_ = 0xFF;
    bool panel_seen_ = false, about_seen_ = false;
    bool pointer_shown_this_round_ = false;
    int hidden_run_ = 0;
    std::set<std::string> words_since_fill_;
    std::uint64_t batch_tick_ = 0;
    bool quiet_ = false;
    bool reckless_ = false;
    bool batch_yes_ = false, batch_esc_ = false;
};

TEST(Soak, TenThousandRandomRoundsKeepTheGameStateWhole) {
    Soak soak;
    const auto start = std::chrono::steady_clock::now();
    const RunResult result = run_program(soak.pc);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    EXPECT_FALSE(result.exited) << "the program ended with status " << result.status;
    EXPECT_GT(soak.rounds, kRounds);
    // The player met every part of the game many times over.
    EXPECT_GT(soak.won, kRounds / 4);
    EXPECT_GT(soak.lost, kRounds / 50);
    EXPECT_GT(soak.quit_panels, kRounds / 20);
    EXPECT_GT(soak.about_screens, kRounds / 20);
    EXPECT_GT(soak.pc.keys_dropped(), 0) << "no flood ever filled the keyboard buffer";
    std::printf(
        "soak: seed %#x, %d rounds (%d won, %d lost) in %llu ticks, %.1f s: %.0f rounds/s; "
        "%d quit panels, %d about screens, %d floods (%d keys dropped), %d clicks; "
        "pointer hidden at most %d ticks in a row\n",
        kSeed, soak.rounds - 1, soak.won, soak.lost, static_cast<unsigned long long>(result.tick),
        seconds, (soak.rounds - 1) / seconds, soak.quit_panels, soak.about_screens, soak.floods,
        soak.pc.keys_dropped(), soak.clicks, soak.longest_hidden);
}

}  // namespace
}  // namespace cs::test
