// SPDX-License-Identifier: MIT
// The synthesiser's cost for one second of audio (48,000 samples).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "platform/pc/speaker_state.h"
#include "platform/pc/synth.h"

namespace cs {
namespace {

constexpr std::size_t kBuffer = 1024;

// Renders one second in device-sized buffers; `change` schedules what happens in it.
template <typename Schedule>
void render_seconds(benchmark::State& state, Schedule change) {
    Synth synth;
    std::array<std::int16_t, kBuffer> out{};
    for (auto _ : state) {
        change(synth);
        for (std::uint64_t done = 0; done < kSampleRate; done += kBuffer) {
            synth.render(out.data(), out.size());
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kSampleRate));
}

// A note held the whole second.
void BM_SynthHeldNote(benchmark::State& state) {
    render_seconds(state, [](Synth& synth) { synth.schedule(synth.position(), {4560, true}); });
}
BENCHMARK(BM_SynthHeldNote);

// A new note every tick, as in the busiest tune, with its gate closing and reopening.
void BM_SynthNoteEveryTick(benchmark::State& state) {
    render_seconds(state, [](Synth& synth) {
        const std::uint16_t divisors[] = {4560, 3416, 3043, 2711, 2559, 2280};
        const std::uint64_t start = synth.position();
        for (std::uint64_t tick = 0; tick < 18; ++tick) {
            const std::uint64_t at = start + ticks_to_samples(tick);
            synth.schedule(at, {divisors[(tick + 1) % 6], false});
            synth.schedule(at, {divisors[tick % 6], true});
        }
    });
}
BENCHMARK(BM_SynthNoteEveryTick);

// Silence: the gate closed.
void BM_SynthSilence(benchmark::State& state) {
    render_seconds(state, [](Synth& synth) { synth.schedule(synth.position(), {4560, false}); });
}
BENCHMARK(BM_SynthSilence);

}  // namespace
}  // namespace cs
