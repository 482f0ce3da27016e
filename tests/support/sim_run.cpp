// SPDX-License-Identifier: MIT
#include "support/sim_run.h"

#include "frame/startup.h"
#include "game/own_words.h"

namespace cs::test {

RunResult run_program(SimMachine& pc, const OwnList& own_words, std::uint64_t own_words_seed) {
    reset_program_state();
    if (!own_words.words.empty()) {
        use_own_words(own_words, own_words_seed);
    }
    set_machine(&pc);
    try {
        startup();
    } catch (const SimExit& e) {
        return {true, e.status, pc.now()};
    } catch (const SimStop& s) {
        return {false, 0, s.tick};
    }
    return {false, 0, pc.now()};  // startup never returns; kept for the compiler
}

KeyWord letter_key(char c) {
    // Scan codes of the letter keys, A to Z.
    static constexpr std::uint8_t kScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                               0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                               0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    const int index = (c >= 'a') ? c - 'a' : c - 'A';
    return static_cast<KeyWord>(kScan[index] << 8 | static_cast<std::uint8_t>(c));
}

}  // namespace cs::test
