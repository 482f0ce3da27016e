// SPDX-License-Identifier: MIT
// The real game on the real machine, with a clock on every picture shown: the
// desktop's back-ends assembled as the program's machine assembles them, the window
// watched through a display that forwards to it and times each picture it shows. At exit
// (SIGTERM or the window closed) it writes to standard error: when the first
// picture (the title) was shown, on the system clock; how long after each key
// press the picture below the sky band changed; and, for every scene frame (a
// picture in which only the band changed), how far its presentation fell after
// its tick boundary, with the ticks it spans, for the frames after the last key
// and for the whole run. bench/measure.sh, bench/speech_frames.sh and
// bench/record_frames.sh drive it; --no-speech, --words FILE and --no-record act
// as they do in the game (the records go where the game keeps them).
#define SDL_MAIN_HANDLED
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "assets/screen_layout.h"
#include "frame/command_line.h"
#include "frame/entry.h"
#include "game/round_record.h"
#include "game/speech.h"
#include "platform/pc/display.h"
#include "platform/pc/machine.h"
#include "platform/pc/tick_clock.h"
#include "platform/sdl/espeak_voice.h"
#include "platform/sdl/record_file.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_host.h"

namespace {

constexpr std::size_t kBandBytes = std::size_t{cs::kSkyBandRows} * cs::kScreenWidth;
// A tick's length in seconds, for the drift against the ideal tick grid.
constexpr double kTickSeconds =
    static_cast<double>(cs::kTickDivisor) / static_cast<double>(cs::kPitHz);

class TimedMachine;
TimedMachine* pc = nullptr;
std::array<std::uint8_t, cs::kScreenBytes> last_picture{};
long long first_picture_unix_ns = 0;
std::uint64_t key_ns = 0;  // when the oldest unanswered key arrived; 0 none
std::vector<double> key_latency_ms;
struct SceneFrame {
    std::uint64_t tick;
    double late_ms;
    long long unix_ns;
};
std::vector<SceneFrame> frames;   // since the last key
std::vector<double> all_late_ms;  // every scene frame's lateness

long long unix_now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void picture_shown();

// The window, and a clock read after every picture it shows.
class TimedDisplay final : public cs::Display {
  public:
    explicit TimedDisplay(cs::SdlDisplay& window) : window_(window) {}
    bool open() override { return window_.open(); }
    void show(const cs::Machine& machine) override {
        if (window_.update_picture(machine)) {
            window_.present();
            picture_shown();
        }
    }
    void toggle_full_screen() override { window_.toggle_full_screen(); }

  private:
    cs::SdlDisplay& window_;
};

// The desktop machine as cs::SdlMachine assembles it, shown through TimedDisplay.
class TimedMachine final : public cs::Machine {
  public:
    explicit TimedMachine(std::string records_path)
        : Machine(host_, timed_, audio_),
          host_(*this, window_, std::move(records_path), std::string(cs::kRecordHeader)),
          audio_(host_.start(), voice_, std::string()) {}
    std::uint64_t elapsed_ns() const { return host_.elapsed_ns(); }

  private:
    cs::SdlDisplay window_;
    TimedDisplay timed_{window_};
    cs::SdlHost host_;
    cs::EspeakVoice voice_;  // outlives the audio device, which mixes its speech
    cs::SdlAudio audio_;
};

void picture_shown() {
    const std::uint64_t now = pc->elapsed_ns();
    const std::uint8_t* picture = pc->video_memory();
    if (first_picture_unix_ns == 0) {
        first_picture_unix_ns = unix_now_ns();
    }
    const bool below_changed = std::memcmp(picture + kBandBytes, last_picture.data() + kBandBytes,
                                           cs::kScreenBytes - kBandBytes) != 0;
    const bool band_changed = std::memcmp(picture, last_picture.data(), kBandBytes) != 0;
    if (below_changed && key_ns != 0) {
        key_latency_ms.push_back(static_cast<double>(now - key_ns) / 1e6);
        key_ns = 0;
    } else if (!below_changed && band_changed) {
        const std::uint64_t tick = cs::ticks_at_ns(now);
        const double late_ms = static_cast<double>(now - cs::tick_time_ns(tick)) / 1e6;
        frames.push_back({tick, late_ms, unix_now_ns()});
        all_late_ms.push_back(late_ms);
    }
    std::memcpy(last_picture.data(), picture, cs::kScreenBytes);
}

int SDLCALL watch_keys(void*, SDL_Event* event) {
    if (event->type == SDL_KEYDOWN) {
        frames.clear();  // the frames reported are those after the last key
        if (key_ns == 0) {
            key_ns = pc->elapsed_ns();
        }
    }
    return 1;
}

double percentile(std::vector<double> values, double q) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))];
}

void report() {
    std::fprintf(stderr, "first_picture_unix_ns %lld\n", first_picture_unix_ns);
    for (const double ms : key_latency_ms) {
        std::fprintf(stderr, "key_latency_ms %.3f\n", ms);
    }
    std::vector<double> late;
    for (const SceneFrame& f : frames) {
        late.push_back(f.late_ms);
    }
    if (!all_late_ms.empty()) {
        std::fprintf(stderr, "all_frames %zu late_ms median %.3f p99 %.3f max %.3f\n",
                     all_late_ms.size(), percentile(all_late_ms, 0.5),
                     percentile(all_late_ms, 0.99), percentile(all_late_ms, 1.0));
    }
    std::fprintf(stderr, "scene_frames %zu\n", frames.size());
    if (frames.size() < 2) {
        return;
    }
    std::fprintf(stderr, "frame_late_ms median %.3f p99 %.3f max %.3f\n", percentile(late, 0.5),
                 percentile(late, 0.99), percentile(late, 1.0));
    // Drift: the frames against the ideal tick grid, first to last.
    const SceneFrame& first = frames.front();
    const SceneFrame& last = frames.back();
    const std::uint64_t ticks = last.tick - first.tick;
    const double ideal_s = static_cast<double>(ticks) * kTickSeconds;
    const double wall_s = static_cast<double>(last.unix_ns - first.unix_ns) / 1e9;
    std::fprintf(stderr,
                 "span_ticks %llu frames_missing %llu wall_s %.3f ideal_s %.3f drift_ms %.3f\n",
                 static_cast<unsigned long long>(ticks),
                 static_cast<unsigned long long>(ticks + 1 - frames.size()), wall_s, ideal_s,
                 (wall_s - ideal_s) * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
    const cs::CommandLine line = cs::read_command_line(argc, argv);
    cs::use_speech(line.speech);
    if (!line.words_path.empty()) {
        cs::WordsFile list = cs::load_words_file(line.words_path, true);
        cs::play_own_words({std::move(list.words), std::move(list.sentences), "bench"});
    }
    frames.reserve(1 << 16);
    all_late_ms.reserve(1 << 16);
    key_latency_ms.reserve(1024);
    TimedMachine machine(line.record ? cs::records_path() : std::string());
    pc = &machine;
    SDL_AddEventWatch(watch_keys, nullptr);
    std::atexit(report);
    cs::start_program(machine);
}
