#include "platform/sdl/sdl_display.h"

#include <algorithm>
#include <cstdlib>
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
    // The picture is one small texture scaled once a tick: SDL's software renderer,
    // drawing straight into the window's own framebuffer, does that for a few
    // percent of one core, starts fast and stays small, where a GL context alone
    // costs tens of megabytes and, with GL drawn by the processor (no GPU, a
    // virtual machine, Xvfb), three times the CPU. SDL_RENDER_DRIVER still names
    // another renderer.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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

bool SdlDisplay::ensure_picture(int width) {
    if (picture_ != nullptr && picture_width_ == width) {
        return true;
    }
    if (picture_ != nullptr) {
        SDL_DestroyTexture(picture_);
    }
    picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 width, kScreenHeight);
    picture_width_ = picture_ != nullptr ? width : 0;
    if (picture_ == nullptr) {
        return false;
    }
    SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
    rgba_.assign(static_cast<std::size_t>(width) * kScreenHeight, 0);
    shown_.forget();
    return true;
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
    scaled_fresh_ = true;
    return true;
}

template <typename Fn>
void SdlDisplay::for_each_changed_run(Fn fn) const {
    for (int y = 0; y < kScreenHeight;) {
        if (!changed_rows_[y]) {
            ++y;
            continue;
        }
        const int first = y;
        while (y < kScreenHeight && changed_rows_[y]) {
            ++y;
        }
        fn(first, y - first);
    }
}

void SdlDisplay::mark_rows(int from, int to) {
    for (int y = from; y < to; ++y) {
        changed_rows_[y] = true;
    }
}

bool SdlDisplay::update_picture(const PcMachine& pc) {
    if (window_ == nullptr) {
        return false;
    }
    const bool graphics = pc.video_mode() == VideoMode::graphics;
    const int width = graphics ? kScreenWidth : kTextWidth;
    if (!ensure_picture(width)) {
        return false;
    }

    // The rows whose pixels changed; all of them when the colours or the mode did.
    const bool whole = shown_.all_changed(pc);
    changed_rows_.fill(whole);
    if (!whole && graphics) {
        for (int y = 0; y < kScreenHeight; ++y) {
            changed_rows_[y] = shown_.row_changed(pc, y);
        }
    } else if (!whole && shown_.content_changed(pc)) {
        changed_rows_.fill(true);
    }

    // The pointer: the rows it left and the rows it covers now. Wherever it is drawn
    // again all its rows are converted afresh, so its inverting pixels apply once.
    const MouseDriver& mouse = pc.mouse();
    const bool pointer_visible = ShownPicture::pointer_visible(pc);
    const int pointer_y = mouse.y() - mouse.shape().hotspot_y;
    const int pointer_top = std::clamp(pointer_y, 0, kScreenHeight);
    const int pointer_end = pointer_visible ? std::clamp(pointer_y + 16, 0, kScreenHeight) : 0;
    if (shown_.pointer_changed(pc)) {
        mark_rows(shown_pointer_top_, shown_pointer_end_);
        mark_rows(pointer_top, pointer_end);
    }
    bool draw_pointer = false;
    for (int y = pointer_top; y < pointer_end; ++y) {
        draw_pointer = draw_pointer || changed_rows_[y];
    }
    if (draw_pointer) {
        mark_rows(pointer_top, pointer_end);
    }
    if (std::find(changed_rows_.begin(), changed_rows_.end(), true) == changed_rows_.end()) {
        return false;
    }

    shown_.record(pc);
    shown_pointer_top_ = pointer_top;
    shown_pointer_end_ = pointer_end;

    if (graphics) {
        for_each_changed_run(
            [&](int first, int count) { pc.render_graphics_rows(rgba_.data(), first, count); });
        if (draw_pointer) {
            pc.render_pointer(rgba_.data());
        }
    } else {
        pc.render_text_screen(rgba_.data());
    }
    for_each_changed_run([&](int first, int count) {
        const SDL_Rect rows{0, first, width, count};
        SDL_UpdateTexture(picture_, &rows, rgba_.data() + static_cast<std::size_t>(first) * width,
                          width * 4);
    });
    return true;
}

void SdlDisplay::present() {
    if (picture_ == nullptr) {
        return;
    }
    const int width = picture_width_;
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    const Rect area = letterbox(out_w, out_h);
    // Nearest neighbour up to the smallest whole multiple that covers the area, then
    // smoothly down: every source pixel stays the same size and nothing blurs. The
    // whole-multiple picture is kept; only the changed rows are scaled into it again.
    const int mx = std::max(1, (area.w + width - 1) / width);
    const int my = std::max(1, (area.h + kScreenHeight - 1) / kScreenHeight);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    const SDL_Rect target{area.x, area.y, area.w, area.h};
    // The borders need clearing only when the picture leaves some.
    const bool borders = area.w != out_w || area.h != out_h;
    if (ensure_scaled_target(width * mx, kScreenHeight * my) &&
        SDL_SetRenderTarget(renderer_, scaled_) == 0) {
        if (scaled_fresh_) {
            changed_rows_.fill(true);
            scaled_fresh_ = false;
        }
        for_each_changed_run([&](int first, int count) {
            const SDL_Rect from{0, first, width, count};
            const SDL_Rect to{0, first * my, width * mx, count * my};
            SDL_RenderCopy(renderer_, picture_, &from, &to);
        });
        SDL_SetRenderTarget(renderer_, nullptr);
        if (borders) {
            SDL_RenderClear(renderer_);
        }
        SDL_RenderCopy(renderer_, scaled_, nullptr, &target);
    } else {
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, picture_, nullptr, &target);
    }
    SDL_RenderPresent(renderer_);
    changed_rows_.fill(false);
    if (on_present != nullptr) {
        on_present();
    }
}

void SdlDisplay::toggle_fullscreen() {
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
    const Rect area = letterbox(w, h);
    x = std::clamp((window_x - area.x) * 2 * kScreenWidth / area.w, 0, 2 * kScreenWidth);
    y = std::clamp((window_y - area.y) * kScreenHeight / area.h, 0, kScreenHeight);
}

}  // namespace cs
