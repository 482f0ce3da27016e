// SPDX-License-Identifier: MIT
#include "platform/sdl/sdl_machine.h"

#include <utility>

namespace cs {

// The machine only keeps the back-ends' places until it is asked for anything.
SdlMachine::SdlMachine(std::string language, std::string records_path, std::string records_header)
    : Machine(host_, display_, audio_),
      host_(*this, display_, std::move(records_path), std::move(records_header)),
      audio_(host_.start(), voice_, std::move(language)) {}

SdlMachine::~SdlMachine() = default;

}  // namespace cs
