// SPDX-License-Identifier: MIT
#include "platform/pc/key_buffer.h"

namespace cs {

// A ring: with head_ at 13 and 4 keys waiting, the new key lands in slot (13 + 4) % 15 = 2.
bool KeyBuffer::push(KeyWord key) {
    if (count_ == kCapacity) {
        return false;
    }
    keys_[(head_ + count_) % kCapacity] = key;
    ++count_;
    ++taken_in_;
    return true;
}

bool KeyBuffer::pop(KeyWord& key) {
    if (count_ == 0) {
        return false;
    }
    key = keys_[head_];
    head_ = (head_ + 1) % kCapacity;
    --count_;
    return true;
}

// taken_in_ stays, so left() jumps up to it.
void KeyBuffer::clear() {
    head_ = 0;
    count_ = 0;
}

}  // namespace cs
