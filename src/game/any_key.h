// SPDX-License-Identifier: MIT
// The wait of the screens that a keystroke or a click (a tap on a touch screen)
// ends, so that a player without a keyboard is never stuck on them: the win and
// loss screens and the about page.
#pragma once

namespace cs {

// What F3 does while the screen waits: it leaves as any key does, or (on the win
// and loss screens) says the round's word again and the screen waits on.
enum class F3 { leaves, says_the_word };

// Only input made once the screen stands waiting counts: keys and clicks made during
// the drop, the fly-away, the tune or the F1 key's hold were meant for what was
// showing then. The machine is told the screen waits for any key meanwhile.
void wait_for_key_or_click(F3 f3);

}  // namespace cs
