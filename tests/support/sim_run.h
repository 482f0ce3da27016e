// SPDX-License-Identifier: MIT
// Runs the whole program on a simulated machine, as a test's player.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/own_words.h"
#include "platform/sim/sim_machine.h"

namespace cs::test {

struct RunResult {
    bool exited;         // the program ended through exit_process
    int status;          // its exit status when it did
    std::uint64_t tick;  // the virtual clock at the end of the run
};

// Starts the program from scratch on the machine and runs it until it exits, the
// script runs dry or the stop tick is reached. A list of own words (capital
// letters, as read_word_list gives them, with their sentences) is chosen before start-up, as the
// program's entry does, and dealt in the order the seed decides.
RunResult run_program(SimMachine& pc, const OwnList& own_words = {},
                      std::uint64_t own_words_seed = 1);

// Key words as the keyboard delivers them.
KeyWord letter_key(char c);  // 'a' to 'z' or 'A' to 'Z'
inline constexpr KeyWord kKeyEnter = 0x1C0D;
inline constexpr KeyWord kKeyKeypadEnter = 0xE00D;
inline constexpr KeyWord kKeyEsc = 0x011B;
inline constexpr KeyWord kKeyBackspace = 0x0E08;
inline constexpr KeyWord kKeySpace = 0x3920;
inline constexpr KeyWord kKeyFunction1 = 0x3B00;
inline constexpr KeyWord kKeyFunction2 = 0x3C00;
inline constexpr KeyWord kKeyFunction3 = 0x3D00;

}  // namespace cs::test
