// SPDX-License-Identifier: MIT
#include "support/sim_run.h"

#include "frame/startup.h"
#include "game/own_words.h"

namespace cs::test {

// A run leaves startup by exception: SimExit gives the status and the clock at that moment,
// SimStop carries its own tick. The reset comes first, so the own words chosen after it survive
// into startup.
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

}  // namespace cs::test
