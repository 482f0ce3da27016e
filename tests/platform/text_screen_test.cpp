// SPDX-License-Identifier: MIT
// The text screen as the monitor shows it: 80 x 25 characters of 8 x 8 pixels,
// 640 x 200, light grey on black, each character in its own cell.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/real_time/argb_render.h"
#include "platform/sim/sim_machine.h"

namespace cs {
namespace {

constexpr int kWidth = 640, kHeight = 200;
// The text screen's colours, attribute 07h: light grey (42 of 63 each) on black.
constexpr std::uint32_t kInk = 0xFFAAAAAAu, kPaper = 0xFF000000u;

// The game's F and J as the player sees them: '#' ink, '.' paper.
constexpr std::array<const char*, 8> kF{"######..", "##......", "##......", "#####...",
                                        "##......", "##......", "##......", "........"};
constexpr std::array<const char*, 8> kJ{"...###..", "....##..", "....##..", "....##..",
                                        "##..##..", "##..##..", ".####...", "........"};

struct Placed {
    int row, column;
    const std::array<const char*, 8>* glyph;
};

// Paper everywhere but the given characters' ink.
std::vector<std::uint32_t> expected_screen(const std::vector<Placed>& placed) {
    std::vector<std::uint32_t> out(kWidth * kHeight, kPaper);
    for (const Placed& p : placed) {
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                if ((*p.glyph)[r][c] == '#') {
                    out[(p.row * 8 + r) * kWidth + p.column * 8 + c] = kInk;
                }
            }
        }
    }
    return out;
}

std::string first_differences(const std::vector<std::uint32_t>& got,
                              const std::vector<std::uint32_t>& want) {
    std::string list;
    int shown = 0;
    for (std::size_t i = 0; i < got.size() && shown < 8; ++i) {
        if (got[i] != want[i]) {
            list += " (" + std::to_string(i % kWidth) + "," + std::to_string(i / kWidth) + ")";
            ++shown;
        }
    }
    return list;
}

struct TextCase {
    const char* name;
    int row;
    std::string text;  // written from the start of the row
    std::vector<Placed> shown;
};

TEST(TextScreen, EachCharacterStandsInItsCellInTheTextColours) {
    const TextCase cases[] = {
        {"F at the top-left cell", 0, "F", {{0, 0, &kF}}},
        {"F mid-screen, row 12 column 40", 12, std::string(40, ' ') + "F", {{12, 40, &kF}}},
        {"J in the bottom-right cell", 24, std::string(79, ' ') + "J", {{24, 79, &kJ}}},
        {"F and J side by side", 7, std::string(3, ' ') + "FJ", {{7, 3, &kF}, {7, 4, &kJ}}},
    };
    for (const TextCase& c : cases) {
        SimMachine pc;
        pc.set_text_mode();
        pc.set_cursor_row(c.row);
        pc.write_console(c.text);
        std::vector<std::uint32_t> pixels(kWidth * kHeight, 0x12345678u);
        render_text_screen(pc, pixels.data());
        const auto want = expected_screen(c.shown);
        EXPECT_TRUE(pixels == want) << c.name << ": differs at" << first_differences(pixels, want);
    }
}

}  // namespace
}  // namespace cs
