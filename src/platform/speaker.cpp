// SPDX-License-Identifier: MIT
#include "platform/speaker.h"

#include "platform/pc/machine.h"
#include "platform/timer.h"

namespace cs {

namespace {

constexpr std::uint8_t kGateBits = 0x03;

}  // namespace

void start_note(std::uint16_t divisor) {
    machine().set_tone_divisor(divisor);
    machine().set_speaker_port(static_cast<std::uint8_t>(machine().speaker_port() | kGateBits));
}

void tone_ticks(std::uint8_t ticks, std::uint16_t divisor) {
    // The wait is armed before the gate opens, so the note ends on a tick boundary.
    begin_tick_wait(ticks);
    start_note(divisor);
    run_tick_wait();
    speaker_off();
    end_tick_wait();
}

void play_tune_ticks(const TickTune& tune) {
    play_notes(tune, tone_ticks);
}

void speaker_off() {
    machine().set_speaker_port(static_cast<std::uint8_t>(machine().speaker_port() & ~kGateBits));
}

}  // namespace cs
