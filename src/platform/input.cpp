// SPDX-License-Identifier: MIT
#include "platform/input.h"

#include "platform/mouse.h"
#include "platform/pc/machine.h"

namespace cs {

void forget_input() {
    machine().flush_input();  // gathers first: the presses that arrived reach the handler
    forget_presses();
}

void forget_clicks() {
    machine().flush_presses();
    forget_presses();
}

}  // namespace cs
