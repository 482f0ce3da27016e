// SPDX-License-Identifier: MIT
#include "platform/sdl/sdl_machine.h"

namespace cs {

// The machine only keeps the back-ends' places until it is asked for anything.
SdlMachine::SdlMachine()
    : Machine(host_, display_, audio_), host_(*this, display_), audio_(host_.start()) {}

SdlMachine::~SdlMachine() = default;

}  // namespace cs
