// SPDX-License-Identifier: MIT
// Whether speech delays the game's ticks: a thread standing in for the game wakes
// at every tick boundary (54.925 ms) and notes how late it woke, while a thread
// standing in for the sound device takes 1,024 samples every 21.3 ms. Run once
// without speech and once with the desktop's voice asked for a word or a letter
// every few ticks, as a round does at its busiest. Prints the lateness's median and
// 99th percentile for each, and how long the voice took from a request to its first
// sample.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/sdl/espeak_voice.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTick = std::chrono::nanoseconds(54'925'400);
constexpr int kTicks = 600;  // 33 s
constexpr int kTicksPerRequest = 6;
const char* const kTexts[] = {"bison", "E", "rabbit", "Q", "ox", "M"};

double percentile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))];
}

void run(bool speech) {
    cs::EspeakVoice voice;
    if (speech) {
        voice.open({});
    }
    std::atomic<bool> done{false};
    std::atomic<long long> asked_ns{0};
    std::vector<double> first_sample_ms;
    const Clock::time_point start = Clock::now();
    auto since_start = [start] {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
    };
    std::thread device([&] {
        std::vector<std::int16_t> out(1024);
        cs::SpeechClock clock;
        auto next = Clock::now();
        while (!done) {
            std::fill(out.begin(), out.end(), 0);
            clock.now_ns = static_cast<std::uint64_t>(since_start());
            if (voice.mix(out.data(), out.size(), clock) > 0 && asked_ns != 0) {
                first_sample_ms.push_back(static_cast<double>(since_start() - asked_ns) / 1e6);
                asked_ns = 0;
            }
            clock.position += out.size();
            next += std::chrono::microseconds(21333);
            std::this_thread::sleep_until(next);
        }
    });
    std::vector<double> late_ms;
    for (int tick = 1; tick <= kTicks; ++tick) {
        std::this_thread::sleep_until(start + tick * kTick);
        late_ms.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - (start + tick * kTick))
                .count());
        if (speech && tick % kTicksPerRequest == 0) {
            asked_ns = since_start();
            voice.say(kTexts[(tick / kTicksPerRequest) % std::size(kTexts)],
                      static_cast<std::uint64_t>(tick));
        }
    }
    done = true;
    device.join();
    std::printf("%-14s tick lateness median %.3f ms, p99 %.3f ms (%d ticks)",
                speech ? "with speech" : "without speech", percentile(late_ms, 0.5),
                percentile(late_ms, 0.99), kTicks);
    if (speech && !first_sample_ms.empty()) {
        std::printf("; request to first sample median %.1f ms, p99 %.1f ms",
                    percentile(first_sample_ms, 0.5), percentile(first_sample_ms, 0.99));
    }
    std::printf("\n");
}

}  // namespace

int main() {
    run(false);
    run(true);
}
