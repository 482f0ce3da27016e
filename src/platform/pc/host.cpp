// SPDX-License-Identifier: MIT
#include "platform/pc/host.h"

#include <new>

namespace cs {

// Zeroed blocks come from new[] and go back through delete[], so release_block() takes only a
// pointer from here or null; error is written only on failure.
std::uint8_t* Host::allocate_block(std::uint16_t paragraphs, std::uint8_t& error) {
    auto* block = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(paragraphs) * 16]();
    if (block == nullptr) {
        error = 8;  // not enough memory
    }
    return block;
}

bool Host::release_block(std::uint8_t* block) {
    delete[] block;
    return true;
}

}  // namespace cs
