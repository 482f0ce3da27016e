// SPDX-License-Identifier: MIT
// The simulated PC for tests: a virtual tick clock whose waits advance at once,
// scripted keys, mouse events and close requests due at given ticks, captured
// screen, console, speaker and exit status, and injectable faults. Its three
// back-ends are small classes of its own that keep their state here, where the
// tests read it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/click_counter.h"
#include "platform/pc/display.h"
#include "platform/pc/host.h"
#include "platform/pc/machine.h"
#include "platform/pc/sound_output.h"

namespace cs {

// Thrown by exit_process: the simulated program ended with this status.
struct SimExit {
    int status;
};
// Thrown when the program waits for input that the script will never bring, or
// when the clock reaches the stop tick: the run is over, the state is left as is.
struct SimStop {
    std::uint64_t tick;
};

struct SimFaults {
    bool no_display = false;
    int fail_allocation = 0;  // 1-based number of the allocation that fails, 0 none
    std::uint8_t allocation_reason = 8;
    int fail_release = 0;  // 1-based allocation number of the block whose release fails
    bool no_mouse = false;
    bool no_sound = false;  // the sound output does not start: the game plays in silence
};

// Calls of the program whose order against the screen's content tests judge.
enum class SimCall {
    pointer_hidden,
    pointer_shown,
    speaker_changed,
    waiting_for_any_key,
    done_waiting_for_any_key,
    waiting_for_answer,
    done_waiting_for_answer,
    said
};

struct SpeakerEvent {
    std::uint64_t tick;
    std::uint16_t divisor;
    bool on;  // gate bits 0 and 1 both set
};

// A request to the machine's voice: say the text, or (an empty text) stop saying.
// Also a line announced to a screen reader, and a round's record kept.
struct SpeechEvent {
    std::uint64_t tick;
    std::string text;
};

class SimMachine : public Machine {
  public:
    SimMachine();
    ~SimMachine();

    SimFaults faults;
    // The time of day the test sets; unset, the virtual clock's own (from midnight).
    std::optional<TimeOfDay> fixed_time_of_day;
    // The local date and time the machine gives every record.
    std::string date_time = "2026-05-04T09:30:00+02:00";
    // Called after each tick of the virtual clock, before the tick handler.
    std::function<void(SimMachine&)> on_tick;
    // Called after each pointer, speaker and voice call, with the machine as it is then.
    std::function<void(SimMachine&, SimCall)> on_call;

    // The script: events due at a tick of the virtual clock. Events due at the same
    // tick arrive together, as one batch of input: a key and a click given the same
    // tick reach the program at the same moment.
    void key_at(std::uint64_t tick, KeyWord key);
    void mouse_move_at(std::uint64_t tick, int x, int y);  // driver units
    void mouse_button_at(std::uint64_t tick, bool left_down, int x, int y);
    void click_at(std::uint64_t tick, int pixel_x, int pixel_y);  // press and release
    void close_at(std::uint64_t tick);
    void stop_at(std::uint64_t tick) { stop_tick_ = tick; }

    std::uint64_t now() const { return now_; }
    int keys_dropped() const { return keys_dropped_; }
    int keys_waiting() const { return keys_.size(); }
    std::uint64_t shows() const { return shows_; }
    const std::string& console_transcript() const { return console_; }
    const std::vector<SpeakerEvent>& speaker_events() const { return speaker_events_; }
    const std::vector<SpeechEvent>& spoken() const { return spoken_; }
    // Each switch of speech reported to the display: on (true) or off.
    const std::vector<bool>& speech_switches() const { return speech_switches_; }
    const std::vector<SpeechEvent>& announced() const { return announced_; }
    // Each round's record kept, with the tick it was kept at.
    const std::vector<SpeechEvent>& records() const { return records_; }
    int blocks_held() const;
    int exit_status = -1;

  private:
    // The host: the virtual clock and the script, memory with its faults, the
    // console's capture and the round records kept.
    class SimHost final : public Host {
      public:
        explicit SimHost(SimMachine& sim) : sim_(sim) {}
        std::uint64_t current_tick() const override { return sim_.now_; }
        TimeOfDay time_of_day() const override;
        std::string local_date_time() const override { return sim_.date_time; }
        void keep_record(std::string_view row) override {
            sim_.records_.push_back({sim_.now_, std::string(row)});
        }
        std::uint64_t wait_for_tick() override;
        void collect_input() override { sim_.deliver_due_events(); }
        // The program is waiting in a loop: nothing changes before the next event.
        void doze() override { sim_.skip_to_next_event(); }
        void wait_for_input() override { sim_.skip_to_next_event(); }
        bool mouse_present() const override { return !sim_.faults.no_mouse; }
        std::uint8_t* allocate_block(std::uint16_t paragraphs, std::uint8_t& error) override;
        bool release_block(std::uint8_t* block) override;
        void console_output(std::string_view text) override { sim_.console_.append(text); }
        [[noreturn]] void exit_process(int status) override;

      private:
        SimMachine& sim_;
    };
    // A monitor that counts the pictures shown and reports the pointer's calls.
    class Monitor final : public Display {
      public:
        explicit Monitor(SimMachine& sim) : sim_(sim) {}
        bool open() override { return !sim_.faults.no_display; }
        void show(const Machine& /*pc*/) override { ++sim_.shows_; }
        void toggle_full_screen() override {}
        void pointer_shown_or_hidden(bool shown) override {
            sim_.report(shown ? SimCall::pointer_shown : SimCall::pointer_hidden);
        }
        void speech_switched(bool on) override { sim_.speech_switches_.push_back(on); }
        void announce(std::string_view text) override {
            sim_.announced_.push_back({sim_.now_, std::string(text)});
        }
        void waiting_for_any_key(bool waiting) override {
            sim_.report(waiting ? SimCall::waiting_for_any_key : SimCall::done_waiting_for_any_key);
        }
        void waiting_for_answer(bool waiting) override {
            sim_.report(waiting ? SimCall::waiting_for_answer : SimCall::done_waiting_for_answer);
        }

      private:
        SimMachine& sim_;
    };
    // A speaker that records every change, and a voice that records every request.
    class Recorder final : public SoundOutput {
      public:
        explicit Recorder(SimMachine& sim) : sim_(sim) {}
        bool open() override { return !sim_.faults.no_sound; }
        void speaker_changed(std::uint64_t tick, SpeakerState state) override {
            sim_.speaker_events_.push_back({tick, state.divisor, state.on});
            sim_.report(SimCall::speaker_changed);
        }
        void say(std::uint64_t tick, std::string_view text) override {
            sim_.spoken_.push_back({tick, std::string(text)});
            sim_.report(SimCall::said);
        }
        void stop_saying() override { sim_.spoken_.push_back({sim_.now_, {}}); }

      private:
        SimMachine& sim_;
    };

    enum class Kind { key, move, button, close };
    struct Event {
        std::uint64_t tick;
        Kind kind;
        KeyWord key;
        int x, y;
        bool down;
    };
    void add(const Event& e);
    void report(SimCall call) {
        if (on_call) {
            on_call(*this, call);
        }
    }
    void deliver_due_events();
    // The program waits with nothing due: jump the clock to the next event.
    void skip_to_next_event();
    void advance_one_tick();

    std::vector<Event> script_;  // sorted by tick, stable
    ClickCounter click_counter_;
    std::size_t next_event_ = 0;
    std::uint64_t now_ = 0;
    std::uint64_t stop_tick_ = UINT64_MAX;
    std::uint64_t shows_ = 0;
    int keys_dropped_ = 0;
    std::string console_;
    std::vector<SpeakerEvent> speaker_events_;
    std::vector<SpeechEvent> spoken_;
    std::vector<bool> speech_switches_;
    std::vector<SpeechEvent> announced_;
    std::vector<SpeechEvent> records_;
    struct HeldBlock {
        std::unique_ptr<std::uint8_t[]> memory;
        int number;
    };
    std::vector<HeldBlock> blocks_;
    int allocations_ = 0;

    SimHost host_{*this};
    Monitor display_{*this};
    Recorder sound_{*this};
};

}  // namespace cs
