// SPDX-License-Identifier: MIT
// The PC's system-timer ticks on a monotonic clock: tick k falls at
// start + k x 65,536 / 1,193,182 seconds, computed from a fixed base in integer
// arithmetic, so there is no accumulated error and no overflow in years of running.
#pragma once

#include <cstdint>

namespace cs {

inline constexpr std::uint64_t kPitHz = 1193182;
inline constexpr std::uint64_t kTickDivisor = 65536;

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

}  // namespace cs
