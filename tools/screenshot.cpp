// Renders what the game shows at a named moment, from the simulated machine, as a
// PPM picture of 320 x 200. Used by the windowed tests as the expected picture.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/startup.h"
#include "platform/sim/sim_machine.h"

namespace {

struct Scene {
    const char* name;
    const char* what;
    void (*script)(cs::SimMachine& pc);
};

const Scene kScenes[] = {
    {"title", "the title picture, waiting for a key", [](cs::SimMachine& pc) { pc.stop_at(5); }},
    {"play", "the play screen of the first round",
     [](cs::SimMachine& pc) {
         pc.key_at(1, 0x3920);
         pc.stop_at(10);
     }},
};

bool write_ppm(const cs::SimMachine& pc, const char* path) {
    std::vector<std::uint32_t> pixels(cs::kScreenBytes);
    pc.render_graphics(pixels.data());
    std::FILE* out = std::fopen(path, "wb");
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: cloudspell_screenshot SCENE OUT.ppm\nscenes:\n");
        for (const Scene& s : kScenes) {
            std::fprintf(stderr, "  %-10s %s\n", s.name, s.what);
        }
        return 2;
    }
    for (const Scene& s : kScenes) {
        if (std::strcmp(s.name, argv[1]) != 0) {
            continue;
        }
        cs::SimMachine pc;
        s.script(pc);
        cs::reset_program_state();
        cs::set_machine(&pc);
        try {
            cs::startup();
        } catch (const cs::SimExit&) {
        } catch (const cs::SimStop&) {
        }
        return write_ppm(pc, argv[2]) ? 0 : 1;
    }
    std::fprintf(stderr, "cloudspell_screenshot: no scene named %s\n", argv[1]);
    return 2;
}
