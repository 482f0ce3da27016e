// SPDX-License-Identifier: MIT
// The window's icon, in every size of the icon set.
#pragma once

#include <SDL.h>

namespace cs {

// SDL takes one picture for the window, the 32-pixel one, which every video
// driver understands. On X11 the window also gets every size of the icon set in
// _NET_WM_ICON, so that the window manager takes the one its title bar, task list
// or window switcher needs instead of scaling 32 pixels up or down.
void set_window_icons(SDL_Window* window);

}  // namespace cs
