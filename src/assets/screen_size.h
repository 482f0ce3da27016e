// SPDX-License-Identifier: MIT
// The size of the picture: the 320 x 200 x 256 graphics mode's screen, and every
// surface the game draws on.
#pragma once

namespace cs {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;
inline constexpr int kScreenBytes = kScreenWidth * kScreenHeight;

}  // namespace cs
