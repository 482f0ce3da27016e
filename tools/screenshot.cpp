// SPDX-License-Identifier: MIT
// Renders what the game shows at a named moment, from the simulated machine:
//   cloudspell_screenshot SCENE OUT.ppm   the screen itself, 320 x 200 (the windowed
//                                         tests' expected picture)
//   cloudspell_screenshot SCENE OUT.png   as a 4:3 monitor shows it, 640 x 480
//   cloudspell_screenshot all DIR         DIR/SCENE.png for every scene (the README's)
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/pc/machine.h"
#include "png.h"
#include "scenes.h"

namespace {

// Writes a binary PPM: a text header, then R, G, B for each pixel, with alpha dropped. The
// header's size comes from the screen constants, so pixels must be exactly one screen.
bool write_ppm(const std::vector<std::uint32_t>& pixels, const std::string& path) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    std::fprintf(out, "P6\n%d %d\n255\n", cs::kScreenWidth, cs::kScreenHeight);
    for (const std::uint32_t p : pixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                      static_cast<unsigned char>(p >> 8),
                                      static_cast<unsigned char>(p)};
        std::fwrite(rgb, 1, 3, out);
    }
    return std::fclose(out) == 0;
}

// Stretches the 320 x 200 picture to 640 x 480 on the way out. monitor_view reads a full screen,
// so picture must not be empty; main checks that first.
bool write_png(const std::vector<std::uint32_t>& picture, const std::string& path) {
    return cs::tools::write_png(path, cs::tools::kMonitorWidth, cs::tools::kMonitorHeight,
                                cs::tools::monitor_view(picture));
}

// The length test must come first: for a shorter s the unsigned subtraction would wrap round. The
// comparison is case-sensitive.
bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// Returns 2 for wrong usage or a scene without a picture, 1 for a file that cannot be written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: cloudspell_screenshot SCENE OUT.ppm|OUT.png\n"
                     "       cloudspell_screenshot all DIR\nscenes:\n");
        for (const cs::tools::SceneInfo& s : cs::tools::scene_list()) {
            std::fprintf(stderr, "  %-6s %s\n", s.name, s.what);
        }
        return 2;
    }
    const std::string scene = argv[1];
    const std::string out = argv[2];
    std::vector<std::pair<std::string, std::string>> jobs;  // scene, file
    // Both forms become a list of jobs, so one loop serves them. DIR is not created here.
    if (scene == "all") {
        for (const cs::tools::SceneInfo& s : cs::tools::scene_list()) {
            jobs.emplace_back(s.name, out + "/" + s.name + ".png");
        }
    } else {
        jobs.emplace_back(scene, out);
    }
    // The first failure ends the run; files written by earlier jobs stay.
    for (const auto& [name, file] : jobs) {
        const std::vector<std::uint32_t> picture = cs::tools::render_scene(name);
        if (picture.empty()) {
            std::fprintf(stderr, "cloudspell_screenshot: no scene named %s, or it never came\n",
                         name.c_str());
            return 2;
        }
        // Only a name ending in .png gets the monitor view; any other, OUT.PNG included, gets the
        // PPM.
        if (!(ends_with(file, ".png") ? write_png(picture, file) : write_ppm(picture, file))) {
            std::fprintf(stderr, "cloudspell_screenshot: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
