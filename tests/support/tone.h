// SPDX-License-Identifier: MIT
// The pitch of a stretch of the speaker's samples, as a tuner would hear it.
#pragma once

#include <cstddef>
#include <vector>

namespace cs::test {

// The speaker's samples a second.
inline constexpr double kSamplesPerSecond = 48000;

// Frequency from the rising zero crossings in [from, to), each placed between its
// two samples by interpolation; 0 when fewer than two crossings fall there.
template <typename Sample>
double measured_hz(const std::vector<Sample>& x, std::size_t from, std::size_t to) {
    double first = -1, last = -1;
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        const double before = x[i - 1], now = x[i];
        if (before < 0 && now >= 0) {
            const double at = static_cast<double>(i - 1) + -before / (now - before);
            if (first < 0) {
                first = at;
            }
            last = at;
            ++crossings;
        }
    }
    return crossings < 2 ? 0 : (crossings - 1) * kSamplesPerSecond / (last - first);
}

}  // namespace cs::test
