// SPDX-License-Identifier: MIT
// A player for whole-game scenarios on the simulated machine: the round's word
// is chosen by writing it into every entry of the word list copy, keys are typed
// at given ticks, and every tick is recorded (the game state, the pointer's hide
// count) along with screen snapshots taken when a test's condition first holds.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/word_table.h"
#include "game/state.h"
#include "game/word_choice.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "platform/mouse.h"
#include "support/sim_run.h"

namespace cs::test {

using Picture = std::vector<std::uint8_t>;

// The w x h rectangle at (x, y) of a surface, row after row.
inline Picture rect_of(const std::uint8_t* surface, int x, int y, int w, int h) {
    Picture out;
    out.reserve(static_cast<std::size_t>(w * h));
    for (int row = y; row < y + h; ++row) {
        out.insert(out.end(), surface + row * 320 + x, surface + row * 320 + x + w);
    }
    return out;
}

// The picture with a pixel block put at (x, y).
inline Picture with_block(Picture picture, int x, int y, int w, int h, const std::uint8_t* block) {
    for (int row = 0; row < h; ++row) {
        std::copy(block + row * w, block + (row + 1) * w, picture.begin() + (y + row) * 320 + x);
    }
    return picture;
}

inline Picture block_of(const std::uint8_t* block, int w, int h) {
    return Picture(block, block + w * h);
}

// A key word for a character of a typing script: letters, '\n' Enter, '\b'
// Backspace, '\x1b' Esc.
inline KeyWord key_for(char c) {
    switch (c) {
        case '\n':
            return kKeyEnter;
        case '\b':
            return kKeyBackspace;
        case '\x1b':
            return kKeyEsc;
        case ' ':
            return kKeySpace;
        default:
            return letter_key(c);
    }
}

// A sound as the speaker played it: the gate open from start to end.
struct Note {
    std::uint64_t start, end;
    std::uint16_t divisor;
    std::uint64_t ticks() const { return end - start; }
};

inline std::vector<Note> notes_of(const std::vector<SpeakerEvent>& events) {
    std::vector<Note> notes;
    bool on = false;
    for (const SpeakerEvent& e : events) {
        if (e.on && !on) {
            notes.push_back({e.tick, e.tick, e.divisor});
        } else if (!e.on && on) {
            notes.back().end = e.tick;
        }
        on = e.on;
    }
    return notes;
}

// A note as the speaker must sound it: the timer divisor, and how long the gate
// stays open in ticks (a frame-paced note lasts its frames, one tick each).
struct Heard {
    std::uint16_t divisor;
    std::uint64_t ticks;
};
using Melody = std::vector<Heard>;

// The refusal click and the five tunes. Frame-paced: divisor 1,323,648 / pitch
// value, max(1, duration / 2) frames; tick-paced: the divisor itself, duration ticks.
inline const Melody kClickSound = {{1500, 2}};
inline const Melody kMissTune = {{1654, 1}, {1557, 1}, {1470, 1}, {1393, 1}, {1323, 1}};
inline const Melody kHitTune = {{2206, 3}, {1890, 3}, {1654, 3}};
inline const Melody kLossTune = {{0x11D0, 10}, {0x11D0, 6}, {0x0D58, 20},
                                 {0x11D0, 10}, {0x0D58, 6}, {0x0A97, 20}};
inline const Melody kMissionWonTune = {{0x13FF, 6}, {0x10D0, 2}, {0x10D0, 16}, {0x12DF, 3},
                                       {0x13FF, 3}, {0x1672, 2}, {0x13FF, 8},  {0x12DF, 8},
                                       {0x11D0, 8}, {0x10D0, 8}};
inline const Melody kFinalWinTune = {
    {0x11D0, 6}, {0x11D0, 6}, {0x0D58, 16}, {0x0BE3, 6}, {0x0A97, 6},  {0x09FF, 6}, {0x08E8, 16},
    {0x0D58, 6}, {0x0BE3, 6}, {0x0A97, 16}, {0x09FF, 8}, {0x0BE3, 16}, {0x0D58, 20}};

// Where the melody was played whole and alone: its notes one after another without
// a rest, each at its divisor for its length, with no note joined to it directly
// before or after. Returns the index of each first note.
inline std::vector<std::size_t> find_tune(const std::vector<Note>& notes, const Melody& melody) {
    std::vector<std::size_t> found;
    for (std::size_t start = 0; start + melody.size() <= notes.size(); ++start) {
        bool whole = true;
        for (std::size_t i = 0; whole && i < melody.size(); ++i) {
            const Note& n = notes[start + i];
            whole = n.divisor == melody[i].divisor && n.ticks() == melody[i].ticks &&
                    (i == 0 || n.start == notes[start + i - 1].end);
        }
        const std::size_t after = start + melody.size();
        const bool alone = (start == 0 || notes[start - 1].end != notes[start].start) &&
                           (after == notes.size() || notes[after].start != notes[after - 1].end);
        if (whole && alone) {
            found.push_back(start);
        }
    }
    return found;
}

// The about page is up: once play has begun, only it opens the pointer's range to
// the whole screen, sky included.
inline bool about_page_up() {
    return game.rounds_since_fill >= 1 && mouse_state.range_y_min == 0;
}

// A digest of the screen's rows from `first` to `last`, to tell whether they changed.
inline std::uint64_t rows_digest(const std::uint8_t* screen, int first, int last) {
    std::uint64_t h = 1469598103934665603ull;
    for (int i = first * 320; i < (last + 1) * 320; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, screen + i, 8);
        h = (h ^ word) * 1099511628211ull;
    }
    return h;
}

struct TickRecord {
    std::uint64_t tick;
    GameState state;
    int hide_count;
    bool graphics;
    std::uint64_t band;   // digest of the sky band, rows 0 to 76
    std::uint64_t below;  // digest of the rest, rows 77 to 199
};

// Distinct contents for the three sheets, so that what the scene and the tiles
// draw can be traced to its place in the sheet whatever the art looks like. The
// sky has no colour 31; the sprite sheet has some, to be skipped by the keyed blit.
inline std::uint8_t sheet_pattern(int x, int y, int salt) {
    return static_cast<std::uint8_t>(32 + (x * 3 + y * 7 + salt * 11) % 200);
}

class GameRun {
  public:
    SimMachine pc;
    // The word of round r (counted from 1) is words[min(r, size) - 1]: up to six
    // capital letters, padded with spaces.
    std::vector<std::string> words{"CAT"};
    // A list of one's own for the run, in place of the game's words, and its seed.
    OwnList own_words;
    std::uint64_t own_words_seed = 1;
    bool paint_sheets = true;
    std::vector<TickRecord> ticks;
    // Called at every tick after the record is taken.
    std::function<void(GameRun&)> probe;
    // Called after each pointer and speaker call of the program.
    std::function<void(GameRun&, SimCall)> call_probe;

    GameRun() {
        pc.on_tick = [this](SimMachine&) { on_tick(); };
        pc.on_call = [this](SimMachine&, SimCall call) {
            if (call_probe) {
                call_probe(*this, call);
            }
        };
    }

    void type(std::uint64_t tick, std::string_view script) {
        for (const char c : script) {
            pc.key_at(tick, key_for(c));
        }
    }
    void key(std::uint64_t tick, KeyWord k) { pc.key_at(tick, k); }

    RunResult run() { return run_program(pc, own_words, own_words_seed); }

    const std::uint8_t* screen() { return pc.video_memory(); }

    // The first tick at which the condition holds, or nullptr.
    const TickRecord* first(const std::function<bool(const TickRecord&)>& condition) const {
        const auto it = std::find_if(ticks.begin(), ticks.end(), condition);
        return it == ticks.end() ? nullptr : &*it;
    }

    // Takes a snapshot of the screen at the first tick where the condition holds.
    void snapshot_when(std::function<bool(GameRun&)> condition, Picture* into) {
        snapshots_.push_back({std::move(condition), into});
    }

    static void write_word(const std::string& word) {
        std::uint8_t entry[kWordLength] = {};
        for (std::size_t c = 0; c < word.size() && c < kWordLength; ++c) {
            entry[c] = word[c] == ' ' ? 0 : static_cast<std::uint8_t>(word[c] - kLetterCodeOffset);
        }
        for (int e = 0; e < kWordCount; ++e) {
            std::memcpy(words_seg + e * kWordLength, entry, kWordLength);
        }
    }

  private:
    struct Snapshot {
        std::function<bool(GameRun&)> condition;
        Picture* into;
    };

    void on_tick() {
        const bool graphics = pc.video_mode() == VideoMode::graphics;
        // Without the art the sheets are copies of the work surface, so the work
        // surface is painted while the title waits; the sky and the aircraft are
        // painted again once play has begun.
        if (graphics && game.rounds_since_fill == 0 && paint_sheets) {
            for (int i = 0; i < 64000; ++i) {
                buffer_seg[i] = sheet_pattern(i % 320, i / 320, 1);
            }
        }
        if (graphics && game.rounds_since_fill >= 1 && paint_sheets && !painted_) {
            for (int y = 0; y < 200; ++y) {
                for (int x = 0; x < 320; ++x) {
                    sky_seg[y * 320 + x] = sheet_pattern(x, y, 2);
                    const std::uint8_t sprite = sheet_pattern(x, y, 3);
                    sprite_seg[y * 320 + x] = (x + y) % 5 == 0 ? TransparentColour : sprite;
                }
            }
            painted_ = true;
        }
        if (words_seg != nullptr && !words.empty()) {
            const std::size_t next =
                std::min<std::size_t>(game.rounds_since_fill, words.size() - 1);
            if (next != written_) {
                write_word(words[next]);
                written_ = next;
            }
        }
        ticks.push_back({pc.now(), game, pc.mouse().hide_count(), graphics,
                         rows_digest(screen(), 0, 76), rows_digest(screen(), 77, 199)});
        for (Snapshot& s : snapshots_) {
            if (s.into != nullptr && s.into->empty() && s.condition(*this)) {
                *s.into = Picture(screen(), screen() + 64000);
            }
        }
        if (probe) {
            probe(*this);
        }
    }

    bool painted_ = false;
    std::size_t written_ = SIZE_MAX;
    std::vector<Snapshot> snapshots_;
};

// Expects the shown screen to hold, in the rectangle, the picture decoded over the
// background: every pixel the stream covers as decoded, the others as before.
inline void expect_picture_over(const Picture& shown, const Picture& background, ImageIndex index,
                                int x, int y, int w, int h) {
    ASSERT_EQ(shown.size(), 64000u);
    ASSERT_EQ(background.size(), 64000u);
    Picture low(64000, 0), high(64000, 0xFF);
    const ImageRef& image = ImageTable[index];
    decode_image(low.data(), image, x, y, w, h, image.length);
    decode_image(high.data(), image, x, y, w, h, image.length);
    int wrong = 0;
    for (int row = y; row < y + h; ++row) {
        for (int column = x; column < x + w; ++column) {
            const int i = row * 320 + column;
            const std::uint8_t expected = low[i] == high[i] ? low[i] : background[i];
            if (shown[i] != expected && wrong++ == 0) {
                ADD_FAILURE() << "first difference at " << column << ", " << row;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "picture " << index << " at " << x << ", " << y;
}

}  // namespace cs::test
