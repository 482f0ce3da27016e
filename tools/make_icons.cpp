// SPDX-License-Identifier: MIT
// Writes the desktop icons: every size of the game's icon set as a PNG with a
// transparent background, and the two large sizes web app launchers ask for,
// enlarged from drawn ones by whole multiples so that their pixels stay crisp.
//   make_icons OUT_DIR   writes OUT_DIR/NxN/apps/cloudspell.png for the hicolor sizes
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/art.h"
#include "platform/sdl/icon_pixels.h"
#include "png.h"

namespace {

// A web app's launcher sizes, each a drawn size times a whole number.
struct Enlarged {
    int size, from, times;
};
constexpr Enlarged kEnlarged[] = {{192, 64, 3}, {512, 256, 2}};

std::vector<std::uint32_t> enlarge(const std::vector<std::uint32_t>& pixels, int size, int times) {
    const int out = size * times;
    std::vector<std::uint32_t> result(static_cast<std::size_t>(out) * out);
    for (int y = 0; y < out; ++y) {
        for (int x = 0; x < out; ++x) {
            result[static_cast<std::size_t>(y) * out + x] =
                pixels[static_cast<std::size_t>(y / times) * size + x / times];
        }
    }
    return result;
}

bool write_icon(const std::filesystem::path& root, int size,
                const std::vector<std::uint32_t>& pixels) {
    const std::string name = std::to_string(size);
    const std::filesystem::path dir = root / (name + "x" + name) / "apps";
    std::filesystem::create_directories(dir);
    if (!cs::tools::write_png((dir / "cloudspell.png").string(), size, size, pixels)) {
        std::fprintf(stderr, "make_icons: cannot write %s\n", dir.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    for (const cs::IconImage& icon : cs::IconSet) {
        if (!write_icon(root, icon.size, cs::icon_argb(icon))) {
            return 1;
        }
        for (const Enlarged& e : kEnlarged) {
            if (e.from == icon.size &&
                !write_icon(root, e.size, enlarge(cs::icon_argb(icon), icon.size, e.times))) {
                return 1;
            }
        }
    }
    return 0;
}
