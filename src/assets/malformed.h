// SPDX-License-Identifier: MIT
// Stops the build where compiled-in data is malformed. Called while the compiler
// works out a table or a tune (constexpr, consteval), it is no constant expression:
// the build stops at the call, whose message says what is wrong. (A throw did the
// same; the browser build is compiled without exceptions, where a throw is refused
// outright.) Never defined: nothing calls it at run time.
#pragma once

namespace cs {

[[noreturn]] void malformed(const char* why);

}  // namespace cs
