// The monitor: a resizable window that shows the 320 x 200 picture (or the 80 x 25
// text screen) at 4:3, letterboxed, crisp: scaled by whole multiples with nearest
// neighbour, then smoothly to the window size. The mouse pointer is laid over the
// picture at the game's resolution, never into a surface.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc_machine.h"

namespace cs {

class SdlDisplay {
  public:
    ~SdlDisplay();
    // Opens the window and renderer; false with a reason when there is no display.
    bool open(std::string& reason);
    bool is_open() const { return window_ != nullptr; }
    // Shows the machine's picture if anything visible changed since the last call.
    void show(const PcMachine& pc);
    void toggle_fullscreen();
    // Everything must be drawn again (window exposed or resized).
    void invalidate() { dirty_ = true; }
    // Maps a window position to driver units (x two a pixel), clamped to the picture.
    void window_to_driver(int window_x, int window_y, int& x, int& y) const;
    Uint32 window_id() const { return window_ ? SDL_GetWindowID(window_) : 0; }

  private:
    struct Rect {
        int x, y, w, h;
    };
    // The 4:3 picture's place inside an area of the given size.
    static Rect letterbox(int width, int height);
    bool ensure_scaled_target(int width, int height);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* picture_ = nullptr;  // 320 x 200 or 640 x 200, nearest
    SDL_Texture* scaled_ = nullptr;   // whole multiple of the picture, linear
    int picture_width_ = 0;
    int scaled_width_ = 0, scaled_height_ = 0;
    bool dirty_ = true;
    // What was shown last, to skip frames that change nothing.
    VideoMode shown_mode_ = VideoMode::text;
    std::vector<std::uint8_t> shown_pixels_;
    std::array<std::uint8_t, 256 * 3> shown_palette_{};
    int shown_pointer_x_ = -1, shown_pointer_y_ = -1;
    bool shown_pointer_visible_ = false;
    std::vector<std::uint32_t> rgba_;
};

}  // namespace cs
