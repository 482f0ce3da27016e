// SPDX-License-Identifier: MIT
// The monitor: where a machine shows its picture (or its text screen) and the
// mouse pointer.
#pragma once

#include <string_view>

namespace cs {

class Machine;

class Display {
  public:
    virtual ~Display() = default;

    // Opens the monitor; false when there is none, which the program takes for a
    // missing VGA.
    virtual bool open() = 0;
    // Shows the machine's picture if anything visible changed since the last time.
    virtual void show(const Machine& pc) = 0;
    // Switches between the window and full screen.
    virtual void toggle_full_screen() = 0;
    // The driver's pointer was shown or hidden. A monitor that lays the pointer over
    // the picture as it shows it has nothing to do here.
    virtual void pointer_shown_or_hidden(bool /*shown*/) {}
    // Speech was turned off or on during play (F2). The page shows it on its Speech
    // button; a window has nothing to show.
    virtual void speech_switched(bool /*on*/) {}
    // A line for a screen reader about what just happened in the game. The page puts
    // it in its live region; a window has no such place.
    virtual void announce(std::string_view /*text*/) {}
    // The screen shown waits for any key or click ("PRESS ANY KEY"), or has stopped
    // waiting. The page tells a child on a touch screen, beside the picture, that a tap
    // will do; a window has nothing to add.
    virtual void waiting_for_any_key(bool /*waiting*/) {}
    // The screen shown asks a question that only its own answers end (the quit panel),
    // or no longer does. The page's own keys that are no answer (DROP, ERASE) rest
    // meanwhile; a window has nothing to add.
    virtual void waiting_for_answer(bool /*waiting*/) {}
};

}  // namespace cs
