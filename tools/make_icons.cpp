// Makes the desktop icons from the game's own aircraft: the first flight picture
// of the sprite sheet, in the game's colours, on a transparent background.
//   make_icons OUT_DIR   writes OUT_DIR/NxN/apps/cloudspell.png for the hicolor sizes
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/art.h"
#include "assets/palette_table.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "platform/pc_machine.h"
#include "platform/vga_palette.h"
#include "png.h"

namespace {

constexpr int kSpriteX = 0, kSpriteY = 12, kSpriteW = 88, kSpriteH = 29;
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 192, 256, 512};

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

// The sprite in RGBA, colour 31 (the sheet's see-through colour) transparent.
std::vector<std::uint32_t> aircraft() {
    std::vector<std::uint8_t> sheet(cs::kSurfaceBytes, cs::TransparentColour);
    cs::buffer_seg = sheet.data();
    cs::decode_picture(cs::ZAZEZO);
    cs::buffer_seg = nullptr;
    std::array<std::uint8_t, 256 * 3> palette = cs::kVgaDefaultPalette;
    for (const cs::PaletteEntry& e : cs::PaletteTable) {
        palette[e.index * 3] = e.red;
        palette[e.index * 3 + 1] = e.green;
        palette[e.index * 3 + 2] = e.blue;
    }
    std::vector<std::uint32_t> out;
    for (int y = 0; y < kSpriteH; ++y) {
        for (int x = 0; x < kSpriteW; ++x) {
            const std::uint8_t c = sheet[(kSpriteY + y) * cs::kSurfaceWidth + kSpriteX + x];
            if (c == cs::TransparentColour) {
                out.push_back(0);
                continue;
            }
            out.push_back(0xFF000000u | std::uint32_t{cs::dac_to_8bit(palette[c * 3])} << 16 |
                          std::uint32_t{cs::dac_to_8bit(palette[c * 3 + 1])} << 8 |
                          cs::dac_to_8bit(palette[c * 3 + 2]));
        }
    }
    return out;
}

// The sprite centred on a square: whole-number enlargement where it fits (crisp
// pixels), an area average where the icon is smaller than the sprite.
std::vector<std::uint32_t> icon(const std::vector<std::uint32_t>& sprite, int size) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(size) * size, 0);
    const double scale =
        size >= kSpriteW ? std::floor(double(size) / kSpriteW) : double(size) / kSpriteW;
    const int w = std::max(1, static_cast<int>(kSpriteW * scale));
    const int h = std::max(1, static_cast<int>(kSpriteH * scale));
    const int left = (size - w) / 2, top = (size - h) / 2;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Rgba sum;
            int n = 0;
            for (int sy = int(y / scale); sy < std::min(kSpriteH, int((y + 1) / scale + 0.999));
                 ++sy) {
                for (int sx = int(x / scale); sx < std::min(kSpriteW, int((x + 1) / scale + 0.999));
                     ++sx) {
                    const std::uint32_t p = sprite[sy * kSpriteW + sx];
                    const double a = (p >> 24) / 255.0;
                    sum.r += ((p >> 16) & 0xFF) * a;
                    sum.g += ((p >> 8) & 0xFF) * a;
                    sum.b += (p & 0xFF) * a;
                    sum.a += a;
                    ++n;
                }
            }
            if (n == 0 || sum.a == 0) {
                continue;
            }
            const auto channel = [](double v) {
                return static_cast<std::uint32_t>(std::lround(v));
            };
            out[(top + y) * size + left + x] = channel(255 * sum.a / n) << 24 |
                                               channel(sum.r / sum.a) << 16 |
                                               channel(sum.g / sum.a) << 8 | channel(sum.b / sum.a);
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons OUT_DIR\n");
        return 2;
    }
    const std::vector<std::uint32_t> sprite = aircraft();
    for (const int size : kSizes) {
        const std::filesystem::path dir = std::filesystem::path(argv[1]) /
                                          (std::to_string(size) + "x" + std::to_string(size)) /
                                          "apps";
        std::filesystem::create_directories(dir);
        if (!cs::tools::write_png((dir / "cloudspell.png").string(), size, size,
                                  icon(sprite, size))) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", dir.c_str());
            return 1;
        }
    }
    return 0;
}
