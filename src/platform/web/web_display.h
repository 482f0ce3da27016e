// SPDX-License-Identifier: MIT
// The page's monitor: a 320 x 200 canvas the browser scales, handed only the rows
// that changed. Opening it starts the host's listening to the page's input, which
// arrives on the canvas and the window around it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/pc/display.h"
#include "platform/real_time/changed_picture.h"

namespace cs {

class WebHost;

class WebDisplay final : public Display {
  public:
    explicit WebDisplay(WebHost& host) : host_(host) {}

    bool open() override;
    void show(const Machine& pc) override;
    void toggle_full_screen() override;
    void speech_switched(bool on) override;
    void announce(std::string_view text) override;
    void waiting_for_any_key(bool waiting) override;
    void waiting_for_answer(bool waiting) override;

  private:
    WebHost& host_;
    ChangedPicture picture_;
    std::vector<std::uint32_t> rgba_;  // the changed rows in the canvas's byte order
};

}  // namespace cs
