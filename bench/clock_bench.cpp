// SPDX-License-Identifier: MIT
// How well the real machine keeps the system timer's ticks: the lateness of each
// wake-up against its ideal tick boundary over many one-tick waits, and the
// drift after them. Needs a display (run it through bench/clock.sh).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/pc/tick_clock.h"
#include "platform/sdl/sdl_machine.h"
#include "platform/timer.h"

int main(int argc, char** argv) {
    const int waits = argc > 1 ? std::atoi(argv[1]) : 1000;
    cs::SdlMachine pc;
    cs::set_machine(&pc);
    if (!pc.vga_present()) {
        std::fprintf(stderr, "clock_bench: no display\n");
        return 1;
    }
    pc.set_graphics_mode();
    cs::wait_ticks(1);  // start on a boundary
    const std::uint64_t first_tick = pc.current_tick();
    std::vector<double> lateness_ms;
    lateness_ms.reserve(waits);
    for (int i = 0; i < waits; ++i) {
        cs::wait_ticks(1);
        const std::uint64_t now = pc.elapsed_ns();
        const std::uint64_t boundary = cs::tick_time_ns(cs::ticks_at_ns(now));
        lateness_ms.push_back(static_cast<double>(now - boundary) / 1e6);
    }
    const std::uint64_t ticks_passed = pc.current_tick() - first_tick;
    std::sort(lateness_ms.begin(), lateness_ms.end());
    const auto at = [&](double q) {
        return lateness_ms[static_cast<std::size_t>(q * (waits - 1))];
    };
    std::printf("one-tick waits:            %d\n", waits);
    std::printf("wake-up after boundary:    median %.3f ms, 99th percentile %.3f ms, max %.3f ms\n",
                at(0.5), at(0.99), lateness_ms.back());
    std::printf("drift:                     %lld ticks (%llu ticks passed for %d waits)\n",
                static_cast<long long>(ticks_passed) - waits,
                static_cast<unsigned long long>(ticks_passed), waits);
    return 0;
}
