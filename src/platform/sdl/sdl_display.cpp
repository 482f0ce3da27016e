#include "platform/sdl/sdl_display.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace cs {

namespace {
constexpr int kTextWidth = kTextColumns * 8;
}  // namespace

SdlDisplay::~SdlDisplay() {
    if (scaled_ != nullptr) {
        SDL_DestroyTexture(scaled_);
    }
    if (picture_ != nullptr) {
        SDL_DestroyTexture(picture_);
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
}

bool SdlDisplay::open(std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = SDL_GetError();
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
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (renderer_ == nullptr) {
        reason = SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_ShowCursor(SDL_DISABLE);  // the game draws its own pointer
    return true;
}

SdlDisplay::Rect SdlDisplay::letterbox(int width, int height) {
    // 320 x 200 shown at 4:3, as a VGA monitor stretched it.
    int w = width, h = width * 3 / 4;
    if (h > height) {
        h = height;
        w = height * 4 / 3;
    }
    w = std::max(w, 1);
    h = std::max(h, 1);
    return {(width - w) / 2, (height - h) / 2, w, h};
}

bool SdlDisplay::ensure_scaled_target(int width, int height) {
    if (scaled_ != nullptr && scaled_width_ == width && scaled_height_ == height) {
        return true;
    }
    if (scaled_ != nullptr) {
        SDL_DestroyTexture(scaled_);
    }
    scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                width, height);
    if (scaled_ == nullptr) {
        return false;
    }
    SDL_SetTextureScaleMode(scaled_, SDL_ScaleModeLinear);
    scaled_width_ = width;
    scaled_height_ = height;
    return true;
}

void SdlDisplay::show(const PcMachine& pc) {
    if (window_ == nullptr) {
        return;
    }
    const VideoMode mode = pc.video_mode();
    const bool graphics = mode == VideoMode::graphics;
    const std::uint8_t* content =
        graphics ? const_cast<PcMachine&>(pc).video_memory() : pc.text_screen().data();
    const std::size_t content_size = graphics ? kScreenBytes : pc.text_screen().size();
    const bool pointer_visible = graphics && pc.mouse().visible();
    const int pointer_x = pc.mouse().pixel_x(), pointer_y = pc.mouse().y();

    const bool unchanged =
        !dirty_ && mode == shown_mode_ && shown_pixels_.size() == content_size &&
        std::memcmp(shown_pixels_.data(), content, content_size) == 0 &&
        shown_palette_ == pc.palette() && pointer_visible == shown_pointer_visible_ &&
        (!pointer_visible || (pointer_x == shown_pointer_x_ && pointer_y == shown_pointer_y_));
    if (unchanged) {
        return;
    }
    shown_mode_ = mode;
    shown_pixels_.assign(content, content + content_size);
    shown_palette_ = pc.palette();
    shown_pointer_visible_ = pointer_visible;
    shown_pointer_x_ = pointer_x;
    shown_pointer_y_ = pointer_y;
    dirty_ = false;

    const int width = graphics ? kScreenWidth : kTextWidth;
    if (picture_ == nullptr || picture_width_ != width) {
        if (picture_ != nullptr) {
            SDL_DestroyTexture(picture_);
        }
        picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, width, kScreenHeight);
        if (picture_ == nullptr) {
            return;
        }
        SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
        picture_width_ = width;
    }
    rgba_.resize(static_cast<std::size_t>(width) * kScreenHeight);
    if (graphics) {
        pc.render_graphics(rgba_.data());
        if (pointer_visible) {
            pc.render_pointer(rgba_.data());
        }
    } else {
        pc.render_text_screen(rgba_.data());
    }
    SDL_UpdateTexture(picture_, nullptr, rgba_.data(), width * 4);

    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    const Rect area = letterbox(out_w, out_h);
    // Nearest neighbour up to the smallest whole multiple that covers the area, then
    // smoothly down: every source pixel stays the same size and nothing blurs.
    const int mx = std::max(1, (area.w + width - 1) / width);
    const int my = std::max(1, (area.h + kScreenHeight - 1) / kScreenHeight);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    const SDL_Rect target{area.x, area.y, area.w, area.h};
    if (ensure_scaled_target(width * mx, kScreenHeight * my) &&
        SDL_SetRenderTarget(renderer_, scaled_) == 0) {
        SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, scaled_, nullptr, &target);
    } else {
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, picture_, nullptr, &target);
    }
    SDL_RenderPresent(renderer_);
}

void SdlDisplay::toggle_fullscreen() {
    if (window_ == nullptr) {
        return;
    }
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    invalidate();
}

void SdlDisplay::window_to_driver(int window_x, int window_y, int& x, int& y) const {
    int w = 1, h = 1;
    if (window_ != nullptr) {
        SDL_GetWindowSize(window_, &w, &h);
    }
    const Rect area = letterbox(w, h);
    x = std::clamp((window_x - area.x) * 2 * kScreenWidth / area.w, 0, 2 * kScreenWidth);
    y = std::clamp((window_y - area.y) * kScreenHeight / area.h, 0, kScreenHeight);
}

}  // namespace cs
