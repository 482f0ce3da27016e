// SPDX-License-Identifier: MIT
// Text drawn from the 8 x 8 character set: glyphs and strings on the screen, the
// lost word's shadow, and the character set itself.
#include "gfx/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "assets/font.h"
#include "game/about_screen.h"
#include "gfx/surface.h"
#include "platform/sim/sim_machine.h"

namespace cs {
namespace {

using Screen = std::vector<std::uint8_t>;

bool ink(std::uint8_t code, int row, int column) {
    return (kFont8x8[code * 8 + row] & (0x80 >> column)) != 0;
}

// Lays text onto a copy of the screen the way the character set says it looks:
// cell i at x + 8 i, ink in the colour, clear pixels left alone.
void lay_text(Screen& screen, int x, int y, std::uint8_t colour, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto code = static_cast<std::uint8_t>(text[i]);
        for (int r = 0; r < 8; ++r) {
            for (int k = 0; k < 8; ++k) {
                if (ink(code, r, k)) {
                    screen[(y + r) * kScreenWidth + x + 8 * static_cast<int>(i) + k] = colour;
                }
            }
        }
    }
}

class TextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        set_machine(&pc);
        set_video_mode();
        load_font();
        // A busy background without the ink colours, so any stray write shows.
        for (int i = 0; i < kScreenBytes; ++i) {
            screen_seg[i] = static_cast<std::uint8_t>(100 + (i * 7) % 53);
        }
    }
    void TearDown() override {
        screen_seg = nullptr;
        font_table = nullptr;
        set_machine(nullptr);
    }
    Screen screen() const { return Screen(screen_seg, screen_seg + kScreenBytes); }
    // Compares the whole screen and reports the first few differences.
    void expect_screen(const Screen& want) const {
        int shown = 0;
        for (int i = 0; i < kScreenBytes && shown < 5; ++i) {
            if (screen_seg[i] != want[i]) {
                ADD_FAILURE() << "pixel (" << i % kScreenWidth << ", " << i / kScreenWidth
                              << ") is " << int{screen_seg[i]} << ", expected " << int{want[i]};
                ++shown;
            }
        }
    }
    SimMachine pc;
};

TEST_F(TextTest, EmptyStringDrawsNothing) {
    const Screen before = screen();
    draw_text(screen_seg, 104, 103, 47, "");
    expect_screen(before);
}

TEST_F(TextTest, GlyphInksItsSetBitsAndLeavesTheRest) {
    struct Case {
        std::uint8_t code;
        int x, y;
    };
    for (const Case& c :
         {Case{'A', 0, 0}, Case{'W', 37, 50}, Case{'g', 312, 192}, Case{'@', 200, 7}}) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.code)));
        Screen want = screen();
        lay_text(want, c.x, c.y, 15, std::string(1, static_cast<char>(c.code)));
        draw_glyph(screen_seg, c.code, static_cast<std::uint16_t>(c.x),
                   static_cast<std::uint16_t>(c.y), 15);
        expect_screen(want);
    }
}

TEST_F(TextTest, SpacesLeaveEightPixelGaps) {
    const Screen before = screen();
    Screen want = before;
    lay_text(want, 104, 103, 47, "A  B C");
    draw_text(screen_seg, 104, 103, 47, "A  B C");
    expect_screen(want);
    // The cells of the spaces, and everything right of the last letter, are untouched.
    struct Span {
        int from, to;  // x range, end excluded
    };
    for (const Span span : {Span{112, 128}, Span{136, 144}, Span{152, kScreenWidth}}) {
        for (int r = 0; r < 8; ++r) {
            for (int x = span.from; x < span.to; ++x) {
                const int at = (103 + r) * kScreenWidth + x;
                EXPECT_EQ(screen_seg[at], before[at]) << "x " << x << " row " << r;
            }
        }
    }
}

TEST_F(TextTest, ShadowedWordKeepsBlackOnlyWhereTheRedCopyDoesNotCover) {
    const Screen before = screen();
    draw_text(screen_seg, 105, 103, 0, "KITE  ");
    draw_text(screen_seg, 104, 103, 47, "KITE  ");

    int black = 0, red = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const int i = y * kScreenWidth + x;
            auto covered = [&](int left) {
                const int cell = (x - left) / 8, column = (x - left) % 8;
                return y >= 103 && y < 111 && x >= left && cell < 6 &&
                       ink(static_cast<std::uint8_t>("KITE  "[cell]), y - 103, column);
            };
            const std::uint8_t want = covered(104) ? 47 : covered(105) ? 0 : before[i];
            ASSERT_EQ(screen_seg[i], want) << "pixel (" << x << ", " << y << ")";
            black += want == 0;
            red += want == 47;
        }
    }
    EXPECT_GT(black, 0) << "the shadow shows";
    EXPECT_GT(red, black) << "the word stands mostly in red";
}

// The lost word as the LOSE screen draws it: black at (105, 103), then dark red
// 47 at (104, 103), on the panel's pale yellow label (colour 65). Each capital
// and digit must keep every counter open (some label between two red strokes of
// a row, so N does not fill up into M), keep its shadow inside its own cell, and
// look clearly different from every other one once shadowed.
TEST_F(TextTest, ShadowedCapitalsAndDigitsKeepTheirCounters) {
    constexpr std::uint8_t kLabel = 65, kShadow = 0, kInk = 47;
    constexpr int kX = 104, kY = 103, kCellWidth = 8;
    const std::string characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::vector<Screen> cells;
    for (const char c : characters) {
        SCOPED_TRACE(std::string(1, c));
        std::fill(screen_seg, screen_seg + kScreenBytes, kLabel);
        const char text[] = {c, 0};
        draw_text(screen_seg, kX + 1, kY, kShadow, text);
        draw_text(screen_seg, kX, kY, kInk, text);
        Screen cell;
        for (int r = 0; r < 8; ++r) {
            const std::uint8_t* row = screen_seg + (kY + r) * kScreenWidth + kX;
            EXPECT_EQ(row[kCellWidth], kLabel) << "row " << r << ": the shadow leaves the cell";
            int last_ink = -1;
            bool label_since = false;
            for (int k = 0; k < kCellWidth; ++k) {
                if (row[k] == kInk) {
                    EXPECT_TRUE(last_ink < 0 || k == last_ink + 1 || label_since)
                        << "row " << r << ": the shadow closes the gap before column " << k;
                    last_ink = k;
                    label_since = false;
                } else if (row[k] == kLabel) {
                    label_since = true;
                }
            }
            cell.insert(cell.end(), row, row + kCellWidth);
        }
        cells.push_back(cell);
    }
    // B and 8 differ only in their three left corners; no two may come closer.
    constexpr int kFewestDifferences = 3;
    for (std::size_t a = 0; a < cells.size(); ++a) {
        for (std::size_t b = 0; b < a; ++b) {
            int differences = 0;
            for (std::size_t i = 0; i < cells[a].size(); ++i) {
                differences += cells[a][i] != cells[b][i];
            }
            EXPECT_GE(differences, kFewestDifferences)
                << "'" << characters[a] << "' looks like '" << characters[b] << "'";
        }
    }
}

// The lost word as the player sees it: red ink and its black shadow both read as
// the letter's body on the pale label. Cell (row, column) of a letter drawn alone.
class LostWordTest : public TextTest {
  protected:
    static constexpr std::uint8_t kLabel = 65, kShadow = 0, kInk = 47;
    static constexpr int kX = 104, kY = 103;
    // Draws the word as the LOSE screen does, on a clean label.
    void draw_lost_word(const std::string& word) {
        std::fill(screen_seg, screen_seg + kScreenBytes, kLabel);
        draw_text(screen_seg, kX + 1, kY, kShadow, word.c_str());
        draw_text(screen_seg, kX, kY, kInk, word.c_str());
    }
    bool dark(int row, int column) const {
        return screen_seg[(kY + row) * kScreenWidth + kX + column] != kLabel;
    }
};

// Every pair of capitals, side by side in a lost word, keeps a column of bare label
// between them, shadow included, so that "MWMWMW" is six letters and not one mass.
TEST_F(LostWordTest, NeighbouringCapitalsStayApart) {
    for (char a = 'A'; a <= 'Z'; ++a) {
        for (char b = 'A'; b <= 'Z'; ++b) {
            draw_lost_word(std::string{a, b});
            // the marks the eye sees: runs of columns with something dark in them
            int marks = 0;
            bool in_mark = false;
            for (int column = 0; column < 2 * 8 + 1; ++column) {
                bool any = false;
                for (int row = 0; row < 8; ++row) {
                    any = any || dark(row, column);
                }
                marks += any && !in_mark;
                in_mark = any;
            }
            EXPECT_EQ(marks, 2) << a << b << " should show as two letters";
        }
    }
}

// What makes each easily confused capital itself at a glance, typed as the player
// sees the letter once shadowed: a cell that must be dark (letter) or light (label).
struct Feature {
    int row, column;
    bool dark;
};
struct LetterLook {
    char letter;
    const char* look;
    std::vector<Feature> features;
};

TEST_F(LostWordTest, ConfusableCapitalsShowWhatMakesThemThemselves) {
    const LetterLook looks[] = {
        {'M',
         "outer corners on top, a notch from the top closed above the middle, legs apart below",
         {{0, 0, true}, {0, 6, true}, {0, 3, false}, {1, 3, false}, {2, 3, true}, {5, 3, false}}},
        {'W',
         "open at the top, closed below the middle, a notch from the bottom between two points",
         {{1, 3, false}, {3, 3, true}, {5, 3, false}, {6, 3, false}, {6, 0, false}, {6, 6, false}}},
        {'N',
         "a diagonal falling from the upper left to the lower right",
         {{1, 2, true}, {1, 4, false}, {4, 4, true}, {4, 2, false}}},
        {'H',
         "a bar across the middle, open at the top and bottom",
         {{0, 3, false}, {3, 3, true}, {6, 3, false}}},
        {'V',
         "sides drawn in from the middle down to a narrow point",
         {{0, 0, true},
          {0, 6, true},
          {4, 0, false},
          {4, 6, false},
          {6, 3, true},
          {6, 1, false},
          {6, 5, false}}},
        {'U',
         "straight sides down to a flat, wide bottom",
         {{5, 0, true}, {5, 6, true}, {6, 1, true}, {6, 3, true}, {6, 5, true}}},
        {'O',
         "a ring with round corners",
         {{0, 0, false}, {6, 0, false}, {3, 0, true}, {3, 6, true}, {3, 3, false}}},
        {'D',
         "square corners on the left, round on the right",
         {{0, 0, true}, {6, 0, true}, {0, 6, false}, {6, 6, false}, {3, 6, true}}},
        {'Q',
         "a ring closed above the bottom row, its tail at the lower right",
         {{5, 0, false}, {6, 0, false}, {6, 6, true}}},
        {'C', "open on the right below the middle", {{4, 5, false}, {4, 6, false}}},
        {'G', "open on the right above the middle, closed below it", {{2, 5, false}, {4, 5, true}}},
        {'K',
         "arms reaching the right-hand corners, open at the middle right",
         {{0, 6, true}, {3, 6, false}, {6, 6, true}, {3, 0, true}}},
        {'X',
         "crossing in the middle, open at the sides",
         {{0, 0, true}, {3, 0, false}, {3, 3, true}, {6, 0, true}}},
        {'Y', "a stem on its own at the bottom", {{0, 0, true}, {6, 0, false}, {6, 3, true}}},
    };
    for (const LetterLook& l : looks) {
        draw_lost_word(std::string(1, l.letter));
        for (const Feature& f : l.features) {
            EXPECT_EQ(dark(f.row, f.column), f.dark)
                << "'" << l.letter << "' (" << l.look << "): row " << f.row << ", column "
                << f.column << " should be " << (f.dark ? "letter" : "label");
        }
    }
}

// The about page's lines do not touch: no ink on the bottom row of one text row
// stands next to ink on the top row of the next, diagonals included.
TEST_F(TextTest, AboutPageLinesDoNotTouch) {
    std::fill(screen_seg, screen_seg + kScreenBytes, 0);
    pc.write_graphics_text(1, 0, 7, about_text);
    for (int line = 1; line < 24; ++line) {
        const int bottom = 8 * line + 7;
        for (int x = 0; x < kScreenWidth; ++x) {
            if (screen_seg[bottom * kScreenWidth + x] == 0) {
                continue;
            }
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx;
                if (nx >= 0 && nx < kScreenWidth) {
                    EXPECT_EQ(screen_seg[(bottom + 1) * kScreenWidth + nx], 0)
                        << "line " << line << " touches line " << line + 1 << " at x " << nx;
                }
            }
        }
    }
}

TEST_F(TextTest, AboutScreenStringOutputUsesTheSameGlyphs) {
    pc.write_graphics_text(1, 0, 7, "\n\rAb");
    for (int r = 0; r < 8; ++r) {
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(screen_seg[(16 + r) * kScreenWidth + k], ink('A', r, k) ? 7 : 0);
            EXPECT_EQ(screen_seg[(16 + r) * kScreenWidth + 8 + k], ink('b', r, k) ? 7 : 0);
        }
    }
}

std::uint64_t glyph_bits(int code) {
    std::uint64_t bits = 0;
    for (int r = 0; r < 8; ++r) {
        bits = bits << 8 | kFont8x8[code * 8 + r];
    }
    return bits;
}

TEST(CharacterSet, EveryPrintableGlyphHasInkAndLooksDifferent) {
    for (int code = 33; code <= 126; ++code) {
        EXPECT_NE(glyph_bits(code), 0u) << "'" << static_cast<char>(code) << "' is blank";
        for (int other = 33; other < code; ++other) {
            EXPECT_NE(glyph_bits(code), glyph_bits(other))
                << "'" << static_cast<char>(code) << "' looks like '" << static_cast<char>(other)
                << "'";
        }
    }
}

// Lower-case letters keep the cell's top row free: the descenders of g, j, p, q
// and y reach into the bottom row, and the letter under one never meets it.
TEST(CharacterSet, LowerCaseLettersLeaveTheTopRowFree) {
    for (char c = 'a'; c <= 'z'; ++c) {
        EXPECT_EQ(kFont8x8[c * 8], 0) << "'" << c << "' reaches the top row";
    }
}

TEST(CharacterSet, SpaceAndUnprintableCodesAreBlank) {
    for (int code = 0; code < 256; ++code) {
        if (code <= 32 || code > 126) {
            EXPECT_EQ(glyph_bits(code), 0u) << "code " << code;
        }
    }
}

TEST(CharacterSet, LettersAndDigitsShareOneBaseline) {
    auto bottom_row = [](int code) { return kFont8x8[code * 8 + 7]; };
    auto right_column = [](int code) {
        int ink = 0;
        for (int r = 0; r < 8; ++r) {
            ink |= kFont8x8[code * 8 + r] & 1;
        }
        return ink;
    };
    const std::string descenders = "gjpqy";
    for (int code = 33; code <= 126; ++code) {
        const char c = static_cast<char>(code);
        EXPECT_EQ(right_column(code), 0) << "'" << c << "' touches the next character";
        const bool letter_or_digit =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letter_or_digit) {
            continue;
        }
        if (descenders.find(c) != std::string::npos) {
            EXPECT_NE(bottom_row(code), 0) << "'" << c << "' has no descender";
        } else {
            EXPECT_EQ(bottom_row(code), 0) << "'" << c << "' sits below the baseline";
            EXPECT_NE(kFont8x8[code * 8 + 6], 0) << "'" << c << "' stops above the baseline";
        }
    }
    for (char c = 'A'; c <= 'Z'; ++c) {
        EXPECT_NE(kFont8x8[c * 8], 0) << "capital '" << c << "' is not seven rows tall";
    }
}

}  // namespace
}  // namespace cs
