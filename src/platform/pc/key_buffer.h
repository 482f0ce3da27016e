// SPDX-License-Identifier: MIT
// The keyboard BIOS buffer: 15 keys wait; keys typed beyond that are dropped.
// It also counts the keys it ever took in and gave up (read or flushed), so that
// a mouse press can tell which waiting keys were typed before it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/pc/pc_types.h"

namespace cs {

class KeyBuffer {
  public:
    static constexpr int kCapacity = 15;
    // False when the buffer is full: the key is dropped.
    bool push(KeyWord key);
    bool pop(KeyWord& key);
    int size() const { return count_; }
    void clear();
    // Keys taken in since the start, and keys that left (read or flushed): the
    // waiting keys are numbers `left()` to `taken_in() - 1` in typing order.
    std::uint32_t taken_in() const { return taken_in_; }
    std::uint32_t left() const { return taken_in_ - static_cast<std::uint32_t>(count_); }

  private:
    std::array<KeyWord, kCapacity> keys_{};
    int head_ = 0;
    int count_ = 0;
    std::uint32_t taken_in_ = 0;
};

}  // namespace cs
