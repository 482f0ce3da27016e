// SPDX-License-Identifier: MIT
// The PC in a web page: a canvas for the display (WebDisplay), the page's audio
// worklet for the speaker (WebSound), and the page's host (WebHost: the page's
// clock, its keyboard and mouse events, the end of the game).
#pragma once

#include "platform/pc/machine.h"
#include "platform/web/web_display.h"
#include "platform/web/web_host.h"
#include "platform/web/web_sound.h"

namespace cs {

class WebMachine final : public Machine {
  public:
    // The machine only keeps the back-ends' places until it is asked for anything.
    WebMachine()
        : Machine(host_, display_, sound_), display_(host_), host_(*this, display_, sound_) {}

  private:
    WebDisplay display_;
    WebSound sound_;
    WebHost host_;
};

}  // namespace cs
