// The run-length decoder: what it draws, and that it never draws or reads outside
// the rectangle and the stream it is given.
#include "gfx/image.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/surface.h"

namespace cs {
namespace {

constexpr std::uint8_t kUntouched = 0xEE;

class DecodeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = buffer_seg;
        buffer_seg = surface_.data();
    }
    void TearDown() override { buffer_seg = saved_; }

    // Decodes the units into the rectangle with the given budget.
    void decode(std::vector<std::uint8_t> units, std::uint16_t x, std::uint16_t y, std::uint16_t w,
                std::uint16_t h, std::uint16_t budget) {
        stream_ = std::move(units);
        decode_image({stream_.data(), static_cast<std::uint16_t>(stream_.size())}, x, y, w, h,
                     budget);
    }
    // The surface the decode should leave: untouched but for the given spans.
    struct Span {
        int x, y, count;
        std::uint8_t colour;
    };
    void expect_surface(std::initializer_list<Span> spans) {
        std::vector<std::uint8_t> expected(kSurfaceBytes, kUntouched);
        for (const Span& s : spans) {
            for (int i = 0; i < s.count; ++i) {
                expected[s.y * kSurfaceWidth + s.x + i] = s.colour;
            }
        }
        for (int i = 0; i < kSurfaceBytes; ++i) {
            ASSERT_EQ(surface_[i], expected[i])
                << "at x " << i % kSurfaceWidth << ", y " << i / kSurfaceWidth;
        }
    }

    std::vector<std::uint8_t> surface_ = std::vector<std::uint8_t>(kSurfaceBytes, kUntouched);
    std::vector<std::uint8_t> stream_;
    Surface saved_ = nullptr;
};

TEST_F(DecodeTest, BudgetZeroDrawsNothing) {
    decode({4, 7, 4, 8}, 0, 0, 4, 2, 0);
    expect_surface({});
}

TEST_F(DecodeTest, RunLengthZeroMeansTwoHundredFiftySix) {
    decode({0, 7, 1, 9}, 10, 3, 300, 2, 4);
    // 256 pixels of 7 from x 10, one of 9 after them, the rest of the row untouched
    expect_surface({{10, 3, 256, 7}, {266, 3, 1, 9}});
}

TEST_F(DecodeTest, RunContinuesAtTheRectanglesLeftEdgeOneRowDown) {
    decode({6, 31, 1, 2}, 10, 5, 4, 3, 4);
    expect_surface({{10, 5, 4, 31}, {10, 6, 2, 31}, {12, 6, 1, 2}});
}

TEST_F(DecodeTest, StopsInTheMiddleOfARunWhenTheLastRowIsFull) {
    decode({3, 1, 200, 4, 5, 6}, 3, 3, 2, 2, 6);
    expect_surface({{3, 3, 2, 1}, {3, 4, 1, 1}, {4, 4, 1, 4}});
}

TEST_F(DecodeTest, BudgetTwoDecodesOneUnit) {
    decode({2, 1, 2, 2}, 0, 0, 8, 1, 2);
    expect_surface({{0, 0, 2, 1}});
}

TEST_F(DecodeTest, BudgetCountsBytesUnitByUnit) {
    decode({2, 1, 2, 2, 2, 3}, 0, 0, 8, 1, 4);
    expect_surface({{0, 0, 2, 1}, {2, 0, 2, 2}});
}

TEST_F(DecodeTest, StreamShorterThanTheRectangleStopsAtItsEnd) {
    decode({3, 5, 2, 6}, 100, 100, 4, 4, 400);
    expect_surface({{100, 100, 3, 5}, {103, 100, 1, 6}, {100, 101, 1, 6}});
}

TEST_F(DecodeTest, HalfAUnitAtTheEndOfTheStreamIsNotRead) {
    decode({3, 5, 9}, 0, 0, 10, 1, 3);
    expect_surface({{0, 0, 3, 5}});
}

TEST_F(DecodeTest, FillsTheBottomRightCornerOfTheSurface) {
    decode({12, 3}, 316, 197, 4, 3, 2);
    expect_surface({{316, 197, 4, 3}, {316, 198, 4, 3}, {316, 199, 4, 3}});
}

}  // namespace
}  // namespace cs
