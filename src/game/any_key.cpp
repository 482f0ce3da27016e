// SPDX-License-Identifier: MIT
#include "game/any_key.h"

#include "game/speech.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/pc/machine.h"

namespace cs {

void wait_for_key_or_click(F3 f3) {
    forget_input();
    machine().waiting_for_any_key(true);
    KeyWord key = 0;
    for (;;) {
        // A key is looked for first; a click is asked about only on a pass that finds none.
        if (poll_key(key)) {
            if (key != kKeyF3 || f3 == F3::leaves) {
                break;
            }
            // There is no break here, so F3 can say the word again as often as it is pressed.
            say_word();
        } else if (click_pending()) {
            break;
        }
    }
    machine().waiting_for_any_key(false);
}

}  // namespace cs
