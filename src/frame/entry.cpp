// SPDX-License-Identifier: MIT
#include "frame/entry.h"

#include <cstdint>
#include <random>
#include <utility>

#include "frame/startup.h"

namespace cs {

void play_own_words(OwnList list) {
    std::random_device device;
    // Two 32-bit draws fill the 64-bit seed; widening the first before the shift keeps its bits.
    use_own_words(std::move(list), std::uint64_t{device()} << 32 | device());
}

void start_program(Machine& pc) {
    set_machine(&pc);
    startup();
}

}  // namespace cs
