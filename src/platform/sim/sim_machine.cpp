// SPDX-License-Identifier: MIT
#include "platform/sim/sim_machine.h"

#include <algorithm>

#include "platform/tick_clock.h"

namespace cs {

SimMachine::SimMachine() = default;
SimMachine::~SimMachine() = default;

void SimMachine::add(const Event& e) {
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
    mouse_button_at(tick, true, pixel_x * 2, pixel_y);
    mouse_button_at(tick, false, pixel_x * 2, pixel_y);
}

void SimMachine::close_at(std::uint64_t tick) {
    add({tick, Kind::close, 0, 0, 0, false});
}

void SimMachine::deliver_due_events() {
    while (next_event_ < script_.size() && script_[next_event_].tick <= now_) {
        const Event e = script_[next_event_++];
        note_activity();
        switch (e.kind) {
            case Kind::key:
                if (!keys_.push(e.key)) {
                    ++keys_dropped_;
                }
                break;
            case Kind::move:
                mouse_.device_move(e.x, e.y);
                break;
            case Kind::button:
                mouse_.device_button(e.down, e.x, e.y);
                break;
            case Kind::close:
                request_close();
                break;
        }
    }
}

void SimMachine::advance_one_tick() {
    ++now_;
    if (now_ >= stop_tick_) {
        throw SimStop{now_};
    }
    deliver_due_events();
    if (on_tick) {
        on_tick(*this);
    }
    deliver_ticks(1);
}

void SimMachine::do_wait_for_tick() {
    show();
    advance_one_tick();
}

void SimMachine::skip_to_next_event() {
    if (next_event_ >= script_.size() && stop_tick_ == UINT64_MAX) {
        throw SimStop{now_};
    }
    // Until something is delivered: an on_tick probe may add events while the clock runs.
    const std::size_t delivered = next_event_;
    do {
        advance_one_tick();
    } while (next_event_ == delivered);
}

bool SimMachine::take_key(KeyWord& key) {
    show();
    deliver_due_events();
    return keys_.pop(key);
}

// The program is waiting in a loop: nothing changes before the next event.
void SimMachine::doze() {
    skip_to_next_event();
}

void SimMachine::do_wait_for_input() {
    show();
    skip_to_next_event();
}

TimeOfDay SimMachine::time_of_day() {
    // The machine starts at midnight; the time is that of the current tick's boundary.
    return time_of_day_at_ns(tick_time_ns(now_));
}

std::uint8_t* SimMachine::allocate_block(std::uint16_t paragraphs, std::uint8_t& error) {
    ++allocations_;
    if (allocations_ == faults.fail_allocation) {
        error = faults.allocation_reason;
        return nullptr;
    }
    blocks_.push_back(
        {std::make_unique<std::uint8_t[]>(std::size_t{paragraphs} * 16), allocations_});
    return blocks_.back().memory.get();
}

bool SimMachine::release_block(std::uint8_t* block) {
    const auto it = std::find_if(blocks_.begin(), blocks_.end(),
                                 [block](const HeldBlock& b) { return b.memory.get() == block; });
    if (it == blocks_.end() || it->number == faults.fail_release) {
        return false;
    }
    blocks_.erase(it);
    return true;
}

int SimMachine::blocks_held() const {
    return static_cast<int>(blocks_.size());
}

bool SimMachine::do_mouse_reset() {
    mouse_.present = !faults.no_mouse;
    return PcMachine::do_mouse_reset();
}

void SimMachine::do_mouse_show() {
    PcMachine::do_mouse_show();
    report(SimCall::pointer_shown);
}

void SimMachine::do_mouse_hide() {
    PcMachine::do_mouse_hide();
    report(SimCall::pointer_hidden);
}

void SimMachine::exit_process(int status) {
    exit_status = status;
    throw SimExit{status};
}

void SimMachine::speaker_changed() {
    if (!faults.no_sound) {
        speaker_events_.push_back({now_, tone_divisor(), speaker_on()});
    }
    report(SimCall::speaker_changed);
}

}  // namespace cs
