// SPDX-License-Identifier: MIT
// The PC's system-timer ticks on a monotonic clock: tick k falls at
// start + k x 65,536 / 1,193,182 seconds, computed from a fixed base in integer
// arithmetic, so there is no accumulated error and no overflow in years of running.
// The DOS time of day counts the same ticks from midnight.
#pragma once

#include <cstdint>

namespace cs {

// The interval timer's input clock, and channel 0's divisor: the full 65,536.
inline constexpr std::uint64_t kPitHz = 1193182;
inline constexpr std::uint64_t kTickDivisor = 65536;

// The clock of the DOS time-of-day and BIOS tick services, as the word choice reads it.
struct TimeOfDay {
    std::uint16_t bios_ticks;  // low 16 bits of the BIOS tick count since midnight
    std::uint8_t hundredths;   // hundredths of a second of the time of day, 0 to 99
};

// Nanoseconds since the start at which tick k falls (rounded up).
constexpr std::uint64_t tick_time_ns(std::uint64_t k) {
    const unsigned __int128 n = static_cast<unsigned __int128>(k) * kTickDivisor * 1000000000u;
    return static_cast<std::uint64_t>((n + kPitHz - 1) / kPitHz);
}

// Number of tick boundaries that have passed at ns nanoseconds since the start.
constexpr std::uint64_t ticks_at_ns(std::uint64_t ns) {
    const unsigned __int128 n = static_cast<unsigned __int128>(ns) * kPitHz;
    return static_cast<std::uint64_t>(n / (kTickDivisor * 1000000000u));
}

// The time of day at ns nanoseconds since midnight.
constexpr TimeOfDay time_of_day_at_ns(std::uint64_t ns) {
    return {static_cast<std::uint16_t>(ticks_at_ns(ns) & 0xFFFF),
            static_cast<std::uint8_t>(ns / 10'000'000 % 100)};
}

}  // namespace cs
