// SPDX-License-Identifier: MIT
#include "platform/sim/sim_machine.h"

#include <algorithm>

#include "platform/pc/tick_clock.h"

namespace cs {

// The machine only keeps the back-ends' places until it is asked for anything.
SimMachine::SimMachine() : Machine(host_, display_, sound_) {}
SimMachine::~SimMachine() = default;

void SimMachine::add(const Event& e) {
    // The search starts at next_event_, so a new event never lands among those already delivered.
    // upper_bound puts it after others of the same tick, which keeps the order they were added:
    // with 5 and 9 waiting, another 5 goes between them.
    const auto at = std::upper_bound(
        script_.begin() + static_cast<std::ptrdiff_t>(next_event_), script_.end(), e.tick,
        [](std::uint64_t tick, const Event& other) { return tick < other.tick; });
    script_.insert(at, e);
}

void SimMachine::key_at(std::uint64_t tick, KeyWord key) {
    add({tick, Kind::key, key, 0, 0, false});
}

void SimMachine::mouse_move_at(std::uint64_t tick, int x, int y) {
    add({tick, Kind::move, 0, x, y, false});
}

void SimMachine::mouse_button_at(std::uint64_t tick, bool left_down, int x, int y) {
    add({tick, Kind::button, 0, x, y, left_down});
}

void SimMachine::click_at(std::uint64_t tick, int pixel_x, int pixel_y) {
    // Driver units are two to a pixel across and one down: pixel (100, 50) becomes (200, 50).
    mouse_button_at(tick, true, pixel_x * 2, pixel_y);
    mouse_button_at(tick, false, pixel_x * 2, pixel_y);
}

void SimMachine::close_at(std::uint64_t tick) {
    add({tick, Kind::close, 0, 0, 0, false});
}

void SimMachine::deliver_due_events() {
    while (next_event_ < script_.size() && script_[next_event_].tick <= now_) {
        // Copied, and the index moved on, before anything is called: an insertion into script_
        // meanwhile could move its elements.
        const Event e = script_[next_event_++];
        input_arrived();
        switch (e.kind) {
            case Kind::key:
                if (!key_typed(e.key)) {
                    ++keys_dropped_;
                }
                break;
            case Kind::move:
                mouse_device().device_move(e.x, e.y);
                break;
            case Kind::button:
                // The script says when, not how many: the presses are counted as a
                // desktop counts a double click, by the time of their ticks.
                mouse_device().device_button(
                    e.down, e.x, e.y,
                    e.down ? click_counter_.press(static_cast<double>(tick_time_ns(e.tick)) / 1e6,
                                                  e.x, e.y)
                           : 1);
                break;
            case Kind::close:
                request_close();
                break;
        }
    }
}

void SimMachine::advance_one_tick() {
    ++now_;
    // The stop is tested before delivery, so with stop_at(10) tick 9 is the last whose events and
    // probe run.
    if (now_ >= stop_tick_) {
        throw SimStop{now_};
    }
    deliver_due_events();
    if (on_tick) {
        on_tick(*this);
    }
}

std::uint64_t SimMachine::SimHost::wait_for_tick() {
    sim_.advance_one_tick();
    return 1;
}

void SimMachine::skip_to_next_event() {
    // With the script used up and no stop tick, the loop below could run forever. With a stop tick
    // it goes on until advance_one_tick throws.
    if (next_event_ >= script_.size() && stop_tick_ == UINT64_MAX) {
        throw SimStop{now_};
    }
    // Until something is delivered: an on_tick probe may add events while the clock runs.
    const std::size_t delivered = next_event_;
    // At least one tick passes, even when an event is already due.
    do {
        advance_one_tick();
        deliver_ticks(1);
    } while (next_event_ == delivered);
}

TimeOfDay SimMachine::SimHost::time_of_day() const {
    if (sim_.fixed_time_of_day) {
        return *sim_.fixed_time_of_day;
    }
    // The machine starts at midnight; the time is that of the current tick's boundary.
    return time_of_day_at_ns(tick_time_ns(sim_.now_));
}

std::uint8_t* SimMachine::SimHost::allocate_block(std::uint16_t paragraphs, std::uint8_t& error) {
    ++sim_.allocations_;
    // Failed calls are counted too: with fail_allocation 2, the second call returns null and the
    // third makes block number 3. Counting starts at 1, so 0 matches no call.
    if (sim_.allocations_ == sim_.faults.fail_allocation) {
        error = sim_.faults.allocation_reason;
        return nullptr;
    }
    // A paragraph is 16 bytes, and make_unique zeroes them. When blocks_ grows only the owning
    // pointers move, so the address returned holds until the block is released.
    sim_.blocks_.push_back(
        {std::make_unique<std::uint8_t[]>(std::size_t{paragraphs} * 16), sim_.allocations_});
    return sim_.blocks_.back().memory.get();
}

bool SimMachine::SimHost::release_block(std::uint8_t* block) {
    auto& blocks = sim_.blocks_;
    const auto it = std::find_if(blocks.begin(), blocks.end(),
                                 [block](const HeldBlock& b) { return b.memory.get() == block; });
    // A block whose release is made to fail stays in blocks_, and blocks_held still counts it.
    if (it == blocks.end() || it->number == sim_.faults.fail_release) {
        return false;
    }
    blocks.erase(it);
    return true;
}

int SimMachine::blocks_held() const {
    return static_cast<int>(blocks_.size());
}

void SimMachine::SimHost::exit_process(int status) {
    // Stored before the throw, so the status can be read after the stack unwinds.
    sim_.exit_status = status;
    throw SimExit{status};
}

}  // namespace cs
