// SPDX-License-Identifier: MIT
// The desktop host, on SDL2: a monotonic clock for the system timer, the window's
// keyboard and mouse events, the heap, standard output for the console, the
// records file, and the process.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc/machine.h"
#include "platform/real_time/real_time_host.h"
#include "platform/sdl/record_file.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/terminal_text.h"

namespace cs {

class SdlHost final : public RealTimeHost {
  public:
    // The rounds' records go to the file at records_path (empty: none are kept).
    SdlHost(Machine& pc, SdlDisplay& display, std::string records_path, std::string records_header);

    // The clock's origin, which the sound output shares.
    std::chrono::steady_clock::time_point start() const { return start_; }
    std::uint64_t elapsed_ns() const override;

    // Input is taken from the system once a tick, when the tick's sleep ends: the
    // game's polls within the same tick find nothing newer worth another look at the
    // X server. A flush always looks: SDL stamps each event as it takes it from the
    // system, on this thread, so once pumped nothing made earlier can still be on
    // its way, and the flush needs no look at the events' times.
    void collect_input() override;
    void input_flushed(Flush what) override;
    void doze() override;
    void wait_for_input() override;

    void keep_record(std::string_view row) override { records_.keep(row); }
    std::string local_date_time() const override { return system_local_date_time(); }

    void console_output(std::string_view text) override;
    void cursor_placed() override;
    [[noreturn]] void exit_process(int status) override;

  protected:
    std::uint64_t ms_since_midnight() const override;
    void sleep_until(std::uint64_t deadline_ns) override;

  private:
    void pump_events();
    void handle(const SDL_Event& event);

    Machine& pc_;
    SdlDisplay& display_;
    std::chrono::steady_clock::time_point start_;
    TerminalText terminal_;  // the console as standard output shows it
    RecordFile records_;
    std::uint64_t pumped_tick_ = ~std::uint64_t{0};  // the tick of the last look at the system
};

}  // namespace cs
