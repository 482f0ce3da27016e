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

void exit_process(int status) {
    current_machine->exit_process(status);
    std::abort();  // a machine's exit_process does not return
}

}  // namespace cs
