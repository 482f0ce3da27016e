// SPDX-License-Identifier: MIT
// A failing device never stops the game or asks a question.
#pragma once

namespace cs {

void install_error_trap();

}  // namespace cs
