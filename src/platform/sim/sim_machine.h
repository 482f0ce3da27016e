// SPDX-License-Identifier: MIT
// The simulated PC for tests: a virtual tick clock whose waits advance at once,
// scripted keys, mouse events and close requests due at given ticks, captured
// screen, console, speaker and exit status, and injectable faults.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/pc_machine.h"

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
    bool no_sound = false;
};

// Calls of the program whose order against the screen's content tests judge.
enum class SimCall { pointer_hidden, pointer_shown, speaker_changed };

struct SpeakerEvent {
    std::uint64_t tick;
    std::uint16_t divisor;
    bool on;  // gate bits 0 and 1 both set
};

// A request to the machine's voice: say the text, or (an empty text) stop saying.
struct SpeechEvent {
    std::uint64_t tick;
    std::string text;
};

class SimMachine : public PcMachine {
  public:
    SimMachine();
    ~SimMachine() override;

    SimFaults faults;
    // Called after each tick of the virtual clock, before the tick handler.
    std::function<void(SimMachine&)> on_tick;
    // Called after each pointer and speaker call, with the machine as it is then.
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
    int blocks_held() const;
    int exit_status = -1;

    bool vga_present() override { return !faults.no_display; }
    std::uint8_t* allocate_block(std::uint16_t paragraphs, std::uint8_t& error) override;
    bool release_block(std::uint8_t* block) override;
    TimeOfDay time_of_day() override;
    void collect_input() override { deliver_due_events(); }
    [[noreturn]] void exit_process(int status) override;

  protected:
    bool take_key(KeyWord& key) override;
    void doze() override;
    void do_wait_for_tick() override;
    void do_wait_for_input() override;
    bool do_mouse_reset() override;
    void do_mouse_show() override;
    void do_mouse_hide() override;
    void console_output(std::string_view text) override { console_.append(text); }
    void speaker_changed() override;
    void do_say(std::string_view text) override { spoken_.push_back({now_, std::string(text)}); }
    void do_stop_saying() override { spoken_.push_back({now_, {}}); }

  private:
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
    void show() { ++shows_; }
    // The program waits with nothing due: jump the clock to the next event.
    void skip_to_next_event();
    void advance_one_tick();

    std::vector<Event> script_;  // sorted by tick, stable
    std::size_t next_event_ = 0;
    std::uint64_t now_ = 0;
    std::uint64_t stop_tick_ = UINT64_MAX;
    std::uint64_t shows_ = 0;
    int keys_dropped_ = 0;
    std::string console_;
    std::vector<SpeakerEvent> speaker_events_;
    std::vector<SpeechEvent> spoken_;
    struct HeldBlock {
        std::unique_ptr<std::uint8_t[]> memory;
        int number;
    };
    std::vector<HeldBlock> blocks_;
    int allocations_ = 0;
};

}  // namespace cs
