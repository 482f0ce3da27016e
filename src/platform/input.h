// SPDX-License-Identifier: MIT
// Input belongs to the screen it was made on.
#pragma once

namespace cs {

// Forgets every key and click made until now. A screen that waits for input calls it
// when it appears, and play calls it when it takes over again after such a screen:
// what was typed or clicked before was meant for the screen that was showing then.
void forget_input();
// The same for the clicks alone: keys typed ahead stay for the screen that follows.
void forget_clicks();

}  // namespace cs
