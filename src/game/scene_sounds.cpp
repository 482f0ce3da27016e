// SPDX-License-Identifier: MIT
#include "game/scene_sounds.h"

#include "game/scene.h"
#include "platform/pc/machine.h"
#include "platform/speaker.h"

namespace cs {

namespace {

constexpr std::uint16_t kClickDivisor = 1500;
// The frame-paced pitch values are turned into divisors with this constant, not
// with the timer's own 1,193,182, so a value V sounds at about 0.9 V Hz.
constexpr std::uint32_t kPitchConstant = 1323648;

}  // namespace

void click_sound() {
    start_note(kClickDivisor);
    scene_frame();
    scene_frame();
    speaker_off();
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

void play_tune_frames(const FrameTune& tune) {
    play_notes(tune, tone_frames);
}

}  // namespace cs
