// SPDX-License-Identifier: MIT
// Holds the compiled-in art to the places, sizes and colours the game's code
// relies on.
#include "assets/art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "assets/screen_layout.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "platform/pc/dac_colours.h"
#include "support/lettering_reader.h"

namespace cs {
namespace {

struct Rect {
    int x, y, w, h;
};

// Where each picture is decoded.
constexpr Rect kPictureRects[8] = {
    {0, 0, 320, 200}, {47, 77, 226, 114}, {47, 77, 226, 114}, {0, 0, 320, 200},
    {0, 0, 320, 200}, {0, 0, 320, 188},   {0, 12, 320, 188},  {0, 12, 320, 188},
};

using Pixels = std::vector<std::uint8_t>;

// A picture decoded onto a surface filled with `background`.
Pixels decoded(ImageIndex index, std::uint8_t background = 0) {
    Pixels surface(kSurfaceBytes, background);
    decode_picture(surface.data(), index);
    return surface;
}

// The w x h pixels at (x, y) of a surface, row after row.
Pixels cut(const Pixels& surface, const Rect& r) {
    Pixels out;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            out.push_back(surface[y * kSurfaceWidth + x]);
        }
    }
    return out;
}

template <std::size_t N>
Pixels block(const std::array<std::uint8_t, N>& b) {
    return Pixels(b.begin(), b.end());
}

// How many of the pictures differ from every other one. (Pairwise, as a set of
// byte vectors trips a false -Wstringop-overread in GCC 12's ordering of them.)
std::size_t distinct(const std::vector<Pixels>& pictures) {
    std::size_t count = 0;
    for (auto it = pictures.begin(); it != pictures.end(); ++it) {
        if (std::find(pictures.begin(), it, *it) == it) {
            ++count;
        }
    }
    return count;
}

bool all_of_colour(const Pixels& p, std::uint8_t colour) {
    for (std::uint8_t c : p) {
        if (c != colour) {
            return false;
        }
    }
    return true;
}

class ArtTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        play_ = new Pixels(decoded(PLAY));
        alpha_ = new Pixels(decoded(ALPHA));
        sprites_ = new Pixels(decoded(ZAZEZO));
        sky_ = new Pixels(decoded(SKY));
    }
    static void TearDownTestSuite() {
        delete play_;
        delete alpha_;
        delete sprites_;
        delete sky_;
    }
    static const Pixels& play() { return *play_; }
    static const Pixels& alpha() { return *alpha_; }
    static const Pixels& sprites() { return *sprites_; }
    static const Pixels& sky() { return *sky_; }

  private:
    static inline Pixels* play_ = nullptr;
    static inline Pixels* alpha_ = nullptr;
    static inline Pixels* sprites_ = nullptr;
    static inline Pixels* sky_ = nullptr;
};

TEST_F(ArtTest, EveryStreamHoldsExactlyTheRectanglesPixels) {
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const ImageRef& image = ImageTable[i];
        const Rect& r = kPictureRects[i];
        ASSERT_EQ(image.length % 2, 0);
        long pixels = 0;
        for (int u = 0; u < image.length; u += 2) {
            pixels += image.bytes[u] == 0 ? 256 : image.bytes[u];
        }
        EXPECT_EQ(pixels, static_cast<long>(r.w) * r.h);
    }
}

TEST_F(ArtTest, DecodingChangesTheWholeRectangleAndNothingElse) {
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const Rect& r = kPictureRects[i];
        const Pixels on_a = decoded(static_cast<ImageIndex>(i), 0xA5);
        const Pixels on_b = decoded(static_cast<ImageIndex>(i), 0x5A);
        int outside_changed = 0, inside_unwritten = 0;
        for (int y = 0; y < kSurfaceHeight; ++y) {
            for (int x = 0; x < kSurfaceWidth; ++x) {
                const int p = y * kSurfaceWidth + x;
                const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
                if (inside) {
                    inside_unwritten += on_a[p] != on_b[p];
                } else {
                    outside_changed += on_a[p] != 0xA5 || on_b[p] != 0x5A;
                }
            }
        }
        EXPECT_EQ(outside_changed, 0);
        EXPECT_EQ(inside_unwritten, 0);
    }
}

TEST_F(ArtTest, PlayHasTheBorderRowsUnderTheSkyBand) {
    const std::pair<int, std::uint8_t> rows[] = {{77, 0}, {78, 15}, {79, 28}, {80, 28}, {81, 0}};
    for (const auto& [row, colour] : rows) {
        EXPECT_TRUE(all_of_colour(cut(play(), {0, row, 320, 1}), colour)) << "row " << row;
    }
}

TEST_F(ArtTest, PlaySlotsAreTheSlotBoxForALetter) {
    const Pixels slot_box_letter = cut(alpha(), {38, 117, 38, 33});
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(cut(play(), {9 + 39 * k, 86, 38, 33}), slot_box_letter) << "slot " << k;
    }
}

TEST_F(ArtTest, BlocksCutFromPlayEqualPlayAtTheirPlace) {
    struct Case {
        const char* name;
        Pixels pixels;
        Rect place;
    };
    const Case cases[] = {
        {"fuel_full", block(fuel_full), {99, 160, 100, 8}},
        {"alphabet_strip", block(alphabet_strip), {23, 126, 208, 5}},
        {"key_f1_up", block(key_f1_up), {10, 170, 28, 23}},
        {"key_esc_up", block(key_esc_up), {10, 146, 28, 23}},
        {"key_enter_up", block(key_enter_up), {242, 149, 65, 40}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cut(play(), c.place), c.pixels) << c.name;
    }
}

// The F3 key and its caption, shown while words are said first, stand where the
// play screen has nothing but its ground, so that they hide nothing of it; the key
// is a key cap like F1's, and its caption is lettered in the colours of INFO's.
TEST_F(ArtTest, TheSayKeyCoversOnlyThePlayScreensGround) {
    const Pixels key_ground = cut(play(), {70, 170, 28, 23});
    const Pixels label_ground = cut(play(), {99, 170, 26, 23});
    EXPECT_TRUE(all_of_colour(key_ground, key_ground[0]));
    EXPECT_TRUE(all_of_colour(label_ground, key_ground[0]));
    const Pixels f3 = block(key_say_up), f1 = block(key_f1_up);
    std::set<std::uint8_t> f3_colours(f3.begin(), f3.end()), f1_colours(f1.begin(), f1.end());
    EXPECT_EQ(f3_colours, f1_colours);
    // the caption: the ground and the colours INFO is lettered in, some of each
    const Pixels info = cut(play(), {43, 170, 26, 23});
    const Pixels label = block(say_label);
    EXPECT_EQ(std::set<std::uint8_t>(label.begin(), label.end()),
              std::set<std::uint8_t>(info.begin(), info.end()));
}

TEST_F(ArtTest, LoadBoxAndNumberBoxAreTeal) {
    EXPECT_TRUE(all_of_colour(cut(play(), {265, 103, 34, 29}), 30));
    EXPECT_TRUE(all_of_colour(cut(play(), {178, 177, 18, 13}), 30));
    EXPECT_TRUE(all_of_colour(cut(alpha(), {34, 88, 34, 29}), 30));
    EXPECT_TRUE(all_of_colour(block(letter_used_mark), 30));
}

TEST_F(ArtTest, AlphabetStripHasTwentySixWhiteLettersOnTealInItsFiveRows) {
    const Pixels strip = block(alphabet_strip);
    for (std::uint8_t c : strip) {
        ASSERT_TRUE(c == 15 || c == 30) << int{c};
    }
    std::vector<Pixels> letters;
    for (int i = 0; i < 26; ++i) {
        Pixels cell;
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 8; ++x) {
                cell.push_back(strip[y * 208 + 8 * i + x]);
            }
        }
        EXPECT_FALSE(all_of_colour(cell, 30)) << "letter " << i;
        letters.push_back(cell);
    }
    EXPECT_EQ(distinct(letters), 26u);
    // a used mark hides a letter completely: nothing of the letters above or below
    for (int row : {125, 131}) {
        for (std::uint8_t c : cut(play(), {23, row, 208, 1})) {
            EXPECT_NE(c, 15) << "row " << row;
        }
    }
}

TEST_F(ArtTest, FuelEmptyIsWhiteAndGrey) {
    std::set<std::uint8_t> colours(fuel_empty.begin(), fuel_empty.end());
    EXPECT_EQ(colours, (std::set<std::uint8_t>{15, 29}));
}

TEST_F(ArtTest, SkyStripsHaveNoSeeThroughColourAndJoinWithoutASeam) {
    const Rect strips[2] = {{0, 12, 320, 77}, {0, 123, 320, 77}};
    for (const Rect& s : strips) {
        for (std::uint8_t c : cut(sky(), s)) {
            ASSERT_NE(c, TransparentColour);
        }
    }
    EXPECT_TRUE(all_of_colour(cut(sky(), {0, 89, 320, 34}), TransparentColour));
    // The 640 columns of the looping sky, the first strip then the second; the
    // last column is followed by the first again.
    std::vector<Pixels> loop;
    for (const Rect& s : strips) {
        for (int x = 0; x < 320; ++x) {
            loop.push_back(cut(sky(), {x, s.y, 1, 77}));
        }
    }
    // Two ways a join can show: a jump between the columns on either side of it,
    // and a straight pale line down a cloud that goes on past the join: the
    // puffs' lower-right shade (25) with cloud white (15) beside it, row after row.
    auto differing = [](const Pixels& a, const Pixels& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            n += a[i] != b[i];
        }
        return n;
    };
    auto shade_before_white = [](const Pixels& a, const Pixels& b) {
        int run = 0, longest = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            run = a[i] == 25 && b[i] == 15 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    };
    const int joins[] = {319, 639};
    int largest_step = 0, largest_shade = 0;
    for (int x = 0; x < 640; ++x) {
        if (x != joins[0] && x != joins[1]) {
            largest_step = std::max(largest_step, differing(loop[x], loop[x + 1]));
            largest_shade = std::max(largest_shade, shade_before_white(loop[x], loop[x + 1]));
        }
    }
    for (int x : joins) {
        SCOPED_TRACE(x);
        const Pixels& next = loop[(x + 1) % 640];
        EXPECT_LE(differing(loop[x], next), largest_step);
        EXPECT_LE(shade_before_white(loop[x], next), largest_shade);
    }
    EXPECT_LT(largest_step, 77 / 2);    // a sky, not noise
    EXPECT_LT(largest_shade, 77 / 16);  // puffs are round
    // Clouds do cross both joins, so the joins are really looked at.
    for (int x : joins) {
        const Pixels& next = loop[(x + 1) % 640];
        EXPECT_NE(std::count(next.begin(), next.end(), 15), 0) << x;
    }
}

// The pieces of the sprite sheet.
constexpr Rect kFlightA{0, 12, 88, 29};
constexpr Rect kFlightB{0, 41, 88, 29};
constexpr Rect kPause{0, 70, 88, 29};
constexpr Rect kPauseCopy{0, 99, 88, 29};
struct DropPicture {
    Rect rect;
    const Rect* flight;
};
constexpr DropPicture kDrops[6] = {
    {{96, 12, 104, 41}, &kFlightA},  {{200, 12, 104, 41}, &kFlightB},
    {{96, 57, 104, 49}, &kFlightA},  {{200, 57, 104, 49}, &kFlightB},
    {{96, 111, 104, 57}, &kFlightA}, {{200, 111, 104, 57}, &kFlightB},
};

TEST_F(ArtTest, SpriteSheetIsSeeThroughOutsideItsPictures) {
    std::vector<Rect> pieces = {kFlightA, kFlightB, kPause, kPauseCopy};
    for (const DropPicture& d : kDrops) {
        pieces.push_back(d.rect);
    }
    for (int y = 12; y < kSurfaceHeight; ++y) {
        for (int x = 0; x < kSurfaceWidth; ++x) {
            bool in_piece = false;
            for (const Rect& r : pieces) {
                in_piece = in_piece || (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h);
            }
            if (!in_piece) {
                ASSERT_EQ(sprites()[y * kSurfaceWidth + x], TransparentColour)
                    << "x " << x << ", y " << y;
            }
        }
    }
}

TEST_F(ArtTest, FlightFramesDifferOnlyInThePropeller) {
    const Pixels a = cut(sprites(), kFlightA);
    const Pixels b = cut(sprites(), kFlightB);
    int differing = 0;
    for (int i = 0; i < 88 * 29; ++i) {
        if (a[i] != b[i]) {
            ++differing;
            EXPECT_GE(i % 88, 80) << "pixel " << i;  // the blade turns at the nose
        }
    }
    EXPECT_GT(differing, 20);
    EXPECT_EQ(cut(sprites(), kPauseCopy), cut(sprites(), kPause));
}

TEST_F(ArtTest, DropPicturesShowTheFlightAircraftSixteenColumnsIn) {
    for (const DropPicture& d : kDrops) {
        SCOPED_TRACE(d.rect.y * 1000 + d.rect.x);
        const Pixels flight = cut(sprites(), *d.flight);
        const Pixels drop = cut(sprites(), {d.rect.x + 16, d.rect.y, 88, 29});
        for (int i = 0; i < 88 * 29; ++i) {
            if (flight[i] != TransparentColour) {
                ASSERT_EQ(drop[i], flight[i]) << "x " << i % 88 << ", y " << i / 88;
            }
        }
    }
}

TEST_F(ArtTest, ParachutesFitTheRowsTheDropDraws) {
    // Phase 1 is cut to 46 rows at the lowest bob and must still show its
    // parachute whole; phase 2 at the highest draws 56 of its 57 rows.
    for (int column : {96, 200}) {
        EXPECT_TRUE(all_of_colour(cut(sprites(), {column, 57 + 46, 104, 3}), TransparentColour));
        EXPECT_TRUE(all_of_colour(cut(sprites(), {column, 111 + 56, 104, 1}), TransparentColour));
        EXPECT_FALSE(all_of_colour(cut(sprites(), {column, 111 + 46, 40, 10}), TransparentColour));
    }
}

TEST_F(ArtTest, SeeThroughColourIsOnlyTheSpriteBackground) {
    for (ImageIndex i : {WIN, WIN1, LOSE, TITLE, PLAY, ALPHA}) {
        const Pixels p = cut(decoded(i), kPictureRects[i]);
        EXPECT_EQ(std::count(p.begin(), p.end(), TransparentColour), 0) << i;
    }
    const Pixels panel = block(quit_panel);
    EXPECT_EQ(std::count(panel.begin(), panel.end(), TransparentColour), 0);
    // Around the aircraft every see-through pixel is background reaching the
    // picture's edge: a hole in the aircraft would let the sky show through it.
    // (The drop pictures show the same aircraft; between a parachute's lines the
    // sky is meant to show.)
    for (const Rect& r : {kFlightA, kFlightB, kPause}) {
        const Pixels p = cut(sprites(), r);
        std::vector<bool> reached(p.size(), false);
        std::vector<int> todo;
        for (int i = 0; i < static_cast<int>(p.size()); ++i) {
            const int x = i % r.w, y = i / r.w;
            if ((x == 0 || y == 0 || x == r.w - 1 || y == r.h - 1) && p[i] == TransparentColour) {
                reached[i] = true;
                todo.push_back(i);
            }
        }
        while (!todo.empty()) {
            const int i = todo.back();
            todo.pop_back();
            const int x = i % r.w, y = i / r.w;
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : next) {
                const int j = n[1] * r.w + n[0];
                if (n[0] >= 0 && n[1] >= 0 && n[0] < r.w && n[1] < r.h && !reached[j] &&
                    p[j] == TransparentColour) {
                    reached[j] = true;
                    todo.push_back(j);
                }
            }
        }
        for (std::size_t i = 0; i < p.size(); ++i) {
            ASSERT_TRUE(p[i] != TransparentColour || reached[i])
                << "hole at " << r.x + static_cast<int>(i) % r.w << ", "
                << r.y + static_cast<int>(i) / r.w;
        }
    }
}

// Letter i (A = 0) has its slot tile at (15 x (i mod 21), 22 x (i div 21)) and its
// LOAD tile 44 rows further down; each shows its own letter and nothing else.
TEST_F(ArtTest, EachLetterTileShowsItsLetter) {
    const test::Dac dac = test::game_palette();
    // The slot's face where a revealed letter goes: (11, 7) into `slot_box_letter`.
    const std::uint8_t slot_purple = alpha()[(117 + 7) * kSurfaceWidth + 38 + 11];
    for (int i = 0; i < 26; ++i) {
        const std::string letter(1, static_cast<char>('A' + i));
        const int x = 15 * (i % 21), y = 22 * (i / 21);
        EXPECT_EQ(test::read_tile(alpha().data(), x, y, 15, 22, dac, test::Glyphs::letters), letter)
            << "slot tile at " << x << ", " << y;
        EXPECT_EQ(alpha()[y * kSurfaceWidth + x], slot_purple) << "slot tile " << letter;
        EXPECT_EQ(test::read_tile(alpha().data(), x, 44 + y, 15, 22, dac, test::Glyphs::letters),
                  letter)
            << "LOAD tile at " << x << ", " << 44 + y;
        EXPECT_EQ(alpha()[(44 + y) * kSurfaceWidth + x], 30) << "LOAD tile " << letter;
    }
}

// Number n has its tile at (18 x ((n - 1) mod 10), 150 + 13 x ((n - 1) div 10)):
// red digits on teal.
TEST_F(ArtTest, EachMissionTileShowsItsNumberInRedOnTeal) {
    const test::Dac dac = test::game_palette();
    for (int n = 1; n <= 20; ++n) {
        const int x = 18 * ((n - 1) % 10), y = 150 + 13 * ((n - 1) / 10);
        EXPECT_EQ(test::read_tile(alpha().data(), x, y, 18, 13, dac, test::Glyphs::digits),
                  std::to_string(n))
            << "tile at " << x << ", " << y;
        const Pixels tile = cut(alpha(), {x, y, 18, 13});
        EXPECT_EQ(tile[0], 30) << n;
        EXPECT_NE(std::find(tile.begin(), tile.end(), 40), tile.end()) << n;
    }
}

TEST_F(ArtTest, WinPraiseStandsOnOpenSky) {
    // The word of praise is the big gold lettering with a burnt-orange outline (75)
    // across the sky of the WIN1 panel. No cloud (white 15, shades 25 and 18) may
    // show between its letters or within three pixels around them.
    const Pixels win1 = cut(decoded(WIN1), kPictureRects[WIN1]);
    const int w = kPictureRects[WIN1].w;
    int left = w, right = -1, top = 114, bottom = -1;
    for (int i = 0; i < static_cast<int>(win1.size()); ++i) {
        if (win1[i] == 75 && i / w < 57) {
            left = std::min(left, i % w);
            right = std::max(right, i % w);
            top = std::min(top, i / w);
            bottom = std::max(bottom, i / w);
        }
    }
    ASSERT_GE(right - left, w / 3) << "a headline across the sky";
    ASSERT_LT(top, 114 / 4) << "in the upper part of the panel";
    for (int y = std::max(0, top - 3); y <= bottom + 3; ++y) {
        for (int x = std::max(0, left - 3); x <= std::min(w - 1, right + 3); ++x) {
            const std::uint8_t c = win1[y * w + x];
            EXPECT_TRUE(c != 15 && c != 25 && c != 18) << "cloud at " << x << ", " << y;
        }
    }
}

// The play screen's captions are light grey (29) lettering on the purple panel.
// Esc puts the quit panel over the middle of the screen: a caption it reaches is
// hidden whole, never cut through, so no half word is left peeking out.
TEST_F(ArtTest, QuitPanelCoversACaptionWholeOrNotAtAll) {
    const cs::Rect& panel = kQuitPanel;
    // Each caption word: the caption pixels joined across gaps of up to two columns
    // (the space between two letters) on the same rows.
    std::vector<bool> seen(kSurfaceBytes, false);
    bool fuel_caption = false;
    for (int start = 82 * kSurfaceWidth; start < 200 * kSurfaceWidth; ++start) {
        if (play()[start] != 29 || seen[start]) {
            continue;
        }
        int left = 320, right = -1, top = 200, bottom = -1;
        std::vector<int> todo = {start};
        seen[start] = true;
        while (!todo.empty()) {
            const int i = todo.back();
            todo.pop_back();
            const int x = i % kSurfaceWidth, y = i / kSurfaceWidth;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -3; dx <= 3; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    const int n = ny * kSurfaceWidth + nx;
                    if (nx >= 0 && nx < 320 && ny >= 82 && ny < 200 && !seen[n] &&
                        play()[n] == 29) {
                        seen[n] = true;
                        todo.push_back(n);
                    }
                }
            }
        }
        // the FUEL caption: above the gauge, over its middle
        fuel_caption = fuel_caption || (bottom < kFuelGauge.y && top > kStripGround.y &&
                                        left < kFuelGauge.x + kFuelGauge.w / 2 &&
                                        right > kFuelGauge.x + kFuelGauge.w / 2);
        const bool inside = left >= panel.x && right < panel.x + panel.w && top >= panel.y &&
                            bottom < panel.y + panel.h;
        const bool clear = right < panel.x || left >= panel.x + panel.w || bottom < panel.y ||
                           top >= panel.y + panel.h;
        EXPECT_TRUE(inside || clear) << "the caption at " << left << ".." << right << ", rows "
                                     << top << ".." << bottom << " is cut by the quit panel";
    }
    EXPECT_TRUE(fuel_caption) << "the FUEL caption is looked at";
}

// WIN1 and LOSE lie over the play screen at (47, 77), 226 x 114. Nothing of the
// MISSIONS box's sunken frame may show along the panel's edges: the box and its
// frame are hidden whole, and only the plain purple panel meets the picture.
TEST_F(ArtTest, EndPanelsHideTheMissionsBoxFrame) {
    const Rect panel = kPictureRects[WIN1];
    const Rect well = {kMissionsBox.x - 2, kMissionsBox.y - 2, kMissionsBox.w + 4,
                       kMissionsBox.h + 4};
    for (const ImageIndex end : {WIN1, LOSE}) {
        Pixels screen = play();
        const Pixels picture = decoded(end);
        for (int y = panel.y; y < panel.y + panel.h; ++y) {
            for (int x = panel.x; x < panel.x + panel.w; ++x) {
                screen[y * kSurfaceWidth + x] = picture[y * kSurfaceWidth + x];
            }
        }
        // the ring of pixels just outside the panel, where it meets the play screen
        for (int y = panel.y - 1; y <= panel.y + panel.h; ++y) {
            for (int x = panel.x - 1; x <= panel.x + panel.w; ++x) {
                const bool ring = y == panel.y - 1 || y == panel.y + panel.h || x == panel.x - 1 ||
                                  x == panel.x + panel.w;
                const bool by_the_well =
                    x >= well.x && x < well.x + well.w && y >= well.y && y < well.y + well.h;
                if (ring && by_the_well) {
                    EXPECT_EQ(screen[y * kSurfaceWidth + x], 33)
                        << "the MISSIONS frame shows at " << x << ", " << y << " beside "
                        << (end == WIN1 ? "WIN1" : "LOSE");
                }
            }
        }
    }
}

// The looping sky: a cloud's pale shade (25) lines its edges against the sky, its
// lower right and its underside. Where one cloud stands in front of another the
// shade must not run on through the white as a line: every shade pixel is within
// two pixels of the sky.
TEST_F(ArtTest, CloudShadeStaysAtTheCloudsEdges) {
    const Rect strips[2] = {{0, 12, 320, 77}, {0, 123, 320, 77}};
    constexpr int kLoop = 640, kRows = 77;
    auto at = [&](int x, int y) {
        x = (x % kLoop + kLoop) % kLoop;
        const Rect& s = strips[x / 320];
        return sky()[(s.y + y) * kSurfaceWidth + x % 320];
    };
    auto sky_colour = [](std::uint8_t c) { return c == 16 || c == 22 || c == 19; };
    int shade = 0;
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kLoop; ++x) {
            if (at(x, y) != 25) {
                continue;
            }
            ++shade;
            bool near_sky = false;
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    near_sky = near_sky ||
                               (y + dy >= 0 && y + dy < kRows && sky_colour(at(x + dx, y + dy)));
                }
            }
            EXPECT_TRUE(near_sky) << "a shade line through the white at " << x << ", " << y;
        }
    }
    EXPECT_GT(shade, 0) << "the clouds are shaded";
}

TEST_F(ArtTest, LoseLeavesPlainSpaceForTheWord) {
    // the word's six cells at (104, 103) and its shadow one column to the right
    const Pixels lose = decoded(LOSE);
    const Pixels space = cut(lose, {104, 103, 49, 8});
    ASSERT_TRUE(all_of_colour(space, space[0]));
    EXPECT_NE(space[0], 0);
    EXPECT_NE(space[0], 47);
}

// The colours as the game shows them: the VGA's own palette with the game's laid
// over it.
std::array<std::uint8_t, 256 * 3> shown_palette() {
    return game_dac_palette();
}

TEST_F(ArtTest, LoseSmokeRisesThinsAndDrifts) {
    // The smoke is the grey and white in the sky over the wreck: right of the tail
    // (x 130 on) and above the nose dug into the grass (rows up to 72). Cut into
    // three bands from its top to its bottom, it has to read as smoke, not as a
    // stack of balls: higher up narrower and paler, broken up into checkered haze
    // at the top and soft at the rims lower down, and leaning with the wind.
    const auto dac = shown_palette();
    const auto grey = [&](std::uint8_t c) {
        return dac[c * 3] > 0 && dac[c * 3] == dac[c * 3 + 1] && dac[c * 3] == dac[c * 3 + 2];
    };
    const Pixels lose = cut(decoded(LOSE), kPictureRects[LOSE]);
    const int w = kPictureRects[LOSE].w;
    const auto smoke = [&](int x, int y) {
        return x >= 130 && x < w - 4 && y >= 4 && y <= 72 && grey(lose[y * w + x]);
    };
    int top = 73, bottom = -1;
    for (int y = 4; y <= 72; ++y) {
        for (int x = 130; x < w - 4; ++x) {
            if (smoke(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GE(bottom - top, 30) << "a column of smoke";
    struct Band {
        int pixels = 0, widest = 0, lone = 0;
        double light = 0, x = 0;
    };
    Band bands[3];
    for (int y = top; y <= bottom; ++y) {
        Band& b = bands[std::min(2, 3 * (y - top) / (bottom - top))];
        int left = w, right = -1;
        for (int x = 130; x < w - 4; ++x) {
            if (smoke(x, y)) {
                const std::uint8_t c = lose[y * w + x];
                ++b.pixels;
                b.lone += !smoke(x - 1, y) && !smoke(x + 1, y);
                b.light += dac[c * 3];
                b.x += x;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        b.widest = std::max(b.widest, right - left + 1);
    }
    for (Band& b : bands) {
        ASSERT_GT(b.pixels, 0);
        b.light /= b.pixels;
        b.x /= b.pixels;
    }
    const Band &high = bands[0], &low = bands[2];
    EXPECT_LT(high.widest, low.widest) << "smaller as it rises";
    EXPECT_LT(high.pixels, low.pixels) << "less of it as it rises";
    EXPECT_GT(high.light, low.light) << "paler as it rises";
    EXPECT_GE(2 * high.lone, high.pixels) << "thinning into haze at the top";
    EXPECT_GE(10 * low.lone, low.pixels) << "soft rims, not hard balls";
    EXPECT_GE(std::abs(high.x - low.x), 10) << "drifting with the wind";
}

TEST_F(ArtTest, PressedKeysDifferFromReleasedOnesInTheKeyAlone) {
    const Pixels panel = block(quit_panel);
    auto quit_key = [&](int x) {
        Pixels key;
        for (int y = 27; y < 27 + 23; ++y) {
            for (int i = x; i < x + 28; ++i) {
                key.push_back(panel[y * 107 + i]);
            }
        }
        return key;
    };
    struct Case {
        const char* name;
        Pixels up, down;
        int w;
        Rect beside;  // a part of the block outside the key
    };
    const Case cases[] = {
        {"F1", block(key_f1_up), block(key_f1_down), 28, {0, 0, 0, 0}},
        {"ESC", block(key_esc_up), block(key_esc_down), 28, {0, 0, 0, 0}},
        {"F3", block(key_say_up), block(key_say_down), 28, {0, 0, 0, 0}},
        {"Y", quit_key(18), block(key_yes_down), 28, {0, 0, 0, 0}},
        {"N", quit_key(62), block(key_no_down), 28, {0, 0, 0, 0}},
        // the corner the L of the Enter key leaves free
        {"ENTER", block(key_enter_up), block(key_enter_down), 65, {0, 0, 21, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.up.size(), c.down.size());
        int differing = 0;
        for (std::size_t i = 0; i < c.up.size(); ++i) {
            differing += c.up[i] != c.down[i];
        }
        // visibly pressed, yet the same key on the same spot
        EXPECT_GT(differing, static_cast<int>(c.up.size()) / 10);
        EXPECT_LT(differing, static_cast<int>(c.up.size()) / 2);
        const int last_row = static_cast<int>(c.up.size()) - c.w;
        EXPECT_TRUE(std::equal(c.up.begin() + last_row, c.up.end(), c.down.begin() + last_row));
        // what shows above the lowered key is what lies around it
        EXPECT_EQ(c.down[c.w + c.w / 2], c.up[0]);
        for (int y = c.beside.y; y < c.beside.y + c.beside.h; ++y) {
            for (int x = c.beside.x; x < c.beside.x + c.beside.w; ++x) {
                EXPECT_EQ(c.down[y * c.w + x], c.up[y * c.w + x]) << x << ", " << y;
                EXPECT_EQ(c.up[y * c.w + x], c.up[0]) << x << ", " << y;
            }
        }
    }
}

}  // namespace
}  // namespace cs
