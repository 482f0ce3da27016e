// SPDX-License-Identifier: MIT
#include "platform/sdl/sdl_display.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

#include "platform/sdl/sdl_window_icon.h"

#ifdef CLOUDSPELL_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace cs {

SdlDisplay::~SdlDisplay() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
}

// The window's icon, every size of the icon set where the window manager takes them.
void SdlDisplay::set_icon() {
    set_window_icons(window_);
}

namespace {

bool is_set(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != '\0';
}
bool is_absolute(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] == '/';
}

// True when no display server can be reached: no X display is named, and the
// Wayland library has no folder to find its server in. SDL would still ask it,
// and it would say so on standard error; only the console's own display, which
// asks no server, is tried then.
bool no_display_server() {
    return !is_set("SDL_VIDEODRIVER") && !is_set("DISPLAY") && !is_absolute("XDG_RUNTIME_DIR") &&
           !is_absolute("WAYLAND_DISPLAY");
}

}  // namespace

bool SdlDisplay::open() {
    std::string reason;
    if (open_window(reason)) {
        return true;
    }
    std::cerr << "cloudspell: " << reason << '\n';
    return false;
}

bool SdlDisplay::open_window(std::string& reason) {
    const bool console_only = no_display_server();
    if (console_only) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "kmsdrm");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = console_only ? "no display found" : SDL_GetError();
        return false;
    }
    // Without a display SDL quietly falls back to a driver that shows nothing;
    // only a driver asked for by name may be one of those.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (std::getenv("SDL_VIDEODRIVER") == nullptr && (driver == "offscreen" || driver == "dummy")) {
        reason = "no display found";
        return false;
    }
    window_ = SDL_CreateWindow("Cloud Spell 2", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960,
                               720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        reason = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    set_icon();
    // The window's own framebuffer, not one emulated through a renderer: the scaler
    // writes the changed rows into it, and only those are sent to the display.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (named != nullptr && *named != '\0') {
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (renderer_ == nullptr) {
            reason = SDL_GetError();
            SDL_DestroyWindow(window_);
            window_ = nullptr;
            return false;
        }
    }
    SDL_ShowCursor(SDL_DISABLE);  // the game draws its own pointer
    return true;
}

void SdlDisplay::fit_to_window(int& width, int& height) {
#ifdef CLOUDSPELL_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    if (!real_size_known_ && SDL_GetWindowWMInfo(window_, &info) == SDL_TRUE &&
        info.subsystem == SDL_SYSWM_X11 &&
        XGetGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &w, &h, &border,
                     &depth) != 0) {
        real_width_ = static_cast<int>(w);
        real_height_ = static_cast<int>(h);
    }
    real_size_known_ = true;
#endif
    width = std::min(width, real_width_);
    height = std::min(height, real_height_);
}

bool SdlDisplay::update_picture(const Machine& pc) {
    return window_ != nullptr && picture_.update(pc);
}

void SdlDisplay::present() {
    if (window_ == nullptr || picture_.width() == 0) {
        return;
    }
    if (renderer_ != nullptr) {
        present_to_renderer();
    } else {
        present_to_window();
    }
    picture_.clear_changes();
}

const std::vector<SharpScaler::Rect>& SdlDisplay::scale_into(std::uint32_t* out, int width,
                                                             int height, std::ptrdiff_t pitch) {
    scaler_.resize(picture_.width(), kScreenHeight, width, height);
    const std::vector<SharpScaler::Rect>& written =
        scaler_.draw(picture_.pixels(), picture_.changed_columns(), out, pitch);
    rects_.clear();
    for (const SharpScaler::Rect& r : written) {
        rects_.push_back({r.x, r.y, r.w, r.h});
    }
    return written;
}

void SdlDisplay::present_to_window() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        scaler_.redraw_all();  // drawn whole once a framebuffer is back
        return;
    }
    if (surface != surface_) {  // a new framebuffer holds nothing yet
        surface_ = surface;
        scaler_.redraw_all();
        real_size_known_ = false;
    }
    // X11's framebuffer is 0xXXRRGGBB, the scaler's own layout: written in place.
    // Any other is converted from frame_, rectangle by rectangle.
    int width = surface->w, height = surface->h;
    fit_to_window(width, height);
    const Uint32 format = surface->format->format;
    const bool in_place = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        scaler_.redraw_all();
        return;
    }
    if (in_place) {
        scale_into(static_cast<std::uint32_t*>(surface->pixels), width, height, surface->pitch / 4);
    } else {
        frame_.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
        for (const SharpScaler::Rect& r : scale_into(frame_.data(), width, height, surface->w)) {
            const std::size_t from = static_cast<std::size_t>(r.y) * surface->w + r.x;
            auto* to = static_cast<Uint8*>(surface->pixels) + r.y * surface->pitch +
                       r.x * surface->format->BytesPerPixel;
            SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, frame_.data() + from,
                              surface->w * 4, format, to, surface->pitch);
        }
    }
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    if (rects_.empty()) {
        return;
    }
    SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
}

void SdlDisplay::present_to_renderer() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    fit_to_window(width, height);
    if (width <= 0 || height <= 0) {
        return;
    }
    if (texture_ == nullptr || texture_width_ != width || texture_height_ != height) {
        if (texture_ != nullptr) {
            SDL_DestroyTexture(texture_);
        }
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, width, height);
        texture_width_ = texture_ != nullptr ? width : 0;
        texture_height_ = texture_ != nullptr ? height : 0;
        if (texture_ == nullptr) {
            return;
        }
        frame_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        scaler_.redraw_all();
    }
    for (const SharpScaler::Rect& r : scale_into(frame_.data(), width, height, width)) {
        const SDL_Rect rect{r.x, r.y, r.w, r.h};
        SDL_UpdateTexture(texture_, &rect,
                          frame_.data() + static_cast<std::size_t>(r.y) * width + r.x, width * 4);
    }
    // A renderer's back buffer holds nothing after a present: the whole picture is
    // copied every time, from the texture that keeps it, at its own size (the
    // window's, which may be less than the renderer's output; see fit_to_window).
    const SDL_Rect whole{0, 0, width, height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &whole);
    SDL_RenderPresent(renderer_);
}

void SdlDisplay::toggle_full_screen() {
    if (window_ == nullptr) {
        return;
    }
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (full) {
        // Back to the window's own size, set again so that the display server and
        // SDL agree on it even when something resized the window while it was full.
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, windowed_width_, windowed_height_);
    } else {
        SDL_GetWindowSize(window_, &windowed_width_, &windowed_height_);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    invalidate();
}

void SdlDisplay::window_to_driver(int window_x, int window_y, int& x, int& y) const {
    int w = 1, h = 1;
    if (window_ != nullptr) {
        SDL_GetWindowSize(window_, &w, &h);
    }
    w = std::min(w, real_width_);
    h = std::min(h, real_height_);
    const SharpScaler::Rect area = SharpScaler::picture_area(std::max(w, 1), std::max(h, 1));
    x = std::clamp((window_x - area.x) * 2 * kScreenWidth / area.w, 0, 2 * kScreenWidth);
    y = std::clamp((window_y - area.y) * kScreenHeight / area.h, 0, kScreenHeight);
}

}  // namespace cs
