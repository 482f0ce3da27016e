// SPDX-License-Identifier: MIT
#include "platform/sdl/sdl_message_box.h"

#include <SDL.h>

namespace cs {

// Shows the error through SDL, then shuts SDL down whether or not the box appeared.
bool show_error_box(const std::string& text) {
    const bool shown =
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Cloud Spell 2", text.c_str(), nullptr) == 0;
    SDL_Quit();
    return shown;
}

}  // namespace cs
