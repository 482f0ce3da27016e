// The monitor: a resizable window that shows the 320 x 200 picture (or the 80 x 25
// text screen) at 4:3, letterboxed, crisp: scaled by whole multiples with nearest
// neighbour, then smoothly to the window size. The mouse pointer is laid over the
// picture at the game's resolution, never into a surface. Only the rows that
// changed are converted, uploaded and scaled again: in play that is the sky band.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc_machine.h"
#include "platform/shown_picture.h"

namespace cs {

class SdlDisplay {
  public:
    ~SdlDisplay();
    // Opens the window and renderer; false with a reason when there is no display.
    bool open(std::string& reason);
    // Shows the machine's picture if anything visible changed since the last call.
    void show(const PcMachine& pc) {
        if (update_picture(pc)) {
            present();
        }
    }
    // The two halves of show: brings the picture texture up to date (the changed rows
    // in colour, uploaded), false when nothing visible changed; then scales it to
    // the window and presents it.
    bool update_picture(const PcMachine& pc);
    void present();
    // Called after every picture presented; for measurements, none in the game.
    static inline void (*on_present)() = nullptr;
    void toggle_fullscreen();
    // Everything must be drawn again (window exposed or resized).
    void invalidate() { shown_.forget(); }
    // Maps a window position to driver units (x two a pixel), clamped to the picture.
    void window_to_driver(int window_x, int window_y, int& x, int& y) const;

  private:
    struct Rect {
        int x, y, w, h;
    };
    // The 4:3 picture's place inside an area of the given size.
    static Rect letterbox(int width, int height);
    bool ensure_picture(int width);
    bool ensure_scaled_target(int width, int height);
    // Calls fn(first, count) for each run of rows marked in changed_rows_.
    template <typename Fn>
    void for_each_changed_run(Fn fn) const;
    void mark_rows(int from, int to);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* picture_ = nullptr;  // 320 x 200 or 640 x 200, nearest
    SDL_Texture* scaled_ = nullptr;   // whole multiple of the picture, linear
    int picture_width_ = 0;
    int scaled_width_ = 0, scaled_height_ = 0;
    int windowed_width_ = 960, windowed_height_ = 720;  // the size before full screen
    bool scaled_fresh_ = true;                          // the scaled target holds nothing yet
    std::array<bool, kScreenHeight> changed_rows_{};
    ShownPicture shown_;
    // The rows the pointer covered as last shown (none when hidden).
    int shown_pointer_top_ = 0, shown_pointer_end_ = 0;
    std::vector<std::uint32_t> rgba_;
};

}  // namespace cs
