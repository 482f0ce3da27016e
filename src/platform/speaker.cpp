#include "platform/speaker.h"

#include "game/scene.h"
#include "platform/machine.h"
#include "platform/timer.h"

namespace cs {

namespace {

constexpr std::uint8_t kGateBits = 0x03;
constexpr std::uint16_t kClickDivisor = 1500;
// The frame-paced pitch values are turned into divisors with this constant, not
// with the timer's own 1,193,182, so a value V sounds at about 0.9 V Hz.
constexpr std::uint32_t kPitchConstant = 1323648;

// Channel 2 in square-wave mode at the divisor, then the gate opened.
void start_note(std::uint16_t divisor) {
    machine().set_tone_divisor(divisor);
    machine().set_speaker_port(static_cast<std::uint8_t>(machine().speaker_port() | kGateBits));
}

void close_gate() {
    machine().set_speaker_port(static_cast<std::uint8_t>(machine().speaker_port() & ~kGateBits));
}

}  // namespace

void click_sound() {
    start_note(kClickDivisor);
    scene_frame();
    scene_frame();
    close_gate();
}

void tone_frames(std::uint8_t duration, std::uint16_t pitch) {
    const auto divisor = static_cast<std::uint16_t>(kPitchConstant / pitch);
    const std::uint8_t kept = machine().speaker_port();
    start_note(divisor);
    const int frames = duration / 2 > 0 ? duration / 2 : 1;
    for (int i = 0; i < frames; ++i) {
        scene_frame();
    }
    machine().set_speaker_port(kept);
}

void play_tune_frames(const Tune& tune) {
    for (int i = 0; tune.pitch[i] != kTuneEnd; ++i) {
        tone_frames(tune.duration[i], tune.pitch[i]);
    }
}

void tone_ticks(std::uint8_t ticks, std::uint16_t divisor) {
    // The wait is armed before the gate opens, so the note ends on a tick boundary.
    begin_tick_wait(ticks);
    start_note(divisor);
    run_tick_wait();
    close_gate();
    end_tick_wait();
}

void play_tune_ticks(const Tune& tune) {
    for (int i = 0; tune.pitch[i] != kTuneEnd; ++i) {
        tone_ticks(tune.duration[i], tune.pitch[i]);
    }
}

void speaker_off() {
    close_gate();
}

}  // namespace cs
