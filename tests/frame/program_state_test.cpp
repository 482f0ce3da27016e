// SPDX-License-Identifier: MIT
// Many programs in one process, as the tests run them, behave as programs each in
// a process of its own: whatever one program leaves behind (a list dealt half way,
// a record begun, speech switched off, the mouse's state, the segments) is gone
// when the next starts. The same scripted program is run alone in a fresh process
// and again here after another program has played, and what the two showed, sounded,
// said, announced, recorded and printed must agree byte for byte.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "assets/screen_layout.h"
#include "game/own_words.h"
#include "game/round_record.h"
#include "game/speech.h"
#include "platform/key_words.h"
#include "platform/keyboard.h"
#include "platform/sim/sim_machine.h"
#include "support/scratch_folder.h"
#include "support/sim_run.h"

extern char** environ;

namespace cs::test {
namespace {

// Where the fresh process writes what its program did.
constexpr const char* kOutputVariable = "CLOUDSPELL_PROGRAM_STATE_OUT";

std::uint64_t digest(std::uint64_t hash, const std::uint8_t* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        hash = (hash ^ bytes[i]) * 0x100000001B3ULL;
    }
    return hash;
}

// Everything a person could see, hear or find of a run, as text: the screen, the
// colours and the text screen at every tick, then every speaker change, request to
// the voice, announcement, record, console line and the way the program ended.
class Observed {
  public:
    explicit Observed(SimMachine& pc) {
        pc.on_tick = [this](SimMachine& m) {
            std::uint64_t hash = 0xCBF29CE484222325ULL;
            hash = digest(hash, m.video().data(), m.video().size());
            hash = digest(hash, m.palette().data(), m.palette().size());
            hash = digest(hash, m.text_screen().data(), m.text_screen().size());
            const std::uint8_t mode = static_cast<std::uint8_t>(m.video_mode());
            hash = digest(hash, &mode, 1);
            out_ << "tick " << m.now() << ' ' << hash << '\n';
        };
    }

    std::string finish(const SimMachine& pc, const RunResult& result) {
        for (const SpeakerEvent& e : pc.speaker_events()) {
            out_ << "speaker " << e.tick << ' ' << e.divisor << ' ' << e.on << '\n';
        }
        for (const SpeechEvent& e : pc.spoken()) {
            out_ << "said " << e.tick << ' ' << e.text << '\n';
        }
        for (const SpeechEvent& e : pc.announced()) {
            out_ << "announced " << e.tick << ' ' << e.text << '\n';
        }
        for (const SpeechEvent& e : pc.records()) {
            out_ << "record " << e.tick << ' ' << e.text << '\n';
        }
        for (const bool on : pc.speech_switches()) {
            out_ << "speech " << on << '\n';
        }
        out_ << "console " << pc.console_transcript() << '\n';
        out_ << "shows " << pc.shows() << " blocks held " << pc.blocks_held() << '\n';
        out_ << "end " << result.exited << ' ' << result.status << ' ' << result.tick << '\n';
        return out_.str();
    }

  private:
    std::ostringstream out_;
};

// A player at the keyboard for a few rounds of the game's own words: letters
// loaded and dropped, F1's page and back, speech off and on, a click on a tile,
// then Esc and Y.
std::string scripted_program() {
    SimMachine pc;
    Observed observed(pc);
    pc.key_at(30, kKeyEnter);
    const char* letters = "etaoinshrdlcumwfgypbvkjxqz";
    std::uint64_t tick = 80;
    for (int pass = 0; pass < 3; ++pass) {
        for (const char* c = letters; *c != '\0'; ++c) {
            pc.key_at(tick, letter_key(*c));
            pc.key_at(tick + 4, kKeyEnter);
            tick += 14;
        }
        pc.key_at(tick, kKeyF1);
        pc.key_at(tick + 40, kKeySpace);
        pc.key_at(tick + 80, kKeyF2);
        pc.click_at(tick + 90, kSayKey.x + 2, kSayKey.y + 2);
        pc.key_at(tick + 100, kKeyF2);
        tick += 140;
    }
    pc.key_at(tick, kKeyEsc);
    pc.key_at(tick + 30, letter_key('y'));
    pc.stop_at(tick + 2000);
    const RunResult result = run_program(pc);
    return observed.finish(pc, result);
}

// Another program before it, which leaves as much behind as a program can: its own
// list with sentences dealt part way, say-first on, speech switched off with F2, a
// player's name, clicks, the about page, and a close request in the middle of a round.
void another_program() {
    use_say_first(true);
    use_player("Dee");
    {
        SimMachine pc;
        pc.faults.no_sound = true;
        pc.key_at(10, kKeyEnter);
        for (std::uint64_t tick = 60; tick < 900; tick += 9) {
            pc.key_at(tick, letter_key(static_cast<char>('a' + tick % 26)));
            pc.key_at(tick + 3, kKeyEnter);
        }
        pc.key_at(950, kKeyF3);
        pc.key_at(960, kKeyF1);
        pc.key_at(1000, kKeyEsc);
        pc.key_at(1060, kKeyF2);
        pc.click_at(1080, 40, 150);
        pc.close_at(1100);
        pc.stop_at(3000);
        run_program(pc, {{"OWL", "BEE", "CAT", "DOG"}, {{"OWL", "An owl hoots."}}, "pets.txt"}, 5);
    }
    use_say_first(false);
    use_player({});
}

// What the scripted program did in a process of its own: this test binary started
// again with only the test below, which writes it to a file.
std::string scripted_program_in_fresh_process(const ScratchFolder& folder) {
    const std::string out = folder.path() + "/fresh.txt";
    const std::string variable = std::string(kOutputVariable) + "=" + out;
    std::vector<std::string> environment{variable};
    for (char** e = environ; *e != nullptr; ++e) {
        environment.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& e : environment) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    std::string program = "/proc/self/exe";
    std::string filter = "--gtest_filter=ProgramState.DISABLED_ScriptedProgramAlone";
    std::string also = "--gtest_also_run_disabled_tests";
    char* argv[] = {program.data(), filter.data(), also.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
        ADD_FAILURE() << "cannot start the fresh process";
        return {};
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the fresh process failed";
    return contents(out);
}

TEST(ProgramState, AProgramAfterAnotherIsAsAProgramAlone) {
    const ScratchFolder folder;
    const std::string alone = scripted_program_in_fresh_process(folder);
    ASSERT_NE(alone.find("record "), std::string::npos) << "the script plays no round to its end";
    ASSERT_NE(alone.find("end 1 0 "), std::string::npos) << "the script does not quit with Y";

    another_program();
    const std::string after = scripted_program();
    if (after != alone) {
        // The first line that differs says what was left behind, and when.
        std::istringstream a(alone), b(after);
        std::string line_a, line_b;
        while (std::getline(a, line_a) && std::getline(b, line_b) && line_a == line_b) {
        }
        ADD_FAILURE() << "alone: " << line_a << "\nafter another program: " << line_b;
    }
}

// Run by the test above in a process of its own.
TEST(ProgramState, DISABLED_ScriptedProgramAlone) {
    const char* out = std::getenv(kOutputVariable);
    ASSERT_NE(out, nullptr);
    std::ofstream(out, std::ios::binary) << scripted_program();
}

}  // namespace
}  // namespace cs::test
