// SPDX-License-Identifier: MIT
// The run-length decoder: what it draws, and that it never draws or reads outside
// the rectangle and the stream it is given.
#include "gfx/image.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "gfx/surface.h"
#include "support/named_case.h"

namespace cs {
namespace {

using test::PrintTo;

constexpr std::uint8_t kUntouched = 0xEE;

// Pixels the decode must draw: count pixels of a colour from (x, y) to the right.
struct Span {
    int x, y, count;
    std::uint8_t colour;
};

struct DecodeCase {
    const char* name;
    std::vector<std::uint8_t> units;  // the stream: run length, colour, ...
    std::uint16_t x, y, w, h, budget;
    std::vector<Span> drawn;  // everything else stays untouched
};

class Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, DrawsExactlyItsSpans) {
    const DecodeCase& c = GetParam();
    std::vector<std::uint8_t> surface(kSurfaceBytes, kUntouched);
    decode_image(surface.data(), {c.units.data(), static_cast<std::uint16_t>(c.units.size())}, c.x,
                 c.y, c.w, c.h, c.budget);
    std::vector<std::uint8_t> expected(kSurfaceBytes, kUntouched);
    for (const Span& s : c.drawn) {
        for (int i = 0; i < s.count; ++i) {
            expected[s.y * kSurfaceWidth + s.x + i] = s.colour;
        }
    }
    for (int i = 0; i < kSurfaceBytes; ++i) {
        ASSERT_EQ(surface[i], expected[i])
            << "at x " << i % kSurfaceWidth << ", y " << i / kSurfaceWidth;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Streams, Decode, ::testing::Values(
    //         name                                        stream               x    y    w    h  budget  drawn
    DecodeCase{"BudgetZeroDrawsNothing",                   {4, 7, 4, 8},        0,   0,   4,   2, 0,   {}},
    // 256 pixels of 7 from x 10, one of 9 after them, the rest of the row untouched
    DecodeCase{"RunLengthZeroMeansTwoHundredFiftySix",     {0, 7, 1, 9},        10,  3,   300, 2, 4,   {{10, 3, 256, 7}, {266, 3, 1, 9}}},
    DecodeCase{"RunContinuesAtTheLeftEdgeOneRowDown",      {6, 31, 1, 2},       10,  5,   4,   3, 4,   {{10, 5, 4, 31}, {10, 6, 2, 31}, {12, 6, 1, 2}}},
    DecodeCase{"StopsMidRunWhenTheLastRowIsFull",          {3, 1, 200, 4, 5, 6}, 3,  3,   2,   2, 6,   {{3, 3, 2, 1}, {3, 4, 1, 1}, {4, 4, 1, 4}}},
    DecodeCase{"BudgetTwoDecodesOneUnit",                  {2, 1, 2, 2},        0,   0,   8,   1, 2,   {{0, 0, 2, 1}}},
    DecodeCase{"BudgetCountsBytesUnitByUnit",              {2, 1, 2, 2, 2, 3},  0,   0,   8,   1, 4,   {{0, 0, 2, 1}, {2, 0, 2, 2}}},
    DecodeCase{"StreamShorterThanTheRectangleStopsAtItsEnd", {3, 5, 2, 6},      100, 100, 4,   4, 400, {{100, 100, 3, 5}, {103, 100, 1, 6}, {100, 101, 1, 6}}},
    DecodeCase{"HalfAUnitAtTheEndOfTheStreamIsNotRead",    {3, 5, 9},           0,   0,   10,  1, 3,   {{0, 0, 3, 5}}},
    DecodeCase{"FillsTheBottomRightCornerOfTheSurface",    {12, 3},             316, 197, 4,   3, 2,   {{316, 197, 4, 3}, {316, 198, 4, 3}, {316, 199, 4, 3}}}),
    test::CaseName());
// clang-format on

}  // namespace
}  // namespace cs
