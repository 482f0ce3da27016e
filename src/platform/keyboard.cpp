// SPDX-License-Identifier: MIT
#include "platform/keyboard.h"

namespace cs {

// Passes the machine's read straight on, while wait_key repeats it until a key comes.
bool poll_key(KeyWord& key) {
    return machine().read_key(key);
}

std::uint8_t wait_key() {
    KeyWord key = 0;
    while (!machine().read_key(key)) {
        // A tick or mouse input also ends this wait, hence the loop.
        machine().wait_for_input();
    }
    return char_code(key);
}

}  // namespace cs
