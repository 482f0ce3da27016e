// SPDX-License-Identifier: MIT
// The keyboard BIOS buffer: 15 keys wait; keys typed beyond that are dropped.
#pragma once

#include <array>

#include "platform/pc_types.h"

namespace cs {

class KeyBuffer {
  public:
    static constexpr int kCapacity = 15;
    // False when the buffer is full: the key is dropped.
    bool push(KeyWord key);
    bool pop(KeyWord& key);
    int size() const { return count_; }
    void clear() { head_ = count_ = 0; }

  private:
    std::array<KeyWord, kCapacity> keys_{};
    int head_ = 0;
    int count_ = 0;
};

}  // namespace cs
