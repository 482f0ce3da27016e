// SPDX-License-Identifier: MIT
#include "platform/web/web_sound.h"

// The page side, in web/cloudspell_lib.js.
extern "C" {
int cs_web_sound_rate();  // 0 until the audio output takes samples
void cs_web_play(const float* samples, int count);
void cs_web_sound_quiet();  // no samples until the next sound: the output may rest
void cs_web_say(const char* text, int length);
void cs_web_stop_saying();
}

namespace cs {

void WebSound::speaker_changed(std::uint64_t tick, SpeakerState state) {
    // The game changes the speaker right after a tick: the change belongs on that
    // tick's boundary, so every note lasts exactly its ticks, whatever the page's lag.
    speaker_.change(tick, state);
}

void WebSound::say(std::uint64_t /*tick*/, std::string_view text) {
    cs_web_say(text.data(), static_cast<int>(text.size()));
}

void WebSound::stop_saying() {
    cs_web_stop_saying();
}

void WebSound::feed(std::uint64_t now_ns) {
    if (!speaker_.started()) {
        // Only an output at the synthesiser's rate plays the notes at their pitch.
        if (cs_web_sound_rate() != static_cast<int>(kSampleRate)) {
            return;
        }
        speaker_.start(now_ns);
    }
    if (speaker_.quiet()) {
        speaker_.skip_until(now_ns);  // the output plays silence when it has no samples
        cs_web_sound_quiet();
        return;
    }
    samples_.clear();
    speaker_.render_until(now_ns, samples_);
    if (!samples_.empty()) {
        cs_web_play(samples_.data(), static_cast<int>(samples_.size()));
    }
}

}  // namespace cs
