// SPDX-License-Identifier: MIT
// Where the desktop keeps a user's own files, as the XDG base directories have it:
// the configuration (a word list) and the data (the round records).
#pragma once

#include <string>
#include <string_view>

namespace cs {

// `name` under the folder $VARIABLE names when it is an absolute path, else under
// ~/`home_folder`; empty when neither can be named (no HOME either).
std::string user_file(const char* variable, std::string_view home_folder, std::string_view name);

}  // namespace cs
