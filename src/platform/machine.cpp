// SPDX-License-Identifier: MIT
#include "platform/machine.h"

#include <cstdlib>

namespace cs {

namespace {
Machine* current_machine = nullptr;
}

Machine& machine() {
    return *current_machine;
}

void set_machine(Machine* m) {
    current_machine = m;
}

bool Machine::read_key(KeyWord& key) {
    if (take_key(key)) {
        note_activity();
        return true;
    }
    if (polled_empty_) {  // polled in a loop with nothing done in between
        doze();
    }
    polled_empty_ = true;
    return false;
}

void exit_process(int status) {
    current_machine->exit_process(status);
    std::abort();  // a machine's exit_process does not return
}

}  // namespace cs
