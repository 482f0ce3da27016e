// SPDX-License-Identifier: MIT
#include "scenes.h"

#include <algorithm>

#include "assets/art.h"
#include "assets/tunes.h"
#include "frame/startup.h"
#include "game/speech.h"
#include "game/state.h"
#include "platform/key_words.h"
#include "platform/keyboard.h"
#include "platform/real_time/argb_render.h"
#include "platform/sim/sim_machine.h"
#include "screen_checks.h"

namespace cs::tools {

namespace {

// No scene takes longer; a moment not reached by then is missing.
constexpr std::uint64_t kLastTick = 3000;

// Follows a scene as it plays: its stage and the tick the stage began.
struct Director {
    SimMachine& pc;
    int stage = 0;
    std::uint64_t since = 0;

    void next_stage() {
        ++stage;
        since = pc.now();
    }
    // The first round is being played: its screen is up with the pointer shown.
    bool in_play() const { return game.rounds_since_fill >= 1 && pc.mouse().hide_count() == 0; }
    // The letter and Enter, typed at the next tick.
    void drop(char c) {
        pc.key_at(pc.now() + 1, letter_key(c));
        pc.key_at(pc.now() + 1, kKeyEnter);
    }
    bool playing(const TickTune& tune) const {
        return pc.speaker_on() && pc.tone_divisor() == tune.pitch[0];
    }
    bool quit_panel_shown() { return checks::quit_panel_shown(pc.video_memory()); }
};

struct Scene {
    SceneInfo info;
    // Keys of the script known in advance.
    void (*setup)(SimMachine& pc);
    // Called at every tick in graphics mode; true at the scene's moment.
    bool (*moment)(Director& d);
    // Each round's word is said first: the play screen shows the F3 key.
    bool say_first = false;
};

void leave_title(SimMachine& pc) {
    pc.key_at(1, kKeySpace);
}

const Scene kScenes[] = {
    {{"title", "the title picture, waiting for a key"},
     [](SimMachine&) {},
     [](Director& d) { return d.pc.now() >= 4; }},
    {{"play", "the first round with E in the LOAD box"},
     [](SimMachine& pc) {
         leave_title(pc);
         pc.key_at(3, letter_key('e'));
     },
     [](Director& d) { return d.pc.now() >= 10; }},
    {{"say_first", "words said first: the F3 key that says the word again"},
     [](SimMachine& pc) {
         leave_title(pc);
         pc.key_at(3, letter_key('e'));
     },
     [](Director& d) { return d.pc.now() >= 10; },
     true},
    {{"drop", "the word's first letter revealed, its parachute halfway down"},
     leave_title,
     [](Director& d) {
         if (d.stage == 0 && d.in_play()) {
             d.drop(game.word[0]);
             d.next_stage();
         } else if (d.stage == 1 && (game.open_slots & 0x20) == 0) {
             d.next_stage();
         }
         return d.stage == 2 && d.pc.now() - d.since == 6;
     }},
    {{"win1", "the word completed: the mission-won panel"},
     leave_title,
     [](Director& d) {
         if (d.stage == 0 && d.in_play()) {
             for (int k = 0; k < 6; ++k) {
                 const char c = game.word[k];
                 if (c != ' ' &&
                     std::memchr(game.word, c, static_cast<std::size_t>(k)) == nullptr) {
                     d.drop(c);
                 }
             }
             d.next_stage();
         }
         return d.stage == 1 && d.playing(mission_won_tune);
     }},
    {{"lose", "ten wrong letters: the lost mission and its word"},
     leave_title,
     [](Director& d) {
         // One wrong letter at a time, from Z down, each once the last has dropped.
         if (d.in_play() && game.fuel_left > 0 && game.loaded_letter == 0 && game.drop_armed == 0 &&
             d.pc.keys_waiting() == 0) {
             char c = 'Z';
             while (std::memchr(game.word, c, 6) != nullptr ||
                    std::memchr(game.used_letters, c, game.used_count) != nullptr) {
                 --c;
             }
             d.drop(c);
         }
         return game.fuel_left == 0 && d.playing(loss_tune);
     }},
    {{"quit", "Esc: the quit panel"},
     [](SimMachine& pc) {
         leave_title(pc);
         pc.key_at(5, kKeyEsc);
     },
     [](Director& d) { return d.pc.now() >= 15 && d.quit_panel_shown(); }},
    {{"about", "F1: the about page"},
     [](SimMachine& pc) {
         leave_title(pc);
         pc.key_at(5, kKeyF1);
     },
     // The page is up once its last line, text row 20, is written.
     [](Director& d) {
         const std::uint8_t* last_line = d.pc.video_memory() + 20 * 8 * kScreenWidth;
         return std::find(last_line, last_line + 8 * kScreenWidth, 7) !=
                last_line + 8 * kScreenWidth;
     }},
};

}  // namespace

const std::vector<SceneInfo>& scene_list() {
    static const std::vector<SceneInfo> list = [] {
        std::vector<SceneInfo> out;
        for (const Scene& s : kScenes) {
            out.push_back(s.info);
        }
        return out;
    }();
    return list;
}

std::vector<std::uint32_t> render_scene(const std::string& name) {
    for (const Scene& scene : kScenes) {
        if (name != scene.info.name) {
            continue;
        }
        SimMachine pc;
        Director director{pc};
        std::vector<std::uint32_t> picture;
        scene.setup(pc);
        pc.stop_at(kLastTick);
        pc.on_tick = [&](SimMachine&) {
            if (picture.empty() && pc.video_mode() == VideoMode::graphics &&
                scene.moment(director)) {
                picture.resize(kScreenBytes);
                render_graphics(pc, picture.data());
                pc.stop_at(pc.now() + 1);
            }
        };
        reset_program_state();
        use_say_first(scene.say_first);
        set_machine(&pc);
        try {
            startup();
        } catch (const SimExit&) {
        } catch (const SimStop&) {
        }
        return picture;
    }
    return {};
}

std::vector<std::uint32_t> monitor_view(const std::vector<std::uint32_t>& picture) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(kMonitorWidth) * kMonitorHeight);
    for (int y = 0; y < kMonitorHeight; ++y) {
        const int row = y * kScreenHeight / kMonitorHeight;
        for (int x = 0; x < kMonitorWidth; ++x) {
            out[static_cast<std::size_t>(y) * kMonitorWidth + x] =
                picture[static_cast<std::size_t>(row) * kScreenWidth + x / 2];
        }
    }
    return out;
}

}  // namespace cs::tools
