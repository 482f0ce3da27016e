// SPDX-License-Identifier: MIT
#include "platform/sdl/user_files.h"

#include <cstdlib>

namespace cs {

// Builds a path from the environment without touching the file system, so the folder may not
// exist. An unset, empty or relative variable falls back to HOME.
std::string user_file(const char* variable, std::string_view home_folder, std::string_view name) {
    const char* folder = std::getenv(variable);
    if (folder != nullptr && folder[0] == '/') {
        return std::string(folder).append("/").append(name);
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::string(home).append("/").append(home_folder).append("/").append(name);
    }
    return {};
}

}  // namespace cs
