// SPDX-License-Identifier: MIT
#include "platform/sdl/sdl_window_icon.h"

#include <algorithm>
#include <vector>

#include "assets/art.h"
#include "platform/sdl/icon_pixels.h"

#ifdef CLOUDSPELL_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace cs {

namespace {

void set_sdl_icon(SDL_Window* window) {
    constexpr int kSdlIconSize = 32;
    const auto icon = std::find_if(IconSet.begin(), IconSet.end(),
                                   [](const IconImage& i) { return i.size == kSdlIconSize; });
    std::vector<std::uint32_t> pixels = icon_argb(*icon);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), icon->size, icon->size, 32, icon->size * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface != nullptr) {  // without one the window keeps the desktop's default icon
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

#ifdef CLOUDSPELL_X11
// _NET_WM_ICON holds each picture as its width, its height and its ARGB pixels,
// 32-bit cardinals which Xlib takes as longs. It replaces the one size SDL set.
void set_net_wm_icon(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    std::vector<unsigned long> cardinals;
    for (const IconImage& icon : IconSet) {
        cardinals.push_back(static_cast<unsigned long>(icon.size));
        cardinals.push_back(static_cast<unsigned long>(icon.size));
        for (const std::uint32_t pixel : icon_argb(icon)) {
            cardinals.push_back(pixel);
        }
    }
    Display* display = info.info.x11.display;
    XChangeProperty(display, info.info.x11.window, XInternAtom(display, "_NET_WM_ICON", False),
                    XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(cardinals.data()),
                    static_cast<int>(cardinals.size()));
    XFlush(display);
}
#endif

}  // namespace

void set_window_icons(SDL_Window* window) {
    set_sdl_icon(window);
#ifdef CLOUDSPELL_X11
    set_net_wm_icon(window);
#endif
}

}  // namespace cs
