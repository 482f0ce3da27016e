// SPDX-License-Identifier: MIT
// Compiled, never run: a pixel block defined at the width and height of its place
// compiles; the same block with the two swapped must not. The block_size tests
// compile this file both ways.
#include "assets/art.h"

namespace cs {

#ifdef BLOCK_swapped
const PixelBlock<kF1Key.h, kF1Key.w> key_f1_up = {};
#else
const PixelBlock<kF1Key.w, kF1Key.h> key_f1_up = {};
#endif

}  // namespace cs
