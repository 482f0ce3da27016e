// SPDX-License-Identifier: MIT
// libFuzzer target for decode_image: random streams, budgets and rectangles inside
// the surface. Whatever the bytes, the decoder must not read past the stream
// (AddressSanitizer watches the exact-size copy) nor write outside the rectangle.
//
// Built with clang only:
//   CXX=clang++ cmake -S . -B build-fuzz && cmake --build build-fuzz --target decode_fuzz
//   build-fuzz/tests/decode_fuzz -runs=1000000
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gfx/image.h"
#include "gfx/surface.h"

namespace {

std::uint16_t take16(const std::uint8_t*& data, std::size_t& size) {
    std::uint16_t v = 0;
    for (int i = 0; i < 2 && size > 0; ++i, ++data, --size) {
        v = static_cast<std::uint16_t>(v << 8 | *data);
    }
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int x = take16(data, size) % cs::kSurfaceWidth;
    const int y = take16(data, size) % cs::kSurfaceHeight;
    const int w = 1 + take16(data, size) % (cs::kSurfaceWidth - x);
    const int h = 1 + take16(data, size) % (cs::kSurfaceHeight - y);
    const std::uint16_t budget = take16(data, size);
    const std::vector<std::uint8_t> stream(data, data + std::min<std::size_t>(size, 0xFFFF));

    static const std::vector<std::uint8_t> reference = [] {
        std::vector<std::uint8_t> r(cs::kSurfaceBytes);
        for (int i = 0; i < cs::kSurfaceBytes; ++i) {
            r[i] = static_cast<std::uint8_t>(i * 7 + i / 320);
        }
        return r;
    }();
    static std::vector<std::uint8_t> surface(cs::kSurfaceBytes);
    surface = reference;
    cs::decode_image(surface.data(), {stream.data(), static_cast<std::uint16_t>(stream.size())},
                     static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
                     static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h), budget);
    // Row by row: everything left and right of the rectangle, and whole rows
    // above and below it, must be as it was.
    for (int row = 0; row < cs::kSurfaceHeight; ++row) {
        const std::uint8_t* now = surface.data() + row * cs::kSurfaceWidth;
        const std::uint8_t* was = reference.data() + row * cs::kSurfaceWidth;
        const bool crossed = row >= y && row < y + h;
        const int left = crossed ? x : cs::kSurfaceWidth;
        const int right = crossed ? x + w : cs::kSurfaceWidth;
        if (std::memcmp(now, was, left) != 0 ||
            std::memcmp(now + right, was + right, cs::kSurfaceWidth - right) != 0) {
            std::abort();
        }
    }
    return 0;
}
