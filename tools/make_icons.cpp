// SPDX-License-Identifier: MIT
// Writes the desktop icons: every size of the game's icon set as a PNG with a
// transparent background.
//   make_icons OUT_DIR   writes OUT_DIR/NxN/apps/cloudspell.png for the hicolor sizes
#include <cstdio>
#include <filesystem>
#include <string>

#include "assets/art.h"
#include "platform/icon_pixels.h"
#include "png.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons OUT_DIR\n");
        return 2;
    }
    for (const cs::IconImage& icon : cs::IconSet) {
        const std::string size = std::to_string(icon.size);
        const std::filesystem::path dir =
            std::filesystem::path(argv[1]) / (size + "x" + size) / "apps";
        std::filesystem::create_directories(dir);
        if (!cs::tools::write_png((dir / "cloudspell.png").string(), icon.size, icon.size,
                                  cs::icon_argb(icon))) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", dir.c_str());
            return 1;
        }
    }
    return 0;
}
